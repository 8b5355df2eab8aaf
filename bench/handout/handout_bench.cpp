// Handouts written by a whole sifry-cli process, as an organiser runs it:
// the wall time (median and best of several runs), the file's size and its
// pages. Prints figures; checks nothing.
//
//   build/bench/handout/handout_bench [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using sifry::testing::RunProcess;

// Czech prose, cycled to `letters` letters (UTF-8), with its spaces.
std::string Prose(std::size_t letters) {
    const std::string sentence =
        "Sraz u starého mlýna v sobotu v devět večer. Vezměte baterku, provaz a dobrou náladu. "
        "Příliš žluťoučký kůň úpěl ďábelské ódy. ";
    std::string text;
    std::size_t count = 0;
    for (std::size_t i = 0; count < letters; i = (i + 1) % sentence.size()) {
        const char c = sentence[i];
        text += c;
        const auto byte = static_cast<unsigned char>(c);
        // A letter is an ASCII letter or the lead byte of a two-byte character.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0xC0) ++count;
    }
    return text;
}

// The text without its spaces: 400 letters make a grid of 20 x 20.
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

std::string Field(const std::string& report, const std::string& name) {
    const std::string info = "\n" + report;
    const std::size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos) return "?";
    const std::size_t start = info.find_first_not_of(' ', at + name.size() + 2);
    return info.substr(start, info.find('\n', start) - start);
}

void Measure(const char* what, const std::string& input, const std::vector<std::string>& args, const fs::path& file,
             int runs) {
    std::vector<double> millis;
    for (int i = 0; i < runs; ++i) {
        const auto result = RunProcess(SIFRY_CLI_PATH, args, input);
        if (result.exitCode != 0 || !result.out.empty()) {
            std::fprintf(stderr, "%s: sifry-cli failed (%s): %s\n", what, result.Describe().c_str(),
                         result.err.c_str());
            std::exit(1);
        }
        millis.push_back(result.wallSeconds * 1000);
    }
    std::sort(millis.begin(), millis.end());
    const auto info = RunProcess("/usr/bin/pdfinfo", {file.string()});
    std::printf("%-44s median %7.1f ms  best %7.1f ms  %8ju bytes  %s pages\n", what, millis[millis.size() / 2],
                millis.front(), static_cast<std::uintmax_t>(fs::file_size(file)), Field(info.out, "Pages").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const fs::path dir = fs::temp_directory_path() / "sifry-handout-bench";
    fs::create_directories(dir);
    const fs::path grid = dir / "grid.pdf";
    const fs::path morse = dir / "morse.pdf";
    const fs::path codes = dir / "codes.pdf";
    std::printf("sifry-cli --handout, %d runs each (%s)\n", runs, SIFRY_CLI_PATH);
    Measure("400-letter grid (columns), A4 PDF", WithoutSpaces(Prose(400)), {"--handout", grid.string(), "columns"},
            grid, runs);
    Measure("10,000-letter Morse with answer key, PDF", Prose(10000),
            {"--handout", morse.string(), "--answer-key", "morse"}, morse, std::max(1, runs / 3));
    Measure("10,000-letter Morse, PDF", Prose(10000), {"--handout", morse.string(), "morse"}, morse,
            std::max(1, runs / 3));
    Measure("10,000-letter binary code, PDF", Prose(10000), {"--handout", codes.string(), "binary"}, codes,
            std::max(1, runs / 3));
    Measure("10,000-letter Polybius with its square, PDF", Prose(10000), {"--handout", codes.string(), "polybius"},
            codes, std::max(1, runs / 3));
    fs::remove_all(dir);
    return 0;
}
