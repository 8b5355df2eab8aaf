// --raw mode: code-page-1250 bytes in, exactly the bytes the command writes
// out. One table per command group; every row runs the real binary.
#include <gtest/gtest.h>

#include <ostream>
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

// A row of the tables below. Strings holding a NUL need the s suffix, since a plain literal would
// be cut at the NUL when turned into std::string.
struct RawCase {
    // Becomes part of the test's name, so it must be unique within its table and use only letters,
    // digits and underscores.
    std::string name;
    std::vector<std::string> args;  // after --raw
    std::string input;
    std::string expected;
    // The default of 0 lets a row leave this out, and such a row then demands an empty standard
    // error.
    std::size_t morseMessages = 0;
};

// GoogleTest finds this by argument-dependent lookup and shows the short name for a failing row
// instead of a dump of the struct.
void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }

class RawCommand : public ::testing::TestWithParam<RawCase> {};

// The one test body behind the tables in this file. It compares bytes with no line-end conversion,
// so CR LF, LF CR and lone CR stay distinct in the expected text.
TEST_P(RawCommand, WritesExactBytes) {
    const RawCase& c = GetParam();
    std::vector<std::string> args{"--raw"};
    // --raw comes first and the row's own words follow in order, so a row may start with another
    // option such as --keep-blanks.
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = RunCli(args, c.input);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.expected);
    EXPECT_EQ(CountOccurrences(result.err, kMorseMessageLine), c.morseMessages) << result.err;
    // The count alone would miss extra text. Requiring the size to be exactly that many messages
    // rules out any other output on standard error.
    EXPECT_EQ(result.err.size(), c.morseMessages * kMorseMessageLine.size()) << result.err;
}

// Replaces the numeric index in test names, giving for example
// Morse/RawCommand.WritesExactBytes/EncodeWord, which can be used in a test filter.
std::string CaseName(const ::testing::TestParamInfo<RawCase>& info) { return info.param.name; }

// Line of a separator or a set as the letter sets write it: LF first, then CR.
std::string SetLine(const std::string& s) { return s + "\n\r"; }

// The encoder ends each sign with a slash and adds one more for a blank or a whole CR LF. The
// decoder ends a group at a slash, blank, CR, LF or letter, and an empty group gives a space, so
// CR LF after a finished group gives two. The directions differ: ---- decodes to ch, but ch is
// encoded as c and h, and the code written for a question mark is not decoded. Unmatched groups
// keep at most ten marks and gain a slash if they had none.
INSTANTIATE_TEST_SUITE_P(
    Morse, RawCommand,
    ::testing::Values(RawCase{"EncodeWord", {"morse"}, "Ahoj", ".-/..../---/.---/"},
                      RawCase{"EncodeWords", {"morse"}, "ahoj sv\xECte", ".-/..../---/.---//.../...-/./-/./"},
                      RawCase{"EncodeLineBreakAsOneSlash", {"morse"}, "a\r\nb", ".-//-.../"},
                      RawCase{"EncodeDropsUnknownBytes", {"morse"}, "a\tb#\xE4", ".-/-.../"},
                      RawCase{"EncodeCzechLetters", {"morse"}, "P\xF8\xEDli\x9A", ".--./.-./../.-../../.../"},
                      RawCase{"EncodeChAsTwoLetters", {"morse"}, "ch", "-.-./..../"},
                      RawCase{"EncodeParentheses", {"morse"}, "(x)", "-.--.-/-..-/-.--.-/"},
                      RawCase{"EncodePunctuation", {"morse"}, "1. 2?", ".----/......//..---/..--../"},
                      RawCase{"EncodeEmpty", {"morse"}, "", ""},
                      RawCase{"DecodeWords", {"unmorse"}, ".-/..../---/.---//.../...-/./-/./", "ahoj svete"},
                      RawCase{"DecodeCh", {"unmorse"}, "----/.-/-/.-/", "chata"},
                      RawCase{"DecodeCAndH", {"unmorse"}, "-.-./..../.-/-/.-/", "chata"},
                      RawCase{"SpaceEndsGroup", {"unmorse"}, ".- -.../", "ab"},
                      RawCase{"TrailingGroupRead", {"unmorse"}, ".-/-...", "ab"},
                      RawCase{"UnterminatedGroupUnmatched", {"unmorse"}, "...---...", "...---.../", 1},
                      RawCase{"UnmatchedGroupKept", {"unmorse"}, "...---.../", "...---.../", 1},
                      RawCase{"EmptyGroupsAreSpaces", {"unmorse"}, "//", "  "},
                      RawCase{"LetterIsTerminator", {"unmorse"}, "a", " "},
                      RawCase{"CrAndLfAreTerminators", {"unmorse"}, "./\r\n", "e  "},
                      RawCase{"GroupCappedAtTenMarks", {"unmorse"}, "............/", "........../", 1},
                      RawCase{"LongGroupBetweenLetters", {"unmorse"}, ".-/----------/-/", "a----------/t", 1},
                      RawCase{"PunctuationCodeUnmatched", {"unmorse"}, "..--../", "..--../", 1},
                      RawCase{"OneMessagePerGroup", {"unmorse"}, "..--../.-/------/", "..--../a------/", 2},
                      RawCase{"InputEndsAtNul", {"unmorse"}, "./\0./"s, "e"}),
    CaseName);

