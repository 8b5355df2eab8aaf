// Runs the built sifry-cli for the tests.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/cli_options.h"
#include "support/child_process.h"

namespace sifry::testing {

using ProcessResult = ChildResult;

inline ProcessResult RunCli(const std::vector<std::string>& args, std::string_view input = {}) {
    return RunProcess(SIFRY_CLI_PATH, args, input);
}

// The parsed command as one kind of run (frontend::CipherRun, DecoderRun or
// PanelToolRun); null when it is another kind or the solver.
template <typename Run>
const Run* CommandAs(const cli::CliCommand& command) {
    const auto* panelCommand = std::get_if<frontend::PanelCommand>(&command);
    return panelCommand != nullptr ? std::get_if<Run>(panelCommand) : nullptr;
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
