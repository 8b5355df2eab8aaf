// The key word of a keyword alphabet from the cipher text alone: a
// hill-climbing search with restarts over substitution alphabets scored by
// the Czech 4-gram model, then a search among the alphabets key words give.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "solver/key_crack.h"
#include "solver/letter_model.h"
#include "solver/search_control.h"

namespace sifry {

// A substitution alphabet: the letter that stands for A, for B, ...
using Alphabet = std::array<letter_model::Letter, letter_model::kAlphabet>;

// The alphabet a key word gives: its distinct letters (A..Z after folding;
// other bytes skipped), then the letters it lacks in order.
Alphabet KeywordAlphabet(std::string_view key);

// The shortest key word that gives the alphabet: its letters up to where the
// rest runs in order ("A" for the plain alphabet).
std::string KeyWordOf(const Alphabet& alphabet);

// The key word whose alphabet (the cipher writes each plain letter as the
// alphabet's letter in its place; every byte that is no letter A..Z after
// folding is skipped) makes the text read most like Czech. Nothing when the
// text has no letters or the search was cancelled.
std::optional<KeyCrack> CrackKeywordAlphabet(std::string_view cipherText, const SearchControl& control = {});

}  // namespace sifry
