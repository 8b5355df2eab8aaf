// What the solver's held-out measurements share: the sentences read from a
// file, the letters a reading must get right, sentences cut to a range of
// letters, the key words organisers pick, and the command line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/cp1250.h"
#include "ciphers/text.h"

namespace sifry_bench {

// The file's lines in code page 1250, without blank lines and "#" comments.
inline std::vector<sifry::Text> ReadSentences(const std::string& path) {
    std::ifstream in(path);
    std::vector<sifry::Text> sentences;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        sentences.push_back(sifry::Utf8ToCp1250Lossy(line));
    }
    return sentences;
}

inline std::size_t LetterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return sifry::IsAsciiUpper(sifry::FoldCzechChar(static_cast<unsigned char>(c)));
    }));
}

// The folded letters of a text, in order: what a reading must get right.
inline sifry::Text Letters(std::string_view text) {
    sifry::Text letters;
    for (const char c : text) {
        const unsigned char folded = sifry::FoldCzechChar(static_cast<unsigned char>(c));
        if (sifry::IsAsciiUpper(folded)) letters.push_back(static_cast<char>(folded));
    }
    return letters;
}

struct Range {
    const char* name;
    std::size_t fewest;
    std::size_t most;
};

// The sentence's longest run of leading words with a letter count in the
// range, without the punctuation at its end; or nothing.
inline std::optional<sifry::Text> Cut(const sifry::Text& sentence, const Range& range) {
    std::optional<sifry::Text> cut;
    for (std::size_t end = 1; end <= sentence.size(); ++end) {
        if (end < sentence.size() && sentence[end] != ' ') continue;
        const std::size_t letters = LetterCount(std::string_view(sentence).substr(0, end));
        if (letters < range.fewest || letters > range.most) continue;
        cut = sentence.substr(0, end);
        while (std::string_view(",.;:!?").find(cut->back()) != std::string_view::npos) cut->pop_back();
    }
    return cut;
}

// A key word of 3 to 8 letters, as organisers pick them; the text with
// number i takes a key of 3 + i % 6 letters.
inline std::string KeyFor(std::size_t i) {
    static const std::vector<std::vector<std::string>> keysByLength = {
        {"LES", "PES", "KOS", "DUB", "LED", "SUD"},
        {"HRAD", "VLAK", "KLIC", "MAPA", "STAN", "OHEN"},
        {"TABOR", "SKAUT", "HESLO", "LOUKA", "ZAMEK", "SIFRA"},
        {"POKLAD", "KOMPAS", "RYBNIK", "HVEZDA", "OBALKA", "PRAMEN"},
        {"ZAHRADA", "VYPRAVA", "DRUZINA", "KAMARAD", "BOUROVY", "STUDANK"},
        {"TAJEMSTV", "VLAJKOVA", "PRAZSKYH", "OSTROVNI", "KRALOVNA", "MOTYLICE"},
    };
    const auto& keys = keysByLength[i % keysByLength.size()];
    return keys[(i / keysByLength.size()) % keys.size()];
}

// [SENTENCES.txt] [--seed S] [--wrong] [--no-timing]
struct HeldOutArguments {
    std::string path;
    std::uint64_t seed = 1;
    bool showWrong = false;
    bool timing = true;
};

inline HeldOutArguments ParseHeldOutArguments(int argc, char** argv, std::string defaultPath) {
    HeldOutArguments arguments{.path = std::move(defaultPath)};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            arguments.seed = std::stoull(argv[++i]);
        } else if (arg == "--wrong") {
            arguments.showWrong = true;
        } else if (arg == "--no-timing") {
            arguments.timing = false;
        } else {
            arguments.path = arg;
        }
    }
    return arguments;
}

}  // namespace sifry_bench