// Shift results fit 'A' + (index + count) % 26, with the sign of the remainder kept. Count 50
// sends A to 50 % 26 = 24, which is Y; count -1 sends A to 65 - 1 = 64, which is @. At the
// smallest count Z gives 25 - 2147483648 = -2147483623, remainder -25, and so character 40, an
// opening parenthesis. Reducing the count before adding would give B instead. At the largest count
// the sum for Z exceeds a 32-bit int, yet W is expected.
INSTANTIATE_TEST_SUITE_P(
    Substitutions, RawCommand,
    ::testing::Values(
        RawCase{"ShiftKeepingBlanks",
                {"--keep-blanks", "shift", "3"},
                "Ahoj, sv\xECte!\r\nxyz 123",
                "DKRM, VYHWH!\r\nABC 123"},
        RawCase{"ShiftSkippingBlanks", {"shift", "3"}, "Ahoj, sv\xECte!\r\nxyz 123", "DKRM,VYHWH!ABC123"},
        RawCase{"ShiftDialogDefaults", {"shift", "1"}, "Ahoj sv\xECte", "BIPKTWFUF"},
        RawCase{"ShiftBack", {"shift", "25"}, "ABZ", "ZAY"}, RawCase{"ShiftWrapsZ", {"shift", "1"}, "Zebra", "AFCSB"},
        RawCase{
            "ShiftFoldsCzech", {"--keep-blanks", "shift", "13"}, "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2", "MYHGBHPXL XHA"},
        RawCase{"ShiftAboveMaximum", {"shift", "50"}, "ABC", "YZA"},
        RawCase{"ShiftKeepsOtherBytes", {"shift", "2"}, "\xE4\xA7\xDF\tx", "\xE4\xA7\xDF\tZ"},
        RawCase{"ShiftNegativeTruncatingRemainder", {"shift", "-1"}, "AB", "@A"},
        RawCase{"ShiftLargestCount", {"shift", "2147483647"}, "AZ", "XW"},
        RawCase{"ShiftSmallestCount", {"shift", "-2147483648"}, "AZ", ")("},
        RawCase{"ShiftEmpty", {"shift", "3"}, "", ""}, RawCase{"NeighboursWord", {"neighbours"}, "Ahoj", "ZBGINPIK"},
        RawCase{"NeighboursWrapAndDigit", {"neighbours"}, "Zub 7", "YATVAC 7"},
        RawCase{"NeighboursCzech",
                {"neighbours"},
                "\xE8"
                "e"
                "\xF8"
                "e"
                "\xF2",
                "BDDFQSDFMO"},
        RawCase{"NeighboursKeepLineBreak", {"neighbours"}, "AZ az\r\n9.", "ZBYA ZBYA\r\n9."},
        RawCase{"NumbersWordAndDigits", {"numbers"}, "Ahoj 2004!", "1,8,15,10, C,A,A,E,!"},
        RawCase{"NumbersCzech",
                {"numbers"},
                "\x8E\xE1"
                "ba",
                "26,1,2,1,"},
        RawCase{"NumbersKeepLineBreak", {"numbers"}, "Az\r\n09", "1,26,\r\nA,J,"}),
    CaseName);

