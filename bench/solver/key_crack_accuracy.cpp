// How well the key searches read held-out Czech: texts of whole sentences
// (each start sentence joined with the next ones until the text has enough
// letters), enciphered with a key word of 3 to 8 letters, then cracked from
// the cipher text alone.
//
//   key_crack_accuracy [HELDOUT.txt]
//
// Prints, for the Vigenère cipher at 150+ and 300+ letters, the share of
// texts whose key was found (the text reads back exactly); for the keyword
// alphabet at 250+ letters, the share of texts with at least 95% of their
// letters right; and the time each search takes on 300 letters.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/solver/heldout_texts.h"
#include "ciphers/cp1250.h"
#include "ciphers/letter_alphabets.h"
#include "ciphers/vigenere.h"
#include "solver/keyword_alphabet_crack.h"
#include "solver/letter_model.h"
#include "solver/vigenere_crack.h"

namespace {

using sifry::letter_model::Capital;
using sifry::letter_model::Letter;
using sifry::letter_model::Letters;

// From each sentence on, the sentences joined until there are `letters`.
std::vector<std::vector<Letter>> Texts(const std::vector<std::string>& sentences, std::size_t letters) {
    std::vector<std::vector<Letter>> texts;
    for (std::size_t start = 0; start < sentences.size(); ++start) {
        std::vector<Letter> text;
        for (std::size_t i = start; text.size() < letters; i = (i + 1) % sentences.size()) {
            const auto more = Letters(sentences[i]);
            text.insert(text.end(), more.begin(), more.end());
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::string Capitals(const std::vector<Letter>& letters) {
    std::string text;
    for (const Letter letter : letters) text.push_back(Capital(letter));
    return text;
}

// The library's ciphers, on capitals A..Z only.
std::string Vigenere(const std::string& capitals, const std::string& key, bool decipher) {
    return decipher ? sifry::DecodeVigenere(capitals, key).value() : sifry::Vigenere(capitals, key);
}

std::string KeywordAlphabet(const std::string& capitals, const std::string& key, bool decipher) {
    return decipher ? sifry::DecodeKeyWordAlphabet(capitals, key).value() : sifry::EncodeKeyWordAlphabet(capitals, key);
}

double ShareAlike(const std::vector<Letter>& a, const std::vector<Letter>& b) {
    std::size_t alike = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) alike += a[i] == b[i] ? 1u : 0u;
    return static_cast<double>(alike) / static_cast<double>(std::max<std::size_t>(a.size(), 1));
}

using Cipher = std::function<std::string(const std::string&, const std::string&, bool)>;
using Crack = std::function<std::optional<sifry::KeyCrack>(std::string_view)>;

struct Measure {
    int texts = 0;
    int wellRead = 0;  // texts with at least the share of letters right that counts
    double meanRight = 0;
    double meanMs = 0;
    double worstMs = 0;
};

Measure Run(const std::vector<std::vector<Letter>>& texts, const Cipher& cipher, const Crack& crack,
            double wellReadShare, std::vector<std::string>& misses) {
    Measure m;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string key = sifry_bench::KeyFor(i);
        const std::string cipherText = cipher(Capitals(texts[i]), key, false);
        const auto start = std::chrono::steady_clock::now();
        const auto found = crack(cipherText);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double right = found ? ShareAlike(Letters(cipher(cipherText, found->key, true)), texts[i]) : 0.0;
        ++m.texts;
        m.wellRead += right >= wellReadShare ? 1 : 0;
        m.meanRight += right;
        m.meanMs += ms;
        m.worstMs = std::max(m.worstMs, ms);
        if (right < wellReadShare) {
            char line[160];
            std::snprintf(line, sizeof line, "  key %-9s found %-12s %5.1f%% right, %zu letters", key.c_str(),
                          found ? found->key.c_str() : "(none)", 100 * right, texts[i].size());
            misses.push_back(line);
        }
    }
    m.meanRight /= std::max(m.texts, 1);
    m.meanMs /= std::max(m.texts, 1);
    return m;
}

void Print(const char* what, const Measure& m, const std::vector<std::string>& misses) {
    std::printf("%-46s %3d/%-3d %5.1f%%   letters right %5.1f%%   %6.1f ms mean, %6.1f ms worst\n", what, m.wellRead,
                m.texts, 100.0 * m.wellRead / std::max(m.texts, 1), 100 * m.meanRight, m.meanMs, m.worstMs);
    for (const std::string& miss : misses) std::printf("%s\n", miss.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> sentences = sifry_bench::ReadSentences(argc > 1 ? argv[1] : SIFRY_HELDOUT_EVERYDAY);
    if (sentences.empty()) {
        std::fprintf(stderr, "key_crack_accuracy: no sentences read\n");
        return 1;
    }
    const Crack vigenere = [](std::string_view text) { return sifry::CrackVigenere(text); };
    const Crack keyword = [](std::string_view text) { return sifry::CrackKeywordAlphabet(text); };
    struct Row {
        const char* what;
        std::size_t letters;
        Cipher cipher;
        Crack crack;
        double wellRead;
    };
    const std::vector<Row> rows = {
        {"Vigenère, key 3-8 letters, 150+ letters", 150, Vigenere, vigenere, 1.0},
        {"Vigenère, key 3-8 letters, 300+ letters", 300, Vigenere, vigenere, 1.0},
        {"keyword alphabet, 250+ letters, >= 95% right", 250, KeywordAlphabet, keyword, 0.95},
        {"keyword alphabet, 300+ letters, >= 95% right", 300, KeywordAlphabet, keyword, 0.95},
    };
    std::printf(
        "%zu held-out sentences; a text starts at each one. Columns: texts read right, mean share of\n"
        "letters right, time per crack on one core.\n\n",
        sentences.size());
    for (const Row& row : rows) {
        std::vector<std::string> misses;
        const Measure m = Run(Texts(sentences, row.letters), row.cipher, row.crack, row.wellRead, misses);
        Print(row.what, m, misses);
    }
    return 0;
}
