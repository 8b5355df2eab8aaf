// How Czech a text reads, on the form most ciphers leave: folded capitals
// without blanks.
#pragma once

#include <cstddef>
#include <string_view>

namespace sifry {

// The sum over the letters of the text (Czech and small letters folded to
// A..Z; blanks, digits and other bytes skipped) of log P(letter | the three
// letters before) - log(1/26), from the fourth letter on: about +1 per letter
// for Czech prose, below zero for letters in no language's order.
// Each letter also counts kLetterBonus, so that of two readings that read
// alike the one that leaves fewer letters out wins.
double CzechScore(std::string_view text);

// How many of the text's two ends (0, 1 or 2) a frequent Czech word of three
// letters or more stands at: the letters folded, blanks and other bytes
// skipped. A text rotated out of its order starts and ends inside words.
std::size_t CzechWordEdges(std::string_view text);

// CzechScore with the number of letters it read.
struct LetterScore {
    double score = 0;
    std::size_t letters = 0;
};
LetterScore ScoreLetters(std::string_view text);

// How many of the first few thousand letters of the text (folded, blanks
// and other bytes skipped) the best cover by frequent Czech words of three
// letters or more takes in.
std::size_t CzechWordLetters(std::string_view text);

}  // namespace sifry
