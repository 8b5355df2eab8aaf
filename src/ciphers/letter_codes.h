// The ciphers that write each letter as a group of digits or dots: the
// Polybius square, the phone keypad, the Polish cross and the binary code.
//
// What they share. Each works on folded text (the command folds Czech and
// small letters to A..Z first). A word is what stands between spaces and
// tabs; of a word only its letters A..Z are written, each as its group, the
// groups separated by one space; words are separated by " / ", and each line
// end of the text (CR LF, lone CR, lone LF) is written as CR LF. Everything
// else (digits, punctuation, the bytes the folding keeps such as "ä") is
// left out, and so is a word left without letters. "Ahoj, světe!" is two
// words, AHOJ and SVETE.
//
// Each decoder reads the groups as people write them: separated by spaces,
// tabs, commas, semicolons, hyphens, "|", or dots where a dot is not part of
// the code; "/" between words; line ends as line ends. It gives the letters
// back as capitals, the words of a line with one space between them, every
// line end as CR LF. A group that does not fit, or a character that belongs
// to no group, is an error at its offset.
#pragma once

#include <string_view>

#include "ciphers/outcome.h"
#include "ciphers/text.h"

namespace sifry {

// "Polybiův čtverec": each letter as its row and column (1 to 5) in a square
// of 5 x 5 letters filled row by row: AB..Z without Q, which shares the cell
// of K (Q is written as K and reads back as K). With a key word the square
// starts with the key's distinct letters (its Q as K), then the rest in
// order. "CH" is two letters. Groups of two digits: "AHOJ" is "11 23 35 25".
// The decoder also reads the pairs of a word without separators ("11233525").
// `keyLetters` holds letters A..Z (key_word.h); anything else in it is left out.
Text PolybiusSquare(std::string_view keyLetters);  // the 25 letters, row by row
Text EncodePolybius(std::string_view folded, std::string_view keyLetters);
Outcome<Text> DecodePolybius(std::string_view text, std::string_view keyLetters);

// "Telefonní klávesnice": each letter as the key of a phone pressed as many
// times as the letter's place on it (multi-tap): 2 ABC, 3 DEF, 4 GHI, 5 JKL,
// 6 MNO, 7 PQRS, 8 TUV, 9 WXYZ; "H" is "44", "AHOJ" is "2 44 666 5". "CH"
// is two letters. The decoder also reads a word written without separators
// where the key changes ("44666" is HO) and "0", the phone's space, as a
// word break.
Text EncodePhoneKeypad(std::string_view folded);
Outcome<Text> DecodePhoneKeypad(std::string_view text);

// "Polský kříž": the Czech cross of nine cells, three letters each, "CH" as
// a letter of its own after H: ABC, DEF, GH CH, IJK, LMN, OPQ, RST, UVW, XYZ.
// Each letter as its cell's number and one dot for each place in the cell:
// "A" is "1.", "V" is "8..", "CH" is "3...", "AHOJ" is "1. 3.. 6. 4..". A C
// followed by H in a word is always written as CH and reads back as the two
// letters. The decoder also reads groups written without separators ("1.3..").
Text EncodePolishCross(std::string_view folded);
Outcome<Text> DecodePolishCross(std::string_view text);

// "Binární kód": each letter as its place in the alphabet (A 1 .. Z 26) in
// five binary digits: "A" is "00001", "Z" is "11010". "CH" is two letters.
// The decoder also reads groups written without separators, five digits each.
Text EncodeBinaryCode(std::string_view folded);
Outcome<Text> DecodeBinaryCode(std::string_view text);

}  // namespace sifry
