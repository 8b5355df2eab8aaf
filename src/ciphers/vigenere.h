// "Vigenèrova šifra": each letter moves along the alphabet by the key letter
// under it (A by 0, B by 1, ..., Z by 25), the key repeated as long as the
// text is.
//
// It works on folded text (the command folds Czech and small letters to A..Z
// first). The key steps on at letters only: blanks, line ends, digits,
// punctuation and the bytes the folding keeps stay as they are and take no
// key letter, as when the key is written under the letters on paper. "CH" is
// two letters. `keyLetters` holds letters A..Z (see key_word.h); anything
// else in it is left out, and with no letters the text stays.
#pragma once

#include <string_view>

#include "ciphers/outcome.h"
#include "ciphers/text.h"

namespace sifry {

Text Vigenere(std::string_view folded, std::string_view keyLetters);

// The way back: each letter moves back by its key letter. The text read is
// folded first; it never fails.
Outcome<Text> DecodeVigenere(std::string_view text, std::string_view keyLetters);

}  // namespace sifry
