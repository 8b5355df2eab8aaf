/*
 * Folds typed keys byte by byte to plain capitals and builds substitution alphabets from them. The
 * strict reader passes over blanks and stops at the first other byte that does not fold to A..Z,
 * while the lenient one skips such bytes. An alphabet is the key placed before the base alphabet,
 * run through the duplicate filter.
 */
#include "ciphers/key_word.h"

#include <array>
#include <string>

#include "ciphers/quoted.h"

namespace sifry {
namespace {

bool IsKeyBlank(unsigned char c) { return c == ' ' || c == kTab; }

}  // namespace

Outcome<Text> KeyLetters(std::string_view key) {
    Text letters;
    letters.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (IsKeyBlank(c)) continue;
        const unsigned char folded = FoldCzechChar(c);
        if (!IsAsciiUpper(folded)) {
            // Quotes the byte as typed, not folded, and counts blanks in its 1-based position: in
            // "AB 7" the 7 is at 4.
            return Failure{"Klíč smí obsahovat jen písmena: " + QuotedCharacter(c) + " na " + std::to_string(i + 1) +
                               ". místě klíče mezi ně nepatří.",
                           std::nullopt};
        }
        letters.push_back(static_cast<char>(folded));
    }
    return letters;
}

Text LettersOfKey(std::string_view key) {
    Text letters;
    letters.reserve(key.size());
    for (const char ch : key) {
        const unsigned char folded = FoldCzechChar(static_cast<unsigned char>(ch));
        if (IsAsciiUpper(folded)) letters.push_back(static_cast<char>(folded));
    }
    return letters;
}

Text DistinctLetters(std::string_view letters) {
    std::array<bool, 256> seen{};
    Text distinct;
    for (const char ch : letters) {
        auto& wasSeen = seen[static_cast<unsigned char>(ch)];
        if (wasSeen) continue;
        wasSeen = true;
        distinct.push_back(ch);
    }
    return distinct;
}

// KLIKA before A..Z gives KLIABCDEFGHJ..., still 26 letters, because the first occurrence of a
// letter wins.
Text AlphabetStartingWith(std::string_view first, std::string_view alphabet) {
    Text whole(first);
    whole += alphabet;
    return DistinctLetters(whole);
}

}  // namespace sifry
