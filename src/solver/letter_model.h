// The Czech letter model as the key searches use it: a text as letter
// numbers 0..25 (A..Z after folding), and fast scores over such letters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace sifry::letter_model {

using Letter = std::uint8_t;  // 0..25 for A..Z
constexpr std::size_t kAlphabet = 26;
constexpr std::size_t kQuadgrams = kAlphabet * kAlphabet * kAlphabet * kAlphabet;

// The letters of a text (Czech and small letters folded to A..Z; blanks,
// digits and other bytes skipped), at most `limit` of them.
std::vector<Letter> Letters(std::string_view text, std::size_t limit = std::numeric_limits<std::size_t>::max());

// A letter back as its capital A..Z.
constexpr char Capital(Letter letter) { return static_cast<char>('A' + letter); }

// What each 4-gram adds to CzechScore: log P(d | a b c) - log(1/26), at
// ((a * 26 + b) * 26 + c) * 26 + d.
const std::vector<float>& QuadgramScores();

// CzechScore of the letters without its bonus per letter: the sum of the
// 4-gram scores from the fourth letter on.
double QuadgramScore(std::span<const Letter> letters);

// The natural logarithm of how often each letter occurs in Czech text, as
// the 4-gram model implies.
const std::array<double, kAlphabet>& LetterLogFrequencies();

}  // namespace sifry::letter_model
