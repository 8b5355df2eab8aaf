// The command line of sifry-cli: what it asks for, parsed without side effects.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "ciphers/outcome.h"
#include "ciphers/text.h"
#include "frontend/panel_command.h"

namespace sifry::cli {

// "solve": the solver's readings instead of one command's result.
struct SolverRun {};

// The command to run: a cipher, a decoder or a panel tool into the output
// panel, or the solver.
using CliCommand = std::variant<frontend::PanelCommand, SolverRun>;

// How many candidates "solve" prints without --top.
inline constexpr int kDefaultTop = 10;

struct CliOptions {
    CliCommand command;
    int count = 1;                          // the dialog's count; only commands with a dialog take one
    bool raw = false;                       // code-page-1250 bytes in and out instead of UTF-8
    bool skipBlanks = true;                 // the dialog's check box; --keep-blanks clears it
    std::optional<std::uint64_t> seed;      // random letters of `pad`; none: from the clock
    std::optional<std::string> key;         // --key WORD as typed (UTF-8)
    Text codePageKey;                       // the key in code page 1250, checked for the command
    std::optional<std::string> inputFile;   // read as the window opens a file
    std::optional<std::string> outputFile;  // written as the window saves a panel
    std::optional<int> top;                 // solve: how many candidates to list
    bool best = false;                      // solve: only the best candidate's text
    // --handout FILE: the output panel as a printable handout (.pdf, .svg or
    // .png) instead of text; the sheet's choices come with it.
    std::optional<std::string> handoutFile;
    std::optional<std::string> title;  // --title; none: the command's caption
    std::string instructions;          // --instructions
    bool answerKey = false;            // --answer-key: the input text on a page of its own
    int copies = 1;                    // --copies 1, 2 or 4 per page
    bool letterPaper = false;          // --paper letter instead of a4
    bool fiveLetterGroups = false;     // --groups
};

// Refuse: the command line asks for what cannot be done (a cipher without a
// way back); `refusal` says why.
enum class CliAction { Run, Help, Version, Refuse };

struct CommandLine {
    CliAction action = CliAction::Run;
    CliOptions options;
    std::string refusal;
};

// Parses the arguments after the program name; a usage error is a failure
// whose reason says what was wrong, in one line. --help and --version win
// over everything else on the line, wherever they stand.
Outcome<CommandLine> ParseArguments(std::span<const std::string_view> args);

// The full --help text (UTF-8), listing every command and option.
std::string HelpText();
// The short reminder printed after a usage error.
std::string UsageText();
// "sifry-cli 1.3.0"
std::string VersionText();

}  // namespace sifry::cli
