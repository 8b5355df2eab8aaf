// Argument parsing without starting a process.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli_test_support.h"

using namespace sifry::cli;
using sifry::frontend::CipherRun;
using sifry::frontend::PanelToolRun;
using sifry::testing::CommandAs;

namespace {

// Feeds argument lists to ParseArguments and checks what comes back: a CommandLine holding an
// action and its options, or a failure holding the reason. Parse takes a vector so that tests can
// write their arguments as a braced list. ActionOf and ErrorOf reduce a result to the one part a
// test compares, and both test the result before reaching into it. Tests that read the options
// assert success first, since value() is meaningful only then, and most look at the action too.
sifry::Outcome<CommandLine> Parse(std::vector<std::string_view> args) { return ParseArguments(args); }

// What a line asks for; none for a usage error.
std::optional<CliAction> ActionOf(std::vector<std::string_view> args) {
    const auto result = Parse(std::move(args));
    // Every usage error becomes nullopt here, whatever its reason; use ErrorOf where the reason
    // matters.
    if (!result) return std::nullopt;
    return result.value().action;
}

// The usage error's reason; empty when the line parsed.
std::string ErrorOf(const sifry::Outcome<CommandLine>& result) { return result ? "" : result.failure().reason; }

TEST(CliOptions, FullLineInAnyOrder) {
    // "-5" starts with a dash but must be taken as the count, not as an unknown option. The seed
    // is the largest unsigned 64-bit value, which a signed type could not hold.
    auto result = Parse(
        {"--raw", "pad", "--keep-blanks", "-5", "--seed", "18446744073709551615", "-i", "in.rtf", "--output=out.rtf"});
    ASSERT_TRUE(result) << ErrorOf(result);
    ASSERT_EQ(result.value().action, CliAction::Run);
    const CliOptions& o = result.value().options;
    // CommandAs yields null when the command is of another kind, so this check has to precede the
    // dereference below.
    ASSERT_NE(CommandAs<CipherRun>(o.command), nullptr);
    // The string_view makes this a comparison of text rather than of pointers.
    EXPECT_EQ(std::string_view(CommandAs<CipherRun>(o.command)->row->cliName), "pad");
    EXPECT_EQ(o.count, -5);
    EXPECT_TRUE(o.raw);
    // The option and the field have opposite senses: --keep-blanks turns skipBlanks off, and it is
    // on by default.
    EXPECT_FALSE(o.skipBlanks);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.inputFile, "in.rtf");
    EXPECT_EQ(o.outputFile, "out.rtf");
}

TEST(CliOptions, Defaults) {
    auto result = Parse({"morse"});
    ASSERT_TRUE(result) << ErrorOf(result);
    ASSERT_EQ(result.value().action, CliAction::Run);
    const CliOptions& o = result.value().options;
    EXPECT_FALSE(o.raw);
    EXPECT_TRUE(o.skipBlanks);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.inputFile);
    EXPECT_FALSE(o.outputFile);
}

TEST(CliOptions, EveryCommandAndToolByItsName) {
    // The loop must bind by reference, because the parsed row is compared by address with the
    // table's own entry; a copy would never match.
    for (const auto& command : sifry::CipherCommands()) {
        std::vector<std::string_view> args{command.cliName};
        // A command with a dialog is one that requires a count, and without it the line would be a
        // usage error.
        if (command.dialog) args.push_back("7");
        // Commands whose key is optional get one too, so this loop does not show which ones can do
        // without; the key tests below cover that.
        if (command.keyWord != sifry::KeyWord::None) {
            args.push_back("--key");
            args.push_back("klic");
        }
        auto result = Parse(args);
        ASSERT_TRUE(result) << command.cliName << ": " << ErrorOf(result);
        ASSERT_EQ(result.value().action, CliAction::Run) << command.cliName;
        const CliOptions& o = result.value().options;
        ASSERT_NE(CommandAs<CipherRun>(o.command), nullptr) << command.cliName;
        EXPECT_EQ(CommandAs<CipherRun>(o.command)->row, &command);
        if (command.dialog) {
            EXPECT_EQ(o.count, 7);
        }
    }
    // Panel tools take neither a count nor a key, so the name alone is a full line.
    for (const auto& tool : sifry::PanelTools()) {
        auto result = Parse({tool.cliName});
        ASSERT_TRUE(result) << tool.cliName << ": " << ErrorOf(result);
        ASSERT_EQ(result.value().action, CliAction::Run) << tool.cliName;
        const auto* run = CommandAs<PanelToolRun>(result.value().options.command);
        ASSERT_NE(run, nullptr) << tool.cliName;
        EXPECT_EQ(run->tool, &tool);
    }
}

