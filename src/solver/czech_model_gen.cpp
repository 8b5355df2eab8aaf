// Build-time tool: reads Czech texts (UTF-8), folds them to the capitals
// A..Z without blanks, and writes the letter 4-gram model that scores how
// Czech a decoded text reads, as a C++ source with one packed table.
//
//   czech_model_gen OUTPUT.cpp INPUT...
//
// Each entry is log P(d | a b c), smoothed by interpolation with the lower
// orders, quantized to one of 16 levels and packed two to a byte.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ciphers/cp1250.h"
#include "ciphers/text.h"
#include "solver/czech_model.h"

namespace {

using sifry::czech_model::kAlphabet;
using sifry::czech_model::kEntries;
using sifry::czech_model::kLevelCount;

// Taken from every seen n-gram's count for the unseen ones.
constexpr double kDiscount = 0.75;

// The most frequent words of the texts (three letters or more) that the
// model lists, most frequent first.
constexpr std::size_t kWordListSize = 8000;
constexpr std::size_t kShortestWord = 3;

struct Counts {
    std::vector<double> n1 = std::vector<double>(kAlphabet);
    std::vector<double> n2 = std::vector<double>(kAlphabet * kAlphabet);
    std::vector<double> n3 = std::vector<double>(kAlphabet * kAlphabet * kAlphabet);
    std::vector<double> n4 = std::vector<double>(kEntries);
    double letters = 0;
    std::map<std::string, double> words;
};

// Adds the letters of one text; the n-grams run across word boundaries, as
// in a decoded text without blanks. A fortune's "%" line starts a new run.
void AddText(const std::string& utf8, Counts& counts) {
    const sifry::Text folded = sifry::FoldCzech(sifry::Utf8ToCp1250Lossy(utf8));
    std::size_t run = 0;
    std::size_t a = 0;
    std::size_t b = 0;
    std::size_t c = 0;
    bool lineStart = true;
    std::string word;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (lineStart && byte == '%' && (i + 1 == folded.size() || folded[i + 1] == '\n')) {
            run = 0;
        }
        lineStart = byte == '\n';
        if (!sifry::IsAsciiUpper(byte)) {
            if (word.size() >= kShortestWord) counts.words[word] += 1;
            word.clear();
            continue;
        }
        word.push_back(static_cast<char>(byte));
        const std::size_t d = byte - 'A';
        counts.n1[d] += 1;
        counts.letters += 1;
        if (run >= 1) counts.n2[c * kAlphabet + d] += 1;
        if (run >= 2) counts.n3[(b * kAlphabet + c) * kAlphabet + d] += 1;
        if (run >= 3) counts.n4[((a * kAlphabet + b) * kAlphabet + c) * kAlphabet + d] += 1;
        a = b;
        b = c;
        c = d;
        ++run;
    }
    if (word.size() >= kShortestWord) counts.words[word] += 1;
}

