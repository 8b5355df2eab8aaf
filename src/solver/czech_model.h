// The letter 4-gram model of Czech, generated at build time from Czech texts
// (see czech_model_gen.cpp): log P(d | a b c) over the capitals A..Z, as one
// of 16 levels packed two to a byte; and a list of frequent words.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace sifry::czech_model {

constexpr std::size_t kAlphabet = 26;
constexpr std::size_t kEntries = kAlphabet * kAlphabet * kAlphabet * kAlphabet;
constexpr std::size_t kLevelCount = 16;

// The natural logarithm each level stands for, from least to most likely.
extern const std::array<float, kLevelCount> kLevels;
// Entry ((a * 26 + b) * 26 + c) * 26 + d in the low nibble of byte i / 2 for
// an even i, in the high nibble for an odd one.
extern const std::array<unsigned char, kEntries / 2> kPackedLevels;

// The most frequent Czech words of three letters or more, folded to A..Z,
// each followed by a newline, most frequent first.
extern const std::string_view kWords;

}  // namespace sifry::czech_model
