/*
 * Encoding and decoding share one loop and differ in the sign of the shifts; the decoder also
 * folds its text first, while the encoder expects folded text.
 */
#include "ciphers/vigenere.h"

#include <cstddef>
#include <vector>

#include "ciphers/key_word.h"

namespace sifry {
namespace {

constexpr int kAlphabet = 26;

// Every letter moved by the next shift of the key (+1 forward, -1 back);
// every other byte kept.
Text ShiftByKey(std::string_view folded, std::string_view keyLetters, int direction) {
    const Text key = LettersOfKey(keyLetters);
    if (key.empty()) return Text(folded);
    std::vector<int> shifts;
    shifts.reserve(key.size());
    // Adding 26 before the remainder keeps backward shifts in 0..25, so the sum below cannot go
    // negative: key D gives (-3 + 26) % 26 = 23, and G becomes (6 + 23) % 26 = 3, D.
    for (const char k : key) shifts.push_back((direction * (k - 'A') + kAlphabet) % kAlphabet);

    Text out(folded);
    std::size_t next = 0;
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsAsciiUpper(c)) continue;
        ch = static_cast<char>('A' + (c - 'A' + shifts[next]) % kAlphabet);
        if (++next == shifts.size()) next = 0;
    }
    return out;
}

}  // namespace

Text Vigenere(std::string_view folded, std::string_view keyLetters) { return ShiftByKey(folded, keyLetters, 1); }

Outcome<Text> DecodeVigenere(std::string_view text, std::string_view keyLetters) {
    return ShiftByKey(FoldCzech(text), keyLetters, -1);
}

}  // namespace sifry
