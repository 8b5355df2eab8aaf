// Runs one sifry-cli invocation: reads the input panel's text, runs the
// command through the shared front-end layer and writes the result.
#pragma once

#include "cli/cli_options.h"

namespace sifry::cli {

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
