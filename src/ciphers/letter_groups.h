// Internal: the layout the letter codes share (letter_codes.h). Not part of
// the library's interface.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "ciphers/outcome.h"
#include "ciphers/text.h"

namespace sifry::detail {

// Appends the groups of one word (letters A..Z, at least one), one space
// between groups.
using AppendWordGroups = std::function<void(std::string_view letters, Text& out)>;

// The folded text word by word: words (what stands between spaces and tabs,
// with everything but A..Z left out, and left out when nothing remains)
// joined by " / ", each line end written as CR LF.
Text EncodeWords(std::string_view folded, const AppendWordGroups& appendWord);

struct GroupReading {
    std::string_view marks;       // the characters a group is written with
    std::string_view wordBreaks;  // the characters that end a word
    // Appends the letters of one group (a run of marks), or tells what is
    // wrong, with its offset within the group.
    std::function<std::optional<Failure>(std::string_view group, Text& letters)> readGroup;
};

// The words of a text written by EncodeWords, or in the forms people write:
// groups separated by spaces, tabs, commas, semicolons, hyphens, dots (where
// a dot is no mark) or "|"; a word break (any number of them) between words;
// line ends as line ends. The letters of one word come out together, words
// with one space between them, every line end as CR LF. Any other character
// is an error at its offset.
Outcome<Text> DecodeWords(std::string_view text, const GroupReading& reading);

}  // namespace sifry::detail