TEST(CliOptions, UsageErrorsNameTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // The count cases lie around the 32-bit signed range: 2147483648 is one above the maximum. The
    // last key cases show two separate checks: ä has a code page 1250 form but is refused as not a
    // letter for keys, while ☺ already fails the conversion and so gets the message with line and
    // column.
    const std::vector<Case> cases = {
        {{}, "no command given"},
        {{"rot13"}, "unknown command 'rot13'"},
        {{"shift"}, "command 'shift' needs a count"},
        {{"sets", "two"}, "count 'two' is not a whole number from -2147483648 to 2147483647"},
        {{"sets", "2147483648"}, "count '2147483648' is not a whole number from -2147483648 to 2147483647"},
        {{"sets", "1.5"}, "count '1.5' is not a whole number from -2147483648 to 2147483647"},
        {{"sets", ""}, "count '' is not a whole number from -2147483648 to 2147483647"},
        {{"sets", "+-1"}, "count '+-1' is not a whole number from -2147483648 to 2147483647"},
        {{"skip", "1", "2"}, "unexpected argument '2'"},
        {{"spiral", "3"}, "command 'spiral' takes no count"},
        {{"--frob", "spiral"}, "unknown option '--frob'"},
        {{"spiral", "-q"}, "unknown option '-q'"},
        {{"spiral", "--raw=1"}, "option --raw takes no value"},
        {{"spiral", "-o"}, "option '-o' needs a value"},
        {{"spiral", "--output="}, "option --output needs a file name"},
        {{"pad", "1", "--seed", "0x10"}, "seed '0x10' is not a whole number from 0 to 18446744073709551615"},
        {{"vigenere"}, "command 'vigenere' needs a key: --key WORD"},
        {{"decode", "key-alphabet"}, "command 'decode key-alphabet' needs a key: --key WORD"},
        {{"--key", " ", "vigenere"}, "--key ' ': Tato šifra potřebuje klíč: zadejte slovo z písmen."},
        {{"--key", "abc1", "vigenere"},
         "--key 'abc1': Klíč smí obsahovat jen písmena: „1“ na 4. místě klíče mezi ně nepatří."},
        {{"--key", "ä", "vigenere"},
         "--key 'ä': Klíč smí obsahovat jen písmena: „ä“ na 1. místě klíče mezi ně nepatří."},
        {{"--key", "☺", "vigenere"}, "--key '☺': line 1, column 1: character U+263A has no code-page-1250 form"},
        {{"--key", "abc", "shift", "3"}, "command 'shift' takes no key"},
        {{"--key", "abc", "decode", "mirror"}, "command 'decode mirror' takes no key"},
        {{"--key", "abc", "solve"}, "command 'solve' takes no key"},
        {{"--key", "abc", "upper"}, "command 'upper' takes no key"},
    };
    for (const Case& c : cases) {
        auto result = Parse(c.args);
        EXPECT_FALSE(result) << c.error;
        // The whole message is compared, so a change of wording in the parser has to be repeated
        // in the table. A line that parsed by mistake gives an empty string here, and the loop
        // goes on to the remaining cases.
        EXPECT_EQ(ErrorOf(result), c.error);
    }
}

// The key as typed, in code page 1250 for the command; an optional key may
// be left out or empty, and a long one is no problem.
TEST(CliOptions, KeyWordsForTheCommandsThatTakeThem) {
    struct Case {
        std::vector<std::string_view> args;
        std::string codePageKey;
    };
    // The cases hold only a view of this string, so it must be declared before them and outlive
    // them.
    const std::string longKey(10000, 'k');
    // The expected bytes are code page 1250, for example Ž as 8E, ť as 9D and ů as F9. The space
    // inside the first key is kept, although a key of nothing but a space is refused. For polybius
    // a key left out and an empty one give the same empty string.
    const std::vector<Case> cases = {
        {{"--key", "Žluťoučký kůň", "vigenere"}, "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"},
        {{"decode", "key-alphabet", "--key=klic"}, "klic"},
        {{"polybius"}, ""},
        {{"--key", "", "polybius"}, ""},
        {{"--key", longKey, "vigenere"}, longKey},
    };
    for (const Case& c : cases) {
        const auto result = Parse(c.args);
        ASSERT_TRUE(result) << ErrorOf(result);
        EXPECT_EQ(result.value().options.codePageKey, c.codePageKey);
    }
}

TEST(CliOptions, HelpAndVersionWinWhereverTheyStand) {
    EXPECT_EQ(ActionOf({"--help"}), CliAction::Help);
    EXPECT_EQ(ActionOf({"rot13", "-h"}), CliAction::Help);
    // --version wins even over an unknown option standing before it, which alone would be a usage
    // error.
    EXPECT_EQ(ActionOf({"--bogus", "--version"}), CliAction::Version);
    // When both are given, the first one decides.
    EXPECT_EQ(ActionOf({"--version", "--help"}), CliAction::Version);
    // A value is not an option: this is an input file named "--help".
    EXPECT_EQ(ActionOf({"-i", "--help", "morse"}), CliAction::Run);
    // After "--" everything is a command or count.
    EXPECT_EQ(ActionOf({"--", "--help"}), std::nullopt);
    // The "--" is itself dropped, so "-3" arrives as the count of shift.
    EXPECT_EQ(Parse({"shift", "--", "-3"}).value().options.count, -3);
}

}  // namespace
