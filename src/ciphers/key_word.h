// Key words as people type them, for the ciphers that take one.
//
// A key is folded like the texts it works on: Czech letters to their plain
// capitals, small letters to capitals ("Žluťoučký" is ZLUTOUCKY). Spaces and
// tabs inside it are left out, so a key phrase may be typed with its blanks.
// Any other character (a digit, punctuation, a letter the folding does not
// know, such as "ä") makes it no key. "CH" is two letters, C and H.
#pragma once

#include <string_view>

#include "ciphers/outcome.h"
#include "ciphers/text.h"

namespace sifry {

// The key's letters A..Z in order (none for an empty key), or why it is no
// key: the failure names the first character that is not a letter.
Outcome<Text> KeyLetters(std::string_view key);

// The key's letters, leaving out whatever is not one: what a cipher uses of
// a key nobody checked, so that every key gives a defined result.
Text LettersOfKey(std::string_view key);

// The letters, each only where it first stands ("KLIKA" gives "KLIA").
Text DistinctLetters(std::string_view letters);

// A substitution alphabet: the distinct letters of `first`, then the rest of
// `alphabet` in its own order (`first` holds only letters of `alphabet`).
Text AlphabetStartingWith(std::string_view first, std::string_view alphabet);

}  // namespace sifry
