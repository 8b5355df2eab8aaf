// Speed and memory of the solver: a 200-character plain text from the
// held-out prose, enciphered with each cipher that has a decoder, solved
// with single decoders and with chains of two; medians of several runs.
//
//   solver_bench [--runs N]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/solver/cipher_cases.h"
#include "ciphers/cp1250.h"
#include "solver/czech_score.h"
#include "solver/solver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sorts the times and takes the element at size / 2: with 11 runs the sixth smallest, with an even
// count the upper of the two middle ones. `runs` must be at least 1, or there is no element to
// take; main clamps its own value to that.
template <typename F>
double MedianMs(int runs, F f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Joins the prose lines with blanks and cuts only after the conversion to CP1250, where a
// character is one byte, so `length` counts characters and not UTF-8 bytes.
sifry::Text PlainText(std::size_t length) {
    std::ifstream in(SIFRY_HELDOUT);
    std::string utf8;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        utf8 += line + " ";
    }
    sifry::Text text = sifry::Utf8ToCp1250Lossy(utf8);
    // The minimum keeps resize from padding a short text with zero bytes.
    text.resize(std::min(text.size(), length));
    return text;
}

// Linux gives ru_maxrss in KiB. It is a high-water mark that does not fall, so main has to read
// the figure for short texts before it builds the big one.
long PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 11;
    // Stops one short of the last argument, so argv[i + 1] exists; a closing "--runs" without a
    // number is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::stoi(argv[i + 1]));
    }
    // The model's first use builds the word list's index: its load time.
    const auto loadStart = Clock::now();
    // Has to stay ahead of the first Solve, which could load the model untimed. The volatile
    // target keeps the result in use.
    volatile std::size_t sink = sifry::CzechWordLetters("NACTENI");
    const double loadMs = Milliseconds(Clock::now() - loadStart);
    (void)sink;
    std::printf("model load (first use): %.2f ms\n\n", loadMs);

    const sifry::Text plain = PlainText(200);
    std::mt19937_64 rng(7);
    std::printf("%-12s %7s %12s %12s   (median of %d runs, ms; plain text of %zu characters)\n", "cipher", "length",
                "single", "chains", runs, plain.size());
    std::vector<double> singles;
    std::vector<double> chained;
    for (const auto& cipher : sifry_bench::CipherCases()) {
        sifry_bench::CipherCase c = cipher;
        if (c.maxCount > 0) c.maxCount = std::min(c.maxCount, 7);  // keep the cipher text near 200 characters
        // Enciphered once, outside the timed lambdas, so the medians hold solving alone.
        const auto e = sifry_bench::Encipher(c, plain, rng);
        sifry::SolveOptions single;
        single.chains = false;
        single.limit = 10;
        sifry::SolveOptions chains;
        chains.limit = 10;
        const double s = MedianMs(runs, [&] { (void)sifry::Solve(e.cipherText, single); });
        const double ch = MedianMs(runs, [&] { (void)sifry::Solve(e.cipherText, chains); });
        singles.push_back(s);
        chained.push_back(ch);
        std::printf("%-12s %7zu %12.2f %12.2f\n", cipher.cliName, e.cipherText.size(), s, ch);
    }
    // Sorting each column by itself breaks the pairing by cipher: the two medians, or the two
    // slowest times, may belong to different ciphers.
    std::sort(singles.begin(), singles.end());
    std::sort(chained.begin(), chained.end());
    std::printf("%-12s %7s %12.2f %12.2f   (median over the ciphers)\n", "all", "", singles[singles.size() / 2],
                chained[chained.size() / 2]);
    std::printf("%-12s %7s %12.2f %12.2f   (slowest cipher)\n", "", "", singles.back(), chained.back());

    std::printf("peak resident memory after the 200-character runs: %ld MiB\n", PeakRssMiB());

    // A big text: single decoders only, as the solver does above its limit for chains.
    const sifry::Text big = [&] {
        sifry::Text t;
        while (t.size() < (1u << 20)) t += plain;
        // 5243 copies of 200 characters make 1,048,600; the cut leaves exactly 1,048,576.
        t.resize(1u << 20);
        return t;
    }();
    sifry::CommandParams params;
    params.count = 7;
    sifry::PanelModel panel;
    sifry::Deliver(sifry::RunCommand(*sifry::FindCommandByCliName("shift"), big, params), panel);
    // Three runs whatever --runs says.
    const double bigMs = MedianMs(3, [&] { (void)sifry::Solve(panel.text()); });
    std::printf("\n1 MiB text (shift 7): %.0f ms\n", bigMs);
    std::printf("peak resident memory after the 1 MiB text: %ld MiB\n", PeakRssMiB());
    return 0;
}
