// sifry-cli: one cipher command or panel tool of the Šifry workbench, run
// from the command line.
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "cli/cli_input.h"
#include "cli/cli_io.h"
#include "cli/cli_memory.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"

namespace {

int Run(int argc, char** argv) {
    using namespace sifry::cli;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const sifry::Outcome<CommandLine> parsed = ParseArguments(args);
    if (!parsed) {
        WriteAll(2, "sifry-cli: " + parsed.failure().reason + "\n" + UsageText(), nullptr);
        return 2;
    }
    const CommandLine& line = parsed.value();
    switch (line.action) {
        case CliAction::Help:
            return WriteAll(1, HelpText(), nullptr) ? 0 : 1;
        case CliAction::Version:
            return WriteAll(1, VersionText() + "\n", nullptr) ? 0 : 1;
        case CliAction::Refuse:
            WriteAll(2, "sifry-cli: " + line.refusal + "\n", nullptr);
            return 2;
        case CliAction::Run:
            break;
    }
    // Streamed input passes through small blocks; only a whole text held in
    // memory needs room set aside for it.
    const CliOptions& options = line.options;
    PrepareHeap(StreamsRawInput(options) ? 0
                : options.inputFile      ? InputFileSize(*options.inputFile)
                                         : RemainingFileSize(0));
    return RunCli(options);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // The memory is back once the stack has unwound; the message needs none.
        sifry::cli::WriteAll(2, sifry::cli::kOutOfMemoryMessage, nullptr);
        return 1;
    } catch (const std::length_error&) {
        // A text longer than a string can ever hold.
        sifry::cli::WriteAll(2, sifry::cli::kOutOfMemoryMessage, nullptr);
        return 1;
    }
}
