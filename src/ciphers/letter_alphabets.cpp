/*
 * Builds a 26-letter table for each cipher, indexed by plain letter, and applies it to a text
 * through a 256-entry byte map. Encoders use the table directly and expect folded input. Decoders
 * use its inverse, or the same table for the mirror, and fold while mapping, so small and Czech
 * letters decode like their plain capitals.
 */
#include "ciphers/letter_alphabets.h"

#include <array>
#include <cstddef>

#include "ciphers/byte_table.h"
#include "ciphers/key_word.h"

namespace sifry {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::array<std::string_view, 3> kKeyboardRows = {"QWERTZUIOP", "ASDFGHJKL", "YXCVBNM"};

// The 26 letters a cipher writes for A..Z.
using CipherAlphabet = std::array<char, 26>;

// Needs at least 26 letters. KeyWordAlphabet supplies exactly 26, since A..Z follows the key and
// repeats are dropped.
CipherAlphabet FromText(std::string_view letters) {
    CipherAlphabet alphabet{};
    for (std::size_t i = 0; i < alphabet.size(); ++i) alphabet[i] = letters[i];
    return alphabet;
}

CipherAlphabet Mirrored() {
    CipherAlphabet alphabet{};
    for (std::size_t i = 0; i < alphabet.size(); ++i) alphabet[i] = kAlphabet[kAlphabet.size() - 1 - i];
    return alphabet;
}

CipherAlphabet RightNeighbours() {
    CipherAlphabet alphabet{};
    for (const std::string_view row : kKeyboardRows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The modulo closes each row into a ring, so no two letters share a neighbour and
            // Inverse can undo the table.
            alphabet[static_cast<std::size_t>(row[i] - 'A')] = row[(i + 1) % row.size()];
        }
    }
    return alphabet;
}

// Works only for a permutation of A..Z: a repeated letter would overwrite one entry and leave
// another as a zero byte. If A becomes K, entry K of the result holds A.
CipherAlphabet Inverse(const CipherAlphabet& alphabet) {
    CipherAlphabet inverse{};
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        inverse[static_cast<std::size_t>(alphabet[i] - 'A')] = kAlphabet[i];
    }
    return inverse;
}

// Every letter through the alphabet, after folding when `fold` is set;
// every other byte kept.
Text Substitute(std::string_view text, const CipherAlphabet& alphabet, bool fold) {
    detail::ByteMap map = detail::IdentityMap();
    // Folding is settled here once per byte value, so the text needs a single lookup per byte.
    // Bytes that do not yield A..Z keep their identity entry, unfolded.
    for (std::size_t c = 0; c < map.size(); ++c) {
        const auto byte = static_cast<unsigned char>(c);
        const unsigned char letter = fold ? FoldCzechChar(byte) : byte;
        if (IsAsciiUpper(letter)) map[c] = static_cast<unsigned char>(alphabet[letter - 'A']);
    }
    return detail::MapBytes(text, map);
}

}  // namespace

Text MirrorAlphabet(std::string_view folded) { return Substitute(folded, Mirrored(), false); }

Outcome<Text> DecodeMirrorAlphabet(std::string_view text) { return Substitute(text, Mirrored(), true); }

Text KeyWordAlphabet(std::string_view keyLetters) { return AlphabetStartingWith(LettersOfKey(keyLetters), kAlphabet); }

Text EncodeKeyWordAlphabet(std::string_view folded, std::string_view keyLetters) {
    return Substitute(folded, FromText(KeyWordAlphabet(keyLetters)), false);
}

Outcome<Text> DecodeKeyWordAlphabet(std::string_view text, std::string_view keyLetters) {
    return Substitute(text, Inverse(FromText(KeyWordAlphabet(keyLetters))), true);
}

Text KeyboardNeighbours(std::string_view folded) { return Substitute(folded, RightNeighbours(), false); }

Outcome<Text> DecodeKeyboardNeighbours(std::string_view text) {
    return Substitute(text, Inverse(RightNeighbours()), true);
}

}  // namespace sifry
