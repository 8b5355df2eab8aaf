// Runs one sifry-cli invocation: reads the input panel's text, runs the
// command through the command table and writes the result.
#pragma once

#include <string_view>

#include "cli_options.h"
#include "commands.h"
#include "rich_document.h"

namespace sifry::cli {

// What the command's result is taken as.
enum class OutputForm {
    RawBytes,   // exactly the bytes the command writes, in order
    PanelText,  // the output panel's Text afterwards
};

// Runs a cipher command or a panel tool on the input panel's text.
Text ExecuteCommand(const CliCommand& command, std::string_view inputPanelText, const CommandParams& params,
                    OutputForm form);

// The format a saved panel gets: the panels' font, Courier New at 13 px (10 pt).
CharFormat SavedPanelFormat();

// The one message of the Morse decoder, once per group it cannot decode.
inline constexpr std::string_view kUnmatchedMorseMessage = "Nenalezen odpovídající znak v morseovce.";

struct CliStreams {
    int in = 0;
    int out = 1;
    int err = 2;
};

// Runs the parsed command line; returns the exit status (0, or 1 on an input
// or output error, reported on streams.err).
int RunCli(const CliOptions& options, const CliStreams& streams = {});

}  // namespace sifry::cli
