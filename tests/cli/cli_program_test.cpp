// The built sifry-cli in its default UTF-8 mode, its errors and exit codes,
// the random seed, --help and --version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ciphers/commands.h"
#include "cli_test_support.h"

using namespace std::string_literals;
using sifry::testing::CountOccurrences;
using sifry::testing::kMorseMessageLine;
using sifry::testing::kSep;
using sifry::testing::RunCli;

namespace {

// Each row starts the binary once. args and input go in unchanged, and expected is the whole of
// standard output. args needs at least one entry, because the failure trace reads args[0].
struct Utf8Case {
    std::vector<std::string> args;
    std::string input;
    std::string expected;
};

// Shift 3 turns "Ahoj světe" into DKRMVYHWH: the blank goes, and ě counts as E and lands on H.
// Line ends come out as LF even where --raw writes CR LF, as for columns.
TEST(CliUtf8, ConvertsAndRunsThroughTheOutputPanel) {
    const std::vector<Utf8Case> cases = {
        {{"shift", "3"}, "Ahoj světe", "DKRMVYHWH"},
        {{"morse"}, "Ahoj", ".-/..../---/.---/"},
        {{"--keep-blanks", "shift", "3"}, "Ahoj, světe!\nxyz 123", "DKRM, VYHWH!\nABC 123"},
        {{"shift", "3", "--keep-blanks"}, "Ahoj, světe!\r\nxyz 123", "DKRM, VYHWH!\nABC 123"},
        {{"fold"}, "Příliš žluťoučký kůň", "PRILIS ZLUTOUCKY KUN"},
        {{"reverse"}, "Žluťoučký kůň", "ňůk ýkčuoťulŽ"},
        // The LF CR that the reversal writes shows as two line ends in the panel.
        {{"reverse"}, "ab\ncd", "dc\n\nba"},
        {{"numbers"}, "Az\n09", "1,26,\nA,J,"},
        {{"columns"}, "abcdefghij", "aei\nbfj\ncg\ndh\n"},
        {{"spiral"}, "ab\ncd", "   \n ab\n dc\n"},
        // A BOM is dropped; CR LF, lone CR and LF all become one line end.
        {{"upper"},
         "\xEF\xBB\xBF"
         "a\rb\r\nc\nd",
         "A\nB\nC\nD"},
        // The five bytes code page 1250 leaves undefined survive as U+0081 etc.
        {{"reverse"},
         "a\xC2\x81\xC2\x98",
         "\xC2\x98\xC2\x81"
         "a"},
        // The panel's text ends at the first NUL.
        {{"upper"}, "ab\0cd"s, "AB"},
        {{"morse"}, "", ""},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " on \"" + c.input + "\"");
        auto result = RunCli(c.args, c.input);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.expected);
        EXPECT_EQ(result.err, "");
    }
}

TEST(CliUtf8, UnmatchedMorseGroupIsReportedOnStandardError) {
    auto result = RunCli({"unmorse"}, "...---.../");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "...---.../");
    EXPECT_EQ(result.err, kMorseMessageLine);

    // The final LF reaches the decoder as CR LF. Each of the two ends an empty group, and an empty
    // group gives a space, hence the two spaces. Only ------ and ..--.. lack a match, so two
    // messages follow.
    result = RunCli({"unmorse"}, "------/.-/..--../\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "------/a..--../  ");
    EXPECT_EQ(CountOccurrences(result.err, kMorseMessageLine), 2u);
}

TEST(CliUtf8, ManyUnmatchedGroupsGiveOneMessageEach) {
    std::string input;
    for (int i = 0; i < 5000; ++i) input += "......./";
    auto result = RunCli({"unmorse"}, input);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, input);
    EXPECT_EQ(CountOccurrences(result.err, kMorseMessageLine), 5000u);
    // Count and size together prove that standard error holds the messages and not a byte more. A
    // message takes 44 bytes, since each í takes two in UTF-8, so 220000 are expected.
    EXPECT_EQ(result.err.size(), 5000 * kMorseMessageLine.size());
}