// Reverse works byte by byte, so CR LF turns into LF CR. Swap removes blanks and line breaks
// before it forms pairs: "abc", CR LF, "def" is paired as ab, cd, ef and gives badcfe. With an odd
// length the last byte stays in place, as E does in ABCDE.
INSTANTIATE_TEST_SUITE_P(
    Reorder, RawCommand,
    ::testing::Values(
        RawCase{"ReverseLineBreakBecomesLfCr",
                {"reverse"},
                "Abc\r\nd\xEC",
                "\xEC"
                "d\n\rcbA"},
        RawCase{"ReverseKeepsCzech", {"reverse"}, "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2", "\xF2\xF9k \xFDk\xE8uo\x9Dul\x8E"},
        RawCase{"ReverseTab", {"reverse"}, "a\tb c", "c b\ta"},
        RawCase{"ReverseStopsAtNul", {"reverse"}, "ab\0cd"s, "ba"}, RawCase{"SwapEven", {"swap"}, "ABCD", "BADC"},
        RawCase{"SwapOdd", {"swap"}, "ABCDE", "BADCE"}, RawCase{"SwapOne", {"swap"}, "A", "A"},
        RawCase{"SwapAcrossBlanks",
                {"swap"},
                "ahoj sv\xECte",
                "hajovst\xEC"
                "e"},
        RawCase{"SwapAcrossLineBreak", {"swap"}, "abc\r\ndef", "badcfe"},
        RawCase{"SwapCzech",
                {"swap"},
                "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2",
                "\xF8Pl\xED\x9Ail\x9E\x9Duuok\xE8k\xFD\xF2\xF9"},
        RawCase{"SwapOnlyBlanks", {"swap"}, " \r\n ", ""}),
    CaseName);

// skip n keeps the bytes at positions 0, n + 1, 2(n + 1) and so on, counted after blanks are gone.
// For "a b", CR LF, "c d" the command sees abcd, and with n = 1 positions 0 and 2 give ac. A count
// beyond the length still leaves the first byte.
INSTANTIATE_TEST_SUITE_P(StepRemoval, RawCommand,
                         ::testing::Values(RawCase{"SkipTwo", {"skip", "2"}, "axxbxxcxx", "abc"},
                                           RawCase{"SkipOne", {"skip", "1"}, "abcdefg", "aceg"},
                                           RawCase{"SkipBeyondLength", {"skip", "5"}, "ab", "a"},
                                           RawCase{"SkipAfterStrippingBlanks", {"skip", "1"}, "a b\r\nc d", "ac"},
                                           RawCase{"SkipZeroKeepsAll", {"skip", "0"}, "ab c", "abc"},
                                           RawCase{"SkipEmpty", {"skip", "1"}, "", ""},
                                           // The dialog hides its check box here, so --keep-blanks changes nothing.
                                           RawCase{
                                               "SkipIgnoresKeepBlanks", {"--keep-blanks", "skip", "1"}, "a b c", "ac"}),
                         CaseName);

// interleave n cuts the text into n runs, gives leftover bytes to the first runs one each, then
// takes a byte from each run in turn. ABCDEFG with 3 becomes ABC, DE, FG and reads ADFBEGC. Kept
// line breaks are split like other bytes. sets n writes n + 1 separators around n sets,
// upper-cased and in text order; Zebra with 2 gives EBA and ZR. Digits join the first set and
// punctuation is dropped. A count of zero or less leaves a single separator.
INSTANTIATE_TEST_SUITE_P(
    Intervals, RawCommand,
    ::testing::Values(
        RawCase{"TwoEven", {"interleave", "2"}, "ABCDEF", "ADBECF"},
        RawCase{"TwoOdd", {"interleave", "2"}, "ABCDEFG", "AEBFCGD"},
        RawCase{"TwoPraha", {"interleave", "2"}, "PRAHA", "PHRAA"},
        RawCase{"ThreeSquare", {"interleave", "3"}, "ABCDEFGHI", "ADGBEHCFI"},
        RawCase{"ThreeShortLast", {"interleave", "3"}, "ABCDEFGH", "ADGBEHCF"},
        RawCase{"ThreeOneLong", {"interleave", "3"}, "ABCDEFG", "ADFBEGC"},
        RawCase{"ThreeTen", {"interleave", "3"}, "ABCDEFGHIJ", "AEHBFICGJD"},
        RawCase{"Four", {"interleave", "4"}, "ABCDEFGHIJK", "ADGJBEHKCFI"},
        RawCase{"CountAboveLength", {"interleave", "5"}, "ABC", "ABC"},
        RawCase{"SkipsBlanks", {"interleave", "2"}, "AB CD", "ACBD"},
        RawCase{"KeepsBlanks", {"--keep-blanks", "interleave", "2"}, "AB CD", "ACBD "},
        RawCase{"SplitsLineBreak", {"--keep-blanks", "interleave", "2"}, "AB\r\nCD", "A\nBC\rD"},
        RawCase{"InterleaveEmpty", {"interleave", "2"}, "", ""},
        RawCase{"SetsThree",
                {"sets", "3"},
                "Ahoj 123, \xE8"
                "au!",
                SetLine(kSep) + SetLine("AH123CA") + SetLine(kSep) + SetLine("OJ") + SetLine(kSep) + SetLine("U") +
                    SetLine(kSep)},
        RawCase{"SetsTwo",
                {"sets", "2"},
                "Zebra",
                SetLine(kSep) + SetLine("EBA") + SetLine(kSep) + SetLine("ZR") + SetLine(kSep)},
        RawCase{"SetsFour",
                {"sets", "4"},
                "Xylofon 7",
                SetLine(kSep) + SetLine("F7") + SetLine(kSep) + SetLine("L") + SetLine(kSep) + SetLine("OON") +
                    SetLine(kSep) + SetLine("XY") + SetLine(kSep)},
        RawCase{"SetsEmptyInput",
                {"sets", "2"},
                "",
                SetLine(kSep) + SetLine("") + SetLine(kSep) + SetLine("") + SetLine(kSep)},
        RawCase{"SetsDropForeignLetters", {"sets", "1"}, "B\xE4r", SetLine(kSep) + SetLine("BR") + SetLine(kSep)},
        RawCase{"SetsIgnoreKeepBlanks",
                {"--keep-blanks", "sets", "1"},
                "A B\r\nc",
                SetLine(kSep) + SetLine("ABC") + SetLine(kSep)},
        RawCase{"SetsZeroOnlySeparator", {"sets", "0"}, "ABC", SetLine(kSep)},
        RawCase{"SetsNegativeOnlySeparator", {"sets", "-5"}, "ABC", SetLine(kSep)}),
    CaseName);

