/*
 * Turns the arguments into a CommandLine and writes the version, usage and help texts. The table
 * kOptions drives both the parsing and the help's option list. Parser walks the arguments once,
 * applying options as it meets them and setting the rest aside, because options may stand before
 * or after the command. It then reads the command and checks the options against it. A usage error
 * comes back as a Failure, while a cipher with no way back gives the action Refuse and its reason.
 */
#include "cli/cli_options.h"

#include <vector>

#include "ciphers/commands.h"
#include "ciphers/text.h"
#include "frontend/command_arguments.h"
#include "frontend/panel_text.h"
#include "handout/handout_file.h"

#ifndef SIFRY_VERSION
#define SIFRY_VERSION "unknown"
#endif

namespace sifry::cli {

namespace {

using frontend::CipherRun;
using frontend::DecoderRun;
using frontend::PanelToolRun;

// Parser::Apply has a case for each of these and no default, so a new value needs a case there as
// well as a row in kOptions.
enum class OptionId {
    Raw,
    KeepBlanks,
    Seed,
    Key,
    Input,
    Output,
    Top,
    Best,
    Handout,
    Title,
    Instructions,
    AnswerKey,
    Copies,
    Paper,
    Groups,
    Help,
    Version
};

// The commands an option concerns, named in its description where it says "{}".
using CommandTest = bool (*)(const CipherCommand& command);

// One row serves the parser and the help alike. valueName is printed after the option's name, and
// whether it is empty decides if Parse takes a value. Description fills a "{}" in the text only
// where concerns is set.
struct OptionInfo {
    OptionId id;
    std::string_view longName;   // without the leading "--"
    char shortName;              // 0: none
    std::string_view valueName;  // empty: a flag
    std::string_view description;
    CommandTest concerns = nullptr;
};

constexpr OptionInfo kOptions[] = {
    {OptionId::Raw, "raw", 0, "",
     "Code-page-1250 bytes in and out: standard input is the\n"
     "input panel's text up to its first NUL byte; standard\n"
     "output is exactly the bytes the command writes (each\n"
     "Lines.Add as its line and CR LF). With --input it governs\n"
     "only the output, with --output only the input."},
    {OptionId::KeepBlanks, "keep-blanks", 0, "",
     "Clear the dialog's check box \"Vypouštět mezerzy a\n"
     "prázdné znaky\" ({}); without it the\n"
     "box is ticked.",
     [](const CipherCommand& command) { return command.dialog && command.dialog->checkBoxShown; }},
    {OptionId::Seed, "seed", 0, "S",
     "Seed the random letters of {} (0 to 2^64-1); without\n"
     "it they come from the clock.",
     [](const CipherCommand& command) { return command.randomLetters; }},
    {OptionId::Key, "key", 0, "WORD",
     "The key word of {}, as the dialog's\n"
     "\"Klíč:\" takes it: letters, Czech ones read as their plain\n"
     "capitals, blanks left out. vigenere and key-alphabet need\n"
     "one.",
     [](const CipherCommand& command) { return command.keyWord != KeyWord::None; }},
    {OptionId::Input, "input", 'i', "FILE",
     "Read the input as the window's \"Otevřít\" does: RTF,\n"
     "else UTF-8, else code page 1250. Standard input is not\n"
     "read."},
    {OptionId::Output, "output", 'o', "FILE",
     "Write the output panel as the window's \"Uložit\" does:\n"
     "an RTF document, replaced atomically. Nothing goes to\n"
     "standard output."},
    {OptionId::Top, "top", 0, "N",
     "solve: list the N best candidates (N from 1), 10\n"
     "without it."},
    {OptionId::Best, "best", 0, "",
     "solve: write only the best candidate's decoded text,\n"
     "and \"recipe: \" with its recipe as the first line of\n"
     "standard error."},
    {OptionId::Handout, "handout", 0, "FILE",
     "Write a printable handout of the output instead of the\n"
     "text: PDF, SVG or PNG by FILE's ending (.pdf, .svg,\n"
     ".png; PNG one file per page), replaced atomically.\n"
     "Nothing goes to standard output."},
    {OptionId::Title, "title", 0, "TEXT", "handout: its title; without it the command's caption."},
    {OptionId::Instructions, "instructions", 0, "TEXT", "handout: a line of instructions under the title."},
    {OptionId::AnswerKey, "answer-key", 0, "",
     "handout: the answer key, the input text, on a page of\n"
     "its own after the handout."},
    {OptionId::Copies, "copies", 0, "N", "handout: 1, 2 or 4 copies per page, with cut lines."},
    {OptionId::Paper, "paper", 0, "SIZE", "handout: a4 (without it) or letter."},
    {OptionId::Groups, "groups", 0, "", "handout: running text in groups of five letters."},
    {OptionId::Help, "help", 'h', "", "Show this help and exit."},
    {OptionId::Version, "version", 0, "", "Show the version and exit."},
};

// Matches the whole name, so a shortened one such as "out" is not found. The pointer leads into
// the constant table and stays valid for the whole run.
const OptionInfo* FindLongOption(std::string_view name) {
    for (const OptionInfo& info : kOptions) {
        if (info.longName == name) return &info;
    }
    return nullptr;
}

const OptionInfo* FindShortOption(char name) {
    for (const OptionInfo& info : kOptions) {
        if (info.shortName != 0 && info.shortName == name) return &info;
    }
    return nullptr;
}

// "-5" and "+5" are counts, not options.
bool LooksLikeOption(std::string_view arg) {
    // A lone "-" and an empty argument are positional. "--" does pass as an option, and Parse
    // deals with it before it looks up a name.
    if (arg.size() < 2 || arg[0] != '-') return false;
    return !IsDigit(static_cast<unsigned char>(arg[1]));
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The option's description with the names of the commands it concerns in
// place of its "{}".
std::string Description(const OptionInfo& info) {
    // A copy, since the marker is replaced in it. Names come in table order: two matching commands
    // "one" and "two" turn "of {}" into "of one, two".
    std::string description(info.description);
    if (info.concerns == nullptr) return description;
    std::string names;
    for (const CipherCommand& command : CipherCommands()) {
        if (!info.concerns(command)) continue;
        if (!names.empty()) names += ", ";
        names += command.cliName;
    }
    if (const std::size_t at = description.find("{}"); at != std::string::npos) description.replace(at, 2, names);
    return description;
}

// Holds the state of a single parse. Finish moves line_ out, so an object serves for one Parse
// only; ParseArguments makes a new one for each call.
class Parser {
public:
    Outcome<CommandLine> Parse(std::span<const std::string_view> args) {
        std::vector<std::string_view> positional;
        bool optionsEnded = false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string_view arg = args[i];
            if (optionsEnded || !LooksLikeOption(arg)) {
                positional.push_back(arg);
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            const OptionInfo* info = nullptr;
            std::optional<std::string_view> inlineValue;
            if (arg.starts_with("--")) {
                std::string_view name = arg.substr(2);
                // Split at the first equals sign, so --title=a=b gives the name title and the
                // value a=b. "--title=" gives an empty value, which still counts as given.
                if (std::size_t eq = name.find('='); eq != std::string_view::npos) {
                    inlineValue = name.substr(eq + 1);
                    name = name.substr(0, eq);
                }
                info = FindLongOption(name);
            } else if (arg.size() == 2) {
                // A short option stands alone: -oFILE, or two letters in one argument, is longer
                // than two characters, leaves info null and is reported as unknown.
                info = FindShortOption(arg[1]);
            }
            if (info == nullptr) {
                Fail("unknown option " + Quoted(arg));
                // Scanning goes on after an error so that a later --help or --version is still
                // seen.
                continue;
            }
            std::string_view value;
            if (!info->valueName.empty()) {
                if (inlineValue) {
                    value = *inlineValue;
                } else if (i + 1 < args.size()) {
                    // The next argument is the value whatever it looks like: after --title, --raw
                    // is a title. Advancing i keeps it from being read again as an option or a
                    // command.
                    value = args[++i];
                } else {
                    Fail("option " + Quoted(arg) + " needs a value");
                    continue;
                }
            } else if (inlineValue) {
                Fail("option --" + std::string(info->longName) + " takes no value");
                continue;
            }
            Apply(*info, value);
        }
        // Help and version come before any error is looked at, so --help works beside an unknown
        // option or with no command.
        if (wantHelp_) return Finish(CliAction::Help);
        if (wantVersion_) return Finish(CliAction::Version);
        // The order matters: ApplyPositional stores the command that CheckKeyOption and
        // CheckSolveOptions look at. Each step is skipped once an error stands, so none of them
        // works on a command that was not found.
        if (error_.empty()) ApplyPositional(positional);
        if (error_.empty()) CheckKeyOption();
        if (error_.empty()) CheckSolveOptions();
        if (error_.empty()) CheckHandoutOptions();
        if (!error_.empty()) return Failure{std::move(error_), std::nullopt};
        // A refusal counts only after the other checks have passed, so a usage error on the same
        // line is reported first.
        if (!line_.refusal.empty()) return Finish(CliAction::Refuse);
        return Finish(CliAction::Run);
    }

private:
    // Keeps the first problem: the one the user is told about.
    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    Outcome<CommandLine> Finish(CliAction action) {
        line_.action = action;
        return std::move(line_);
    }

    // Of a repeated option with a value, the last one stands. A bad value calls Fail and the parse
    // carries on; Parse reports it at the end unless help or version was asked for.
    void Apply(const OptionInfo& info, std::string_view value) {
        CliOptions& options = line_.options;
        switch (info.id) {
            case OptionId::Raw:
                options.raw = true;
                break;
            case OptionId::KeepBlanks:
                options.skipBlanks = false;
                break;
            case OptionId::Seed:
                if (auto seed = frontend::ParseSeed(value)) {
                    options.seed = *seed;
                } else {
                    Fail("seed " + Quoted(value) + " is not a whole number from 0 to 18446744073709551615");
                }
                break;
            case OptionId::Key:
                options.key = std::string(value);
                break;
            case OptionId::Input:
                if (value.empty()) Fail("option --input needs a file name");
                options.inputFile = std::string(value);
                break;
            case OptionId::Output:
                if (value.empty()) Fail("option --output needs a file name");
                options.outputFile = std::string(value);
                break;
            case OptionId::Top:
                // ParseCount also reads the ciphers' counts, which may be negative, so the lower
                // limit is tested here.
                if (auto top = frontend::ParseCount(value); top && *top >= 1) {
                    options.top = *top;
                } else {
                    Fail("--top " + Quoted(value) + " is not a whole number from 1 to 2147483647");
                }
                break;
            case OptionId::Best:
                options.best = true;
                break;
            case OptionId::Handout:
                if (!handout::FormatOfPath(value))
                    Fail("--handout " + Quoted(value) + ": the file name must end in .pdf, .svg or .png");
                options.handoutFile = std::string(value);
                break;
            case OptionId::Title:
                options.title = std::string(value);
                // Only noted here, since --handout may still follow; CheckHandoutOptions decides
                // once the options are all read.
                handoutOnly_ = "--title";
                break;
            case OptionId::Instructions:
                options.instructions = std::string(value);
                handoutOnly_ = "--instructions";
                break;
            case OptionId::AnswerKey:
                options.answerKey = true;
                handoutOnly_ = "--answer-key";
                break;
            case OptionId::Copies:
                // Whole strings are compared, so an accepted value is one digit and subtracting
                // '0' gives the number: '4' becomes 4, while 04 is refused.
                if (value == "1" || value == "2" || value == "4")
                    options.copies = value[0] - '0';
                else
                    Fail("--copies " + Quoted(value) + " is not 1, 2 or 4");
                handoutOnly_ = "--copies";
                break;
            case OptionId::Paper:
                if (value == "a4" || value == "letter")
                    options.letterPaper = value == "letter";
                else
                    Fail("--paper " + Quoted(value) + " is not a4 or letter");
                handoutOnly_ = "--paper";
                break;
            case OptionId::Groups:
                options.fiveLetterGroups = true;
                handoutOnly_ = "--groups";
                break;
            case OptionId::Help:
                // Of --help and --version the first one given wins: once --version is seen this
                // stays false, and the other case mirrors it. The two flags are never both true.
                wantHelp_ = !wantVersion_;
                break;
            case OptionId::Version:
                wantVersion_ = !wantHelp_;
                break;
        }
    }

    void ApplyPositional(const std::vector<std::string_view>& positional) {
        if (positional.empty()) {
            Fail("no command given");
            return;
        }
        std::string_view name = positional[0];
        // solve and decode are matched before FindPanelCommand is asked, so a table command of
        // either name could not be reached.
        if (name == "solve") {
            line_.options.command = SolverRun{};
            if (positional.size() > 1) Fail("command 'solve' takes no argument");
            return;
        }
        if (name == "decode") {
            ApplyDecode(positional);
            return;
        }
        const std::optional<frontend::PanelCommand> command = frontend::FindPanelCommand(name);
        if (!command) {
            Fail("unknown command " + Quoted(name));
            return;
        }
        line_.options.command = *command;
        // cipher is null when the command is not a cipher run. The null test in the next call then
        // keeps its row from being read, and the command takes no count.
        const auto* cipher = std::get_if<CipherRun>(&*command);
        TakeCount(positional, 1, cipher != nullptr && cipher->row->dialog.has_value(), Quoted(name));
    }

    // "decode NAME [COUNT]": NAME is a cipher's command name; COUNT where the
    // decoder asks the cipher's dialog.
    void ApplyDecode(const std::vector<std::string_view>& positional) {
        if (positional.size() < 2) {
            Fail("command 'decode' needs the name of a cipher");
            return;
        }
        const std::string_view name = positional[1];
        const CipherCommand* row = FindCommandByCliName(name);
        if (row == nullptr) {
            Fail("unknown cipher " + Quoted(name));
            return;
        }
        line_.options.command = frontend::PanelCommand(DecoderRun{row});
        // A refusal is not a Fail: the reason is stored in line_ and Parse ends in Refuse.
        // Arguments after the name are not looked at, so a surplus count does not hide the reason.
        // The command is stored first because CheckKeyOption still reads its row.
        if (std::optional<std::string> refusal = frontend::DecodeRefusal(*row)) {
            line_.refusal = std::move(*refusal);
            return;
        }
        TakeCount(positional, 2, DecoderDialog(*row).has_value(), Quoted("decode " + std::string(name)));
    }

    // The count at positional[at] where the command takes one; nothing else
    // may follow.
    void TakeCount(const std::vector<std::string_view>& positional, std::size_t at, bool takesCount,
                   const std::string& quotedName) {
        // The index of the first argument that has no place. For "NAME 3 x" where a count is
        // taken, at is 1, the count becomes 3, next becomes 2, and x is unexpected. Where none is
        // taken next stays 1, and the 3 itself brings the message "takes no count".
        std::size_t next = at;
        if (takesCount) {
            if (positional.size() <= at) {
                Fail("command " + quotedName + " needs a count");
                return;
            }
            auto count = frontend::ParseCount(positional[at]);
            if (!count) {
                Fail(frontend::CountError(positional[at]));
                return;
            }
            line_.options.count = *count;
            next = at + 1;
        }
        if (positional.size() > next) {
            Fail(takesCount ? "unexpected argument " + Quoted(positional[next])
                            : "command " + quotedName + " takes no count");
        }
    }

    // --key where the command takes a key word, and one that does for it.
    void CheckKeyOption() {
        CliOptions& options = line_.options;
        // Stays null for solve and for the panel tools, which have only a name here; a null row
        // later means that no key is taken.
        const CipherCommand* row = nullptr;
        std::string name = "solve";
        if (const auto* command = std::get_if<frontend::PanelCommand>(&options.command)) {
            if (const auto* cipher = std::get_if<CipherRun>(command)) {
                row = cipher->row;
                name = row->cliName;
            } else if (const auto* decoder = std::get_if<DecoderRun>(command)) {
                row = decoder->row;
                name = "decode " + std::string(row->cliName);
            } else {
                // std::get throws on any alternative but PanelToolRun, so a new kind of
                // PanelCommand needs its own branch above.
                name = std::get<PanelToolRun>(*command).tool->cliName;
            }
        }
        const bool takesKey = row != nullptr && row->keyWord != KeyWord::None;
        // An empty --key counts as given and goes on to the checks below. Without the option only
        // a required key is an error, and not for a refused decoder, whose refusal is reported
        // instead.
        if (!options.key) {
            if (takesKey && row->keyWord == KeyWord::Required && line_.refusal.empty())
                Fail("command " + Quoted(name) + " needs a key: --key WORD");
            return;
        }
        if (!takesKey) {
            Fail("command " + Quoted(name) + " takes no key");
            return;
        }
        // The key is converted from UTF-8 before CheckKey sees it. If the conversion fails,
        // CheckKey is not called and the conversion's own reason goes into the same message.
        const Outcome<Text> key = frontend::Utf8ToPanelText(*options.key);
        CommandParams params;
        if (key) params.key = key.value();
        const Status checked = key ? CheckKey(*row, params) : Status(key.failure());
        if (!checked) {
            Fail("--key " + Quoted(*options.key) + ": " + checked.failure().reason);
            return;
        }
        options.codePageKey = params.key;
    }

    void CheckSolveOptions() {
        const CliOptions& options = line_.options;
        // A bad --top has already failed in Apply and does not come this far. With both options on
        // another command the message names --top; their clash is reported only for solve.
        if ((options.top || options.best) && !std::holds_alternative<SolverRun>(options.command)) {
            Fail(std::string("option --") + (options.top ? "top" : "best") + " belongs to the command 'solve'");
        } else if (options.top && options.best) {
            Fail("options --top and --best do not go together");
        }
    }

    void CheckHandoutOptions() {
        const CliOptions& options = line_.options;
        // handoutOnly_ holds the last such option, so --title X --copies 2 without --handout
        // brings a message about --copies.
        if (!options.handoutFile && !handoutOnly_.empty()) {
            Fail("option " + handoutOnly_ + " belongs to --handout");
        } else if (options.handoutFile && options.outputFile) {
            Fail("options --handout and --output do not go together");
        }
    }

    CommandLine line_;
    std::string error_;        // the first usage error
    std::string handoutOnly_;  // the last option given that only a handout takes
    bool wantHelp_ = false;
    bool wantVersion_ = false;
};

}  // namespace

Outcome<CommandLine> ParseArguments(std::span<const std::string_view> args) { return Parser().Parse(args); }

std::string VersionText() { return std::string("sifry-cli ") + SIFRY_VERSION; }

std::string UsageText() {
    return "Usage: sifry-cli [--raw] [--keep-blanks] [--seed S] [--key WORD] [-i FILE] [-o FILE] COMMAND [COUNT]\n"
           "       sifry-cli [OPTIONS] --handout FILE [--title TEXT] [--answer-key] [--copies N] COMMAND [COUNT]\n"
           "       sifry-cli [OPTIONS] decode NAME [COUNT]\n"
           "       sifry-cli [OPTIONS] solve [--top N | --best]\n"
           "Try 'sifry-cli --help' for the list of commands.\n";
}

std::string HelpText() {
    // Entries start two blanks in, so captions begin after 24 characters; the dialog and key lines
    // beneath them are indented by 26 (2 + 22 + 2).
    constexpr std::size_t kNameWidth = 22;
    auto padded = [](std::string text, std::size_t width) {
        // Text that fills the width or passes it gets two blanks, so it never touches the next
        // column: "--instructions TEXT" with four blanks before it is 23 long and grows to 25.
        // Lengths count bytes, not letters.
        if (text.size() < width)
            text.append(width - text.size(), ' ');
        else
            text += "  ";
        return text;
    };

    std::string help;
    help += "Usage: sifry-cli [OPTIONS] COMMAND [COUNT]\n\n";
    help +=
        "Runs one command of the Šifry workbench. The input panel's text comes from\n"
        "standard input as UTF-8 (line ends become CR LF, as in the panel); the output\n"
        "panel's text goes to standard output as UTF-8 with LF line ends. A character\n"
        "that code page 1250 lacks is an error that names its line and column.\n\n";
    help +=
        "Cipher commands (menu \"Šifry\"); COUNT is the dialog's number, any whole\n"
        "number from -2147483648 to 2147483647:\n";
    for (const CipherCommand& command : CipherCommands()) {
        std::string name = command.cliName;
        if (command.dialog) name += " COUNT";
        help += "  " + padded(name, kNameWidth) + command.caption;
        help += "\n";
        if (command.dialog) help += std::string(2 + kNameWidth + 2, ' ') + "dialog: " + command.dialog->label + "\n";
        if (command.keyWord != KeyWord::None) {
            help += std::string(2 + kNameWidth + 2, ' ') + "key: --key WORD";
            help += command.keyWord == KeyWord::Optional ? " (may be left out)\n" : "\n";
        }
    }
    help += "\nPanel tools (the button's hint in quotes):\n";
    for (const PanelToolInfo& tool : PanelTools()) {
        help += "  " + padded(tool.cliName, kNameWidth) + tool.description + "  \"" + tool.hint + "\"\n";
    }
    help += "\nDecoders (menu \"" + std::string(kDecodeMenuCaption) +
            "\"): the way back of a cipher, on the text it wrote;\n"
            "COUNT is the count the cipher was given. What the cipher's filters dropped or\n"
            "folded stays so.\n";
    // Collected during the same walk and printed after the decoders, so each cipher ends up in
    // exactly one of the two lists.
    std::string refusals;
    for (const CipherCommand& command : CipherCommands()) {
        if (const std::optional<std::string> refusal = frontend::DecodeRefusal(command)) {
            refusals += "    decode " + std::string(command.cliName) + ": " + *refusal + "\n";
            continue;
        }
        std::string name = "decode " + std::string(command.cliName);
        if (DecoderDialog(command)) name += " COUNT";
        // Reached only by a row that DecodeRefusal has no reason against; such a row must have a
        // decodeCaption to print.
        help += "  " + padded(name, kNameWidth) + command.decodeCaption + "\n";
    }
    help += "A text that does not fit the cipher is an error naming its line and column.\n";
    help += "These have no way back (exit status 2, with the reason):\n" + refusals;
    help += "\nThe solver (\"" + std::string(kSolveCaption) +
            "\", the last item of that menu) tries every decoder with\n"
            "every count that makes sense, and chains of two, and ranks what they give by\n"
            "how Czech it reads:\n";
    const std::string more(2 + kNameWidth + 2, ' ');
    help += "  " + padded("solve", kNameWidth) + kSolveCaption + "\n";
    help += more + "one line per candidate: score, tab, recipe, tab,\n";
    help += more + "the first 60 characters (--top N; 10 without it)\n";
    help += more + "--best: the best one's text; its recipe on stderr\n";
    help += "\nOptions:\n";
    for (const OptionInfo& info : kOptions) {
        // The four blanks take the place of "-i, ", so the long names line up with or without a
        // short one.
        std::string name = info.shortName ? std::string("-") + info.shortName + ", " : "    ";
        name += "--" + std::string(info.longName);
        if (!info.valueName.empty()) name += " " + std::string(info.valueName);
        const std::string description = Description(info);
        std::string indent(2 + kNameWidth, ' ');
        std::string line = "  " + padded(name, kNameWidth);
        // Continuation lines of a description line up under its first line.
        std::size_t start = 0;
        // Equality is let in so that an empty description still prints the option's name once. For
        // "ab\ncd", size 5, the first turn prints "ab" and sets start to 3; the second finds no
        // newline, takes 5 as the end and sets start to 6, which stops the loop.
        while (start <= description.size()) {
            std::size_t end = description.find('\n', start);
            if (end == std::string_view::npos) end = description.size();
            help += (start == 0 ? line : indent) + description.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    // Adds a paragraph for each command that reports unmatched groups, and nothing when the table
    // has none.
    for (const CipherCommand& command : CipherCommands()) {
        if (!command.reportsUnmatched) continue;
        help += "\nThe command \"" + std::string(command.cliName) + "\" writes \"" +
                std::string(kMorseUnmatchedMessage) +
                "\" to\n"
                "standard error for each group it cannot decode, and still succeeds.\n";
    }
    help += "\nExit status: 0 success, 1 an input or output error, 2 a usage error.\n";
    help += "A text that does not decode is 1 too; a cipher with no way back is 2.\n";
    return help;
}

}  // namespace sifry::cli