// P(d | context) for every d from the counts of context+d: absolute
// discounting, the mass taken from the seen letters given to the
// lower-order distribution.
std::vector<double> Interpolate(const double* counts, const std::vector<double>& lower) {
    double total = 0;
    double distinct = 0;
    for (std::size_t d = 0; d < kAlphabet; ++d) {
        total += counts[d];
        distinct += counts[d] > 0 ? 1 : 0;
    }
    if (total == 0) return lower;
    std::vector<double> p(kAlphabet);
    for (std::size_t d = 0; d < kAlphabet; ++d) {
        p[d] = (std::max(counts[d] - kDiscount, 0.0) + kDiscount * distinct * lower[d]) / total;
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: czech_model_gen OUTPUT.cpp INPUT...\n";
        return 2;
    }
    Counts counts;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "czech_model_gen: cannot read " << argv[i] << "\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        AddText(text.str(), counts);
    }
    if (counts.letters < 10000) {
        std::cerr << "czech_model_gen: too few letters in the inputs\n";
        return 1;
    }

    std::vector<double> p1(kAlphabet);
    for (std::size_t d = 0; d < kAlphabet; ++d) p1[d] = (counts.n1[d] + 1) / (counts.letters + kAlphabet);
    std::vector<float> logs(kEntries);
    for (std::size_t c = 0; c < kAlphabet; ++c) {
        const std::vector<double> p2 = Interpolate(&counts.n2[c * kAlphabet], p1);
        for (std::size_t b = 0; b < kAlphabet; ++b) {
            const std::size_t bc = b * kAlphabet + c;
            const std::vector<double> p3 = Interpolate(&counts.n3[bc * kAlphabet], p2);
            for (std::size_t a = 0; a < kAlphabet; ++a) {
                const std::size_t abc = a * kAlphabet * kAlphabet + bc;
                const std::vector<double> p4 = Interpolate(&counts.n4[abc * kAlphabet], p3);
                for (std::size_t d = 0; d < kAlphabet; ++d) {
                    logs[abc * kAlphabet + d] = static_cast<float>(std::log(p4[d]));
                }
            }
        }
    }

    // The 16 levels by one-dimensional k-means, each entry weighted by how
    // often it occurs in the texts (and a little for the unseen ones), so
    // that the levels are finest where decoded Czech lands.
    constexpr float kFloor = -14.0f;
    std::vector<double> weights(kEntries);
    for (std::size_t i = 0; i < kEntries; ++i) weights[i] = counts.n4[i] + 0.05;
    std::array<double, kLevelCount> levels{};
    for (std::size_t q = 0; q < kLevelCount; ++q) {
        levels[q] = kFloor + (0.0 - kFloor) * static_cast<double>(q) / (kLevelCount - 1);
    }
    auto nearest = [&](float value) {
        std::size_t best = 0;
        for (std::size_t q = 1; q < kLevelCount; ++q) {
            if (std::abs(levels[q] - value) < std::abs(levels[best] - value)) best = q;
        }
        return best;
    };
    for (int iteration = 0; iteration < 40; ++iteration) {
        std::array<double, kLevelCount> sum{};
        std::array<double, kLevelCount> weight{};
        for (std::size_t i = 0; i < kEntries; ++i) {
            const float value = std::max(logs[i], kFloor);
            const std::size_t q = nearest(value);
            sum[q] += weights[i] * value;
            weight[q] += weights[i];
        }
        for (std::size_t q = 0; q < kLevelCount; ++q) {
            if (weight[q] > 0) levels[q] = sum[q] / weight[q];
        }
        std::sort(levels.begin(), levels.end());
    }
    std::vector<unsigned char> packed(kEntries / 2);
    for (std::size_t i = 0; i < kEntries; ++i) {
        const auto level = static_cast<unsigned>(nearest(std::max(logs[i], kFloor)));
        packed[i / 2] = static_cast<unsigned char>(packed[i / 2] | (level << (i % 2 == 0 ? 0 : 4)));
    }

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Generated by czech_model_gen from " << static_cast<long long>(counts.letters)
        << " letters of Czech text. Do not edit.\n";
    out << "#include \"solver/czech_model.h\"\n\nnamespace sifry::czech_model {\n\n";
    out << "const std::array<float, kLevelCount> kLevels = {";
    for (std::size_t q = 0; q < kLevelCount; ++q) {
        char number[32];
        std::snprintf(number, sizeof number, "%.6ff", levels[q]);
        out << (q ? ", " : "") << number;
    }
    out << "};\n\nconst std::array<unsigned char, kEntries / 2> kPackedLevels = {\n";
    for (std::size_t i = 0; i < packed.size(); ++i) {
        out << static_cast<unsigned>(packed[i]) << (i % 32 == 31 ? ",\n" : ",");
    }
    out << "};\n\n";

    // The word list: the words one after another, each ended by a newline.
    std::vector<std::pair<double, std::string>> byCount;
    for (const auto& [word, count] : counts.words) byCount.emplace_back(-count, word);
    std::sort(byCount.begin(), byCount.end());
    byCount.resize(std::min(byCount.size(), kWordListSize));
    std::string words;
    for (const auto& entry : byCount) words += entry.second + "\n";
    out << "const std::array<char, " << words.size() << "> kWordsData = {\n";
    for (std::size_t i = 0; i < words.size(); ++i) {
        out << static_cast<int>(words[i]) << (i % 32 == 31 ? ",\n" : ",");
    }
    out << "};\nconst std::string_view kWords(kWordsData.data(), kWordsData.size());\n";
    out << "\n}  // namespace sifry::czech_model\n";
    return out ? 0 : 1;
}
