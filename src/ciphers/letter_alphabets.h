// Substitutions of single letters by another alphabet: the mirrored
// alphabet, the alphabet of a key word and the keyboard neighbours.
//
// Each works on folded text (the command folds Czech and small letters to
// A..Z first): every letter A..Z becomes one letter of the other alphabet,
// every other byte (blanks, line ends, digits, punctuation, the bytes the
// folding keeps, such as "ä") stays as it is. "CH" is two letters. Each
// decoder folds what it reads and applies the inverse alphabet; it reads
// anything and never fails.
#pragma once

#include <string_view>

#include "ciphers/outcome.h"
#include "ciphers/text.h"

namespace sifry {

// "Zrcadlová abeceda": A <-> Z, B <-> Y, ..., M <-> N; its own inverse.
Text MirrorAlphabet(std::string_view folded);
Outcome<Text> DecodeMirrorAlphabet(std::string_view text);

// "Abeceda s klíčem": the alphabet that starts with the key's distinct
// letters and goes on with the rest of A..Z in order; A becomes its first
// letter, B its second... `keyLetters` holds letters A..Z only (see
// key_word.h); with none the alphabet is A..Z and the text stays.
Text KeyWordAlphabet(std::string_view keyLetters);
Text EncodeKeyWordAlphabet(std::string_view folded, std::string_view keyLetters);
Outcome<Text> DecodeKeyWordAlphabet(std::string_view text, std::string_view keyLetters);

// "Sousedé na klávesnici": each letter becomes the key to its right on a
// Czech QWERTZ keyboard, within its row of letters and round to the row's
// start at its end: QWERTZUIOP, ASDFGHJKL, YXCVBNM (P -> Q, L -> A, M -> Y).
Text KeyboardNeighbours(std::string_view folded);
Outcome<Text> DecodeKeyboardNeighbours(std::string_view text);

}  // namespace sifry