// The column and row grids use a side of the square root of the length, rounded up: ten letters
// give 4. The row commands write a line for each row of the square, so ten letters leave an empty
// fourth line. A row read backwards keeps its place, which is why "abcde" in rows-lr ends with a
// padded " ed". Spiral starts inside and turns clockwise; its sides fit that rounded root plus
// one, so 9 letters fill a 4 by 4 square, spaces included.
INSTANTIATE_TEST_SUITE_P(
    Grid, RawCommand,
    ::testing::Values(RawCase{"ColumnsTen", {"columns"}, "abcdefghij", "aei\r\nbfj\r\ncg\r\ndh\r\n"},
                      RawCase{"ColumnsAltTen", {"columns-alt"}, "abcdefghij", "ahi\r\nbgj\r\ncf\r\nde\r\n"},
                      RawCase{"RowsLrTen", {"rows-lr"}, "abcdefghij", "abcd\r\nhgfe\r\nij\r\n\r\n"},
                      RawCase{"RowsRlTen", {"rows-rl"}, "abcdefghij", "dcba\r\nefgh\r\n  ji\r\n\r\n"},
                      RawCase{"ColumnsFive", {"columns"}, "abcde", "ad\r\nbe\r\nc\r\n"},
                      RawCase{"ColumnsAltFive", {"columns-alt"}, "abcde", "a\r\nbe\r\ncd\r\n"},
                      RawCase{"RowsLrFive", {"rows-lr"}, "abcde", "abc\r\n ed\r\n\r\n"},
                      RawCase{"RowsRlFive", {"rows-rl"}, "abcde", "cba\r\nde\r\n\r\n"},
                      RawCase{"RowsLrThirteen", {"rows-lr"}, "abcdefghijklm", "abcd\r\nhgfe\r\nijkl\r\n   m\r\n"},
                      RawCase{"RowsRlThirteen", {"rows-rl"}, "abcdefghijklm", "dcba\r\nefgh\r\nlkji\r\nm\r\n"},
                      RawCase{"ColumnsDropLineBreak", {"columns"}, "ab\r\ncd", "ac\r\nbd\r\n"},
                      RawCase{"ColumnsAltDropLineBreak", {"columns-alt"}, "ab\r\ncd", "ad\r\nbc\r\n"},
                      RawCase{"RowsLrDropLineBreak", {"rows-lr"}, "ab\r\ncd", "ab\r\ndc\r\n"},
                      RawCase{"RowsRlDropLineBreak", {"rows-rl"}, "ab\r\ncd", "ba\r\ncd\r\n"},
                      RawCase{"ColumnsCzech",
                              {"columns"},
                              "\xE8"
                              "aj!",
                              "\xE8j\r\na!\r\n"},
                      RawCase{"ColumnsOnlyControls", {"columns"}, "\r\n\x7F", ""},
                      RawCase{"SpiralOne", {"spiral"}, "a", "a \r\n  \r\n"},
                      RawCase{"SpiralTwo", {"spiral"}, "ab", "   \r\n ab\r\n   \r\n"},
                      RawCase{"SpiralFour", {"spiral"}, "abcd", "   \r\n ab\r\n dc\r\n"},
                      RawCase{"SpiralNine", {"spiral"}, "abcdefghi", "ghi \r\nfab \r\nedc \r\n    \r\n"},
                      RawCase{"SpiralSeventeen",
                              {"spiral"},
                              "abcdefghijklmnopq",
                              "      \r\n ghij \r\n fabk \r\n edcl \r\nqponm \r\n      \r\n"},
                      RawCase{"SpiralDropsLineBreak", {"spiral"}, "ab\r\ncd", "   \r\n ab\r\n dc\r\n"},
                      RawCase{"SpiralEmpty", {"spiral"}, "", ""}),
    CaseName);