TEST(CliUtf8, LetterSetsOnEmptyInputShowSeparatorsAndEmptySets) {
    auto result = RunCli({"sets", "2"}, "");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // sep, empty line, sep, empty line, sep; the LF CR ending of each written
    // line leaves 2n + 2 empty lines below the last separator.
    EXPECT_EQ(result.out, kSep + "\n\n" + kSep + "\n\n" + kSep + "\n" + std::string(5, '\n'));
}

TEST(CliUtf8, CharacterOutsideCodePageIsAnErrorWithItsPosition) {
    struct ErrorCase {
        std::string input;
        std::string message;
    };
    const std::vector<ErrorCase> cases = {
        {"a\nbā", "line 2, column 2: character U+0101 has no code-page-1250 form"},
        {"中", "line 1, column 1: character U+4E2D has no code-page-1250 form"},
        {"a\r\nb\rcd😀", "line 3, column 3: character U+1F600 has no code-page-1250 form"},
        {"\xEF\xBB\xBF"
         "ā",
         "line 1, column 1: character U+0101 has no code-page-1250 form"},
        {"ab\xFF", "line 1, column 3: invalid UTF-8"},
        {"x\n\xC3", "line 2, column 1: invalid UTF-8"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        // The Morse encoder drops bytes it doesn't know, so the error has to come from the
        // conversion that runs before it.
        auto result = RunCli({"morse"}, c.input);
        // Exit code 1 marks bad input, while bad usage gives 2. Output must stay empty even when
        // valid characters precede the bad one.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "sifry-cli: " + c.message + "\n");
    }
}

// The byte FF, rejected as invalid UTF-8 in the test above, passes through here, and only the
// letter changes. The literals are split after \xFF because a hex escape would swallow a following
// a or A as another digit.
TEST(CliUtf8, RawModeTakesAnyByte) {
    // Not UTF-8, but fine as code-page-1250 bytes.
    auto result = RunCli({"--raw", "upper"},
                         "\xFF"
                         "a\x81");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out,
              "\xFF"
              "A\x81");
}

// Each kept character followed by `count` letters a..z.
void ExpectPadded(const std::string& out, const std::string& kept, std::size_t count) {
    // Nine kept characters with count 3 must give 9 * 4 = 36 bytes. This goes first because the
    // loop derives its index into kept from the size of out. ASSERT leaves only this helper, so
    // the calling test goes on.
    ASSERT_EQ(out.size(), kept.size() * (count + 1)) << out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Multiples of count + 1 hold the kept characters: with count 3, position 4 is kept[1].
        if (i % (count + 1) == 0) {
            EXPECT_EQ(out[i], kept[i / (count + 1)]) << "at " << i;
        } else {
            EXPECT_TRUE(out[i] >= 'a' && out[i] <= 'z') << "at " << i << ": " << int(out[i]);
        }
    }
}

// The second run also shows that options may follow the command and take their value after an
// equals sign.
TEST(CliPad, SeedMakesTheLettersReproducible) {
    auto first = RunCli({"--seed", "42", "pad", "3"}, "Ahoj svete");
    auto second = RunCli({"pad", "3", "--seed=42"}, "Ahoj svete");
    auto other = RunCli({"--seed", "43", "pad", "3"}, "Ahoj svete");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ExpectPadded(first.out, "Ahojsvete", 3);
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out, other.out);
}

// skip 3 keeps one character and drops the next three, which matches the layout pad 3 writes. The
// blank that pad dropped does not come back.
TEST(CliPad, StepRemovalUndoesPadding) {
    auto padded = RunCli({"--seed", "7", "pad", "3"}, "Ahoj světe");
    ASSERT_EQ(padded.exitCode, 0) << padded.err;
    auto restored = RunCli({"skip", "3"}, padded.out);
    EXPECT_EQ(restored.out, "Ahojsvěte");
}

