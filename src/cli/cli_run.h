// Runs one sifry-cli invocation: reads the input panel's text, runs the
// command through the command table and writes the result.
#pragma once

#include <string>
#include <string_view>

#include "ciphers/commands.h"
#include "ciphers/panel_model.h"
#include "cli/cli_options.h"
#include "richtext/rich_document.h"

namespace sifry::cli {

// The bytes a cipher command or panel tool writes into the output panel, in
// order: each append as it is, each Lines.Add(s) as s and CR LF, each
// Lines[i] := s as s.
Text CommandBytes(const CliCommand& command, std::string_view inputPanelText, const CommandParams& params);

// Runs a cipher command or panel tool on the input panel's text into the
// output panel, as the window does. The input is taken so that it is freed
// before the output panel fills.
void RunIntoPanel(const CliCommand& command, Text inputPanelText, const CommandParams& params, PanelModel& outputPanel);

// The format a saved panel gets: the panels' font, Courier New at 13 px (10 pt).
CharFormat SavedPanelFormat();

// Why a text does not decode: "line 2, column 5: reason" where the failure
// names a place in the input panel's text, else just the reason.
std::string DecodeError(std::string_view inputPanelText, const Failure& failure);

struct CliStreams {
    int in = 0;
    int out = 1;
    int err = 2;
};

// Whether the run streams its input (raw standard input, or the file named
// with -i) through the command block by block instead of holding the text
// whole.
bool StreamsRawInput(const CliOptions& options);

// Runs the parsed command line; returns the exit status (0, or 1 on an input
// or output error, reported on streams.err).
int RunCli(const CliOptions& options, const CliStreams& streams = {});

}  // namespace sifry::cli