// upper and lower change ASCII letters only and leave č as it is, whereas fold turns it into a
// plain C. Lone CR and LF stay as they are here, although the default mode would make them alike.
// The NUL ends the text in raw mode too.
INSTANTIATE_TEST_SUITE_P(PanelTools, RawCommand,
                         ::testing::Values(RawCase{"UpperOnlyAscii",
                                                   {"upper"},
                                                   "\xE8"
                                                   "aj Abc",
                                                   "\xE8"
                                                   "AJ ABC"},
                                           RawCase{"LowerOnlyAscii",
                                                   {"lower"},
                                                   "\xE8"
                                                   "aj Abc",
                                                   "\xE8"
                                                   "aj abc"},
                                           RawCase{"FoldCzech",
                                                   {"fold"},
                                                   "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2",
                                                   "PRILIS ZLUTOUCKY KUN"},
                                           RawCase{"StripBlanks", {"strip-blanks"}, "a b\r\nc", "abc"},
                                           RawCase{"UpperKeepsLoneLineEnds", {"upper"}, "a\nb\rc", "A\nB\rC"},
                                           RawCase{"UpperEndsAtNul", {"upper"}, "ab\0cd"s, "AB"}),
                         CaseName);

}  // namespace

// Bytewise commands stream raw input in blocks; the result must be what the
// command writes for the whole text, up to the first NUL, across block ends.
TEST(RawStream, BigInputGivesTheWholeTextResultUpToTheFirstNul) {
    std::string text;
    // Four phrases of 24 bytes and one CR LF repeat every 98 bytes. As 98 is not a power of two,
    // block ends at power-of-two sizes fall on different parts of the pattern, including Czech
    // letters and line breaks.
    for (int i = 0; text.size() < 300000; ++i)
        text += (i % 5 == 4) ? "\r\n" : "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 9, ";
    // text holds no NUL, so the one added here is the first, and nothing from the tail may reach
    // the output.
    const std::string input = text + "\0tail after the nul"s;

    struct Row {
        std::vector<std::string> args;  // after --raw
        std::string expected;
    };
    // Expected bytes come from calling the library in this process on the whole text, without the
    // tail. This checks that streaming changes nothing; the fixed results are covered by the
    // tables above.
    auto cipher = [&text](const char* name, int count, bool skipBlanks) {
        sifry::CommandParams params;
        params.count = count;
        // The opposite of --keep-blanks: a row that passes the option needs false here, and the
        // others need true.
        params.skipBlanks = skipBlanks;
        // The lookup result is dereferenced unchecked, so the name must be that of an existing
        // command.
        return sifry::RawBytes(sifry::RunCommand(*sifry::FindCommandByCliName(name), text, params));
    };
    auto tool = [&text](const char* name) {
        return sifry::ApplyPanelTool(sifry::FindPanelToolByCliName(name)->tool, text);
    };
    // The count of 1 for morse, neighbours and numbers only fills the parameter struct. The
    // command line must not carry it, since "morse 1" is a usage error.
    const std::vector<Row> rows = {
        {{"upper"}, tool("upper")},
        {{"fold"}, tool("fold")},
        {{"strip-blanks"}, tool("strip-blanks")},
        {{"shift", "3"}, cipher("shift", 3, true)},
        {{"--keep-blanks", "shift", "-7"}, cipher("shift", -7, false)},
        {{"morse"}, cipher("morse", 1, true)},
        {{"neighbours"}, cipher("neighbours", 1, true)},
        {{"numbers"}, cipher("numbers", 1, true)},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args{"--raw"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const auto result = RunCli(args, input);
        // Stops the whole test at the first failed run, as comparing its output would only add
        // noise.
        ASSERT_EQ(result.exitCode, 0) << row.args.back() << result.err;
        EXPECT_EQ(result.out.size(), row.expected.size()) << row.args.back();
        // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of about 300000
        // bytes or more. The size check before it still tells whether bytes are missing or merely
        // different.
        EXPECT_TRUE(result.out == row.expected) << row.args.back();
    }
}
