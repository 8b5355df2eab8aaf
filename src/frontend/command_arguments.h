// The count and the check box a command runs with, read from text by one set
// of rules for every front end: sifry-cli's COUNT and --keep-blanks, and a
// web link's "count=N" and "keep-blanks".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ciphers/outcome.h"

namespace sifry::frontend {

// A whole decimal integer in the range of int, with an optional sign, as the
// dialog's field takes it: "-5", "+5" and "007" are counts; "", " 1", "3.5",
// "1e3", "abc" and "2147483648" are not.
std::optional<int> ParseCount(std::string_view text);

// A whole unsigned decimal integer in the range of 64 bits.
std::optional<std::uint64_t> ParseSeed(std::string_view text);

// "count 'TEXT' is not a whole number from -2147483648 to 2147483647"
std::string CountError(std::string_view text);

// What the dialog hands to a command: its count and its check box.
struct CommandArguments {
    int count = 1;
    bool skipBlanks = true;  // "Vypouštět mezerzy a prázdné znaky" ticked
};

// One part of a link or a command line: "count=3" is {"count", "3"},
// "keep-blanks" is {"keep-blanks", none}.
struct ArgumentPart {
    std::string_view name;
    std::optional<std::string_view> value;
};

// Splits "name=value" at its first '='; a part without one has no value.
ArgumentPart SplitArgumentPart(std::string_view part);

// The command's arguments from the parts that set them: "count" takes a
// value ParseCount accepts (1 when the part is left out), "keep-blanks" is a
// flag that takes no value and clears the check box. The first part that
// breaks a rule is the failure; parts with other names are the caller's.
Outcome<CommandArguments> ParseCommandArguments(std::span<const ArgumentPart> parts);

}  // namespace sifry::frontend
