// How often the solver names the right decoding: every sentence of a
// held-out Czech text, enciphered with every cipher that has a decoder (each
// time with a random valid count), is solved; the solver is right when its
// first candidate's text is the cipher's filtered input.
//
//   solver_accuracy [HELDOUT.txt] [--single] [--seed S]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/solver/cipher_cases.h"
#include "ciphers/cp1250.h"
#include "solver/solver.h"

namespace {

constexpr std::size_t kShortest = 40;

std::vector<sifry::Text> ReadSentences(const std::string& path) {
    std::ifstream in(path);
    std::vector<sifry::Text> sentences;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        sentences.push_back(sifry::Utf8ToCp1250Lossy(line));
    }
    return sentences;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = SIFRY_HELDOUT;
    bool chains = true;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--single")
            chains = false;
        else if (arg == "--seed" && i + 1 < argc)
            seed = std::stoull(argv[++i]);
        else
            path = arg;
    }
    const std::vector<sifry::Text> sentences = ReadSentences(path);
    if (sentences.empty()) {
        std::cerr << "solver_accuracy: no sentences in " << path << "\n";
        return 1;
    }
    std::mt19937_64 rng(seed);
    sifry::SolveOptions options;
    options.chains = chains;
    options.limit = 1;

    struct Tally {
        int right = 0;
        int total = 0;
    };
    std::map<std::string, Tally> tallies;
    std::vector<std::string> wrong;
    for (const auto& cipher : sifry_bench::CipherCases()) {
        for (const sifry::Text& sentence : sentences) {
            if (sentence.size() < kShortest) continue;
            const auto e = sifry_bench::Encipher(cipher, sentence, rng);
            const auto candidates = sifry::Solve(e.cipherText, options);
            const bool right = !candidates.empty() && candidates.front().text == e.plain;
            Tally& tally = tallies[cipher.cliName];
            ++tally.total;
            tally.right += right ? 1 : 0;
            if (!right) {
                std::string count = cipher.maxCount > 0 ? " " + std::to_string(e.count) : "";
                std::string box = cipher.checkBox && !e.skipBlanks ? " --keep-blanks" : "";
                wrong.push_back(std::string(cipher.cliName) + count + box + "\t" +
                                (candidates.empty() ? "(none)" : sifry::RecipeText(candidates.front().recipe)) + "\t" +
                                sifry::Cp1250ToUtf8(sentence));
            }
        }
    }
    int right = 0;
    int total = 0;
    std::printf("%-12s %8s %6s\n", "cipher", "right", "%");
    for (const auto& cipher : sifry_bench::CipherCases()) {
        const Tally& t = tallies[cipher.cliName];
        right += t.right;
        total += t.total;
        std::printf("%-12s %4d/%-4d %5.1f\n", cipher.cliName, t.right, t.total, 100.0 * t.right / t.total);
    }
    std::printf("%-12s %4d/%-4d %5.1f   (%s, sentences of %zu characters or more)\n", "all", right, total,
                100.0 * right / total, chains ? "with chains of two" : "single decoders", kShortest);
    if (!wrong.empty()) {
        std::printf("\nwrong (cipher\tsolver's first recipe\tsentence):\n");
        for (const std::string& line : wrong) std::printf("%s\n", line.c_str());
    }
    return 0;
}
