// Random-letter padding and the step removal that undoes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ciphers/text.h"

namespace sifry {

// The program's pseudo-random generator; RandomLetter() gives 'a'..'z',
// each of the 26 equally likely.
class LetterRandom {
public:
    explicit LetterRandom(std::uint64_t seed);
    static LetterRandom FromClock();

    unsigned char RandomLetter();
    // Writes `count` random letters, each of the 26 equally likely, like as
    // many RandomLetter() calls but several letters per generator step.
    void FillLetters(char* out, std::size_t count);

private:
    std::uint64_t NextWord();
    std::uint64_t state_;
};

// Each kept character followed by min(count, 100) random letters (none for a
// count of 0 or less). With skipBlanks, blanks are dropped with their letters;
// their letters are still drawn, so the letters after the other characters do
// not depend on the flag. No more than 100 letters per character are drawn.
Text PadRandomLetters(std::string_view text, int count, bool skipBlanks, LetterRandom& random);

// Keeps one character, skips `count`, keeps the next, ... (count 0 or less
// keeps every character).
Text SkipCharacters(std::string_view stripped, int count);

}  // namespace sifry