// With blanks kept, CR and LF are padded one by one, so a, CR, LF, b with count 1 gives 8 bytes.
// --raw is needed to see this, since the panel rewrites line ends. A count of 150 acts as 100, and
// -4 adds no letters yet still drops the blank.
TEST(CliPad, BlanksKeptOrDroppedAndCountCapped) {
    auto kept = RunCli({"--raw", "--keep-blanks", "--seed", "1", "pad", "1"}, "a\r\nb");
    ExpectPadded(kept.out, "a\r\nb", 1);
    auto dropped = RunCli({"--raw", "--seed", "1", "pad", "2"}, "ab c");
    ExpectPadded(dropped.out, "abc", 2);
    auto capped = RunCli({"--raw", "--seed", "1", "pad", "150"}, "ab");
    ExpectPadded(capped.out, "ab", 100);
    auto none = RunCli({"--raw", "--seed", "1", "pad", "-4"}, "a b");
    EXPECT_EQ(none.out, "ab");
    auto onlyBlanks = RunCli({"--raw", "--seed", "1", "pad", "2"}, " \r\n");
    EXPECT_EQ(onlyBlanks.out, "");
}

TEST(CliUsage, BadCommandLinesExitTwoWithUsage) {
    // Some numbers sit one step outside their range: 2147483648 and -2147483649 for a 32-bit int,
    // 18446744073709551616 = 2^64 for the seed. Command names are case-sensitive, so Morse is
    // unknown, and --raw accepts no value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"Morse"},
        {"shift"},
        {"shift", "x"},
        {"shift", "3x"},
        {"shift", "2147483648"},
        {"shift", "-2147483649"},
        {"shift", "3", "4"},
        {"morse", "1"},
        {"upper", "2"},
        {"--bogus", "morse"},
        {"-x", "morse"},
        {"--raw=yes", "morse"},
        {"--seed"},
        {"--seed", "-1", "pad", "1"},
        {"--seed", "18446744073709551616", "pad", "1"},
        {"morse", "-i"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        SCOPED_TRACE(line);
        auto result = RunCli(args, "abc");
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("sifry-cli: ")) << result.err;
        EXPECT_NE(result.err.find("Usage: sifry-cli"), std::string::npos) << result.err;
    }
}

TEST(CliUsage, CountTakesTheWholeIntRange) {
    for (std::string count : {"-2147483648", "2147483647", "+5", "0", "-0"}) {
        SCOPED_TRACE(count);
        auto result = RunCli({"--raw", "skip", count}, "abc");
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
}

TEST(CliUsage, HelpListsEveryCommandOptionAndCaption) {
    auto result = RunCli({"--help"});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    for (const auto& command : sifry::CipherCommands()) {
        EXPECT_NE(result.out.find(command.cliName), std::string::npos) << command.cliName;
        EXPECT_NE(result.out.find(command.caption), std::string::npos) << command.caption;
    }
    for (const auto& tool : sifry::PanelTools()) {
        EXPECT_NE(result.out.find(tool.cliName), std::string::npos) << tool.cliName;
        EXPECT_NE(result.out.find(tool.hint), std::string::npos) << tool.hint;
    }
    for (const char* option : {"--raw", "--keep-blanks", "--seed", "--input", "--output", "--version"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
    // --help wins over an otherwise broken line.
    EXPECT_EQ(RunCli({"frobnicate", "--help"}).out, result.out);
}

TEST(CliUsage, VersionComesFromTheProject) {
    auto result = RunCli({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    // SIFRY_PROJECT_VERSION has to expand to a string literal, because it is joined to its
    // neighbours at compile time.
    EXPECT_EQ(result.out, "sifry-cli " SIFRY_PROJECT_VERSION "\n");
}

}  // namespace
