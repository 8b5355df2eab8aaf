// sifry-cli: one cipher command or panel tool of the Šifry workbench, run
// from the command line.
#include <string_view>
#include <vector>

#include "cli/cli_io.h"
#include "cli/cli_memory.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"

int main(int argc, char** argv) {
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
        case CliAction::Run:
            break;
    }
    // Streamed input passes through small blocks; only a whole text held in
    // memory needs room set aside for it.
    PrepareHeap(StreamsRawInput(line.options) ? 0 : RemainingFileSize(0));
    return RunCli(line.options);
}
