// Runs the built sifry-cli for the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"

namespace sifry::testing {

using ProcessResult = ChildResult;

inline ProcessResult RunCli(const std::vector<std::string>& args, std::string_view input = {}) {
    return RunProcess(SIFRY_CLI_PATH, args, input);
}

// The 44-dash separator line of the letter sets.
inline const std::string kSep(44, '-');

// The message of the Morse decoder as it appears on standard error.
inline const std::string kMorseMessageLine = "Nenalezen odpovídající znak v morseovce.\n";

inline std::size_t CountOccurrences(std::string_view haystack, std::string_view needle) {
    std::size_t count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
         at = haystack.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}

}  // namespace sifry::testing
