// Argument parsing without starting a process.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"

using namespace sifry::cli;

namespace {

ParseResult Parse(std::vector<std::string_view> args) { return ParseArguments(args); }

TEST(CliOptions, FullLineInAnyOrder) {
    auto result = Parse(
        {"--raw", "pad", "--keep-blanks", "-5", "--seed", "18446744073709551615", "-i", "in.rtf", "--output=out.rtf"});
    ASSERT_EQ(result.action, CliAction::Run) << result.error;
    const CliOptions& o = result.options;
    ASSERT_NE(o.command.cipher, nullptr);
    EXPECT_EQ(o.command.cipher->id, sifry::CommandId::PadRandom);
    EXPECT_EQ(o.count, -5);
    EXPECT_TRUE(o.raw);
    EXPECT_FALSE(o.skipBlanks);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.inputFile, "in.rtf");
    EXPECT_EQ(o.outputFile, "out.rtf");
}

TEST(CliOptions, Defaults) {
    auto result = Parse({"morse"});
    ASSERT_EQ(result.action, CliAction::Run);
    EXPECT_FALSE(result.options.raw);
    EXPECT_TRUE(result.options.skipBlanks);
    EXPECT_FALSE(result.options.seed);
    EXPECT_FALSE(result.options.inputFile);
    EXPECT_FALSE(result.options.outputFile);
}

TEST(CliOptions, EveryCommandAndToolByItsName) {
    for (const auto& command : sifry::CipherCommands()) {
        std::vector<std::string_view> args{command.cliName};
        if (command.dialog) args.push_back("7");
        auto result = Parse(args);
        ASSERT_EQ(result.action, CliAction::Run) << command.cliName << ": " << result.error;
        EXPECT_EQ(result.options.command.cipher, &command);
        EXPECT_EQ(result.options.command.tool, nullptr);
        if (command.dialog) {
            EXPECT_EQ(result.options.count, 7);
        }
    }
    for (const auto& tool : sifry::PanelTools()) {
        auto result = Parse({tool.cliName});
        ASSERT_EQ(result.action, CliAction::Run) << tool.cliName;
        EXPECT_EQ(result.options.command.tool, &tool);
        EXPECT_EQ(result.options.command.cipher, nullptr);
    }
}

TEST(CliOptions, UsageErrorsNameTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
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
    };
    for (const Case& c : cases) {
        auto result = Parse(c.args);
        EXPECT_EQ(result.action, CliAction::UsageError) << c.error;
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(CliOptions, HelpAndVersionWinWhereverTheyStand) {
    EXPECT_EQ(Parse({"--help"}).action, CliAction::Help);
    EXPECT_EQ(Parse({"rot13", "-h"}).action, CliAction::Help);
    EXPECT_EQ(Parse({"--bogus", "--version"}).action, CliAction::Version);
    EXPECT_EQ(Parse({"--version", "--help"}).action, CliAction::Version);
    // A value is not an option: this is an input file named "--help".
    EXPECT_EQ(Parse({"-i", "--help", "morse"}).action, CliAction::Run);
    // After "--" everything is a command or count.
    EXPECT_EQ(Parse({"--", "--help"}).action, CliAction::UsageError);
    EXPECT_EQ(Parse({"shift", "--", "-3"}).options.count, -3);
}

TEST(CliOptions, CountAndSeedParsing) {
    EXPECT_EQ(ParseCount("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ParseCount("+2147483647"), 2147483647);
    EXPECT_EQ(ParseCount("007"), 7);
    EXPECT_FALSE(ParseCount("-2147483649"));
    EXPECT_FALSE(ParseCount(" 1"));
    EXPECT_FALSE(ParseCount("+"));
    EXPECT_EQ(ParseSeed("0"), 0u);
    EXPECT_FALSE(ParseSeed("-1"));
    EXPECT_FALSE(ParseSeed("18446744073709551616"));
}

}  // namespace
