#include <gtest/gtest.h>

#include <random>
#include <string>

#include "richtext/rtf.h"
#include "richtext_test_support.h"

namespace sifry {
namespace {

using test::FormatAt;
using test::FormatOf;
using test::ReadOrFail;
using test::RunsAreWellFormed;
using test::Utf8;

struct TextCase {
    const char* name;
    std::string rtf;
    std::u32string text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RtfReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, ReadsTheVisibleText) {
    const TextCase& c = GetParam();
    const RichDocument document = ReadOrFail(c.rtf);
    EXPECT_EQ(Utf8(document.text), Utf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, RtfReaderText,
    ::testing::Values(TextCase{"PlainWords", R"({\rtf1 Hello world})", U"Hello world"},
                      TextCase{"LeadingBlanksBeforeTheHeader", "  \r\n\t{\\rtf1 a}", U"a"},
                      TextCase{"SpaceAfterControlWordIsItsDelimiter", R"({\rtf1\b  two\b0  three})", U" two three"},
                      TextCase{"ParLineSectPage", R"({\rtf1 a\par b\line c\sect d\page e})", U"a\nb\nc\nd\ne"},
                      TextCase{"Tab", R"({\rtf1 a\tab b\tab 1})", U"a\tb\t1"},
                      TextCase{"RawLineBreaksAreIgnored", "{\\rtf1 a\r\nb\nc\rd}", U"abcd"},
                      TextCase{"EscapedLineBreakIsAParagraph", "{\\rtf1 a\\\nb\\\r\nc}", U"a\nb\nc"},
                      TextCase{"ControlSymbols", R"({\rtf1 \\ \{ \} a\~b c\_d op\-tional})",
                               U"\\ { } a\u00A0b c\u2011d optional"},
                      TextCase{"NamedCharacters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
                               U"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
                      TextCase{"ParameterEndsAtNonDigit", R"({\rtf1\fs24x})", U"x"},
                      TextCase{"UnknownWordsAreIgnored", R"({\rtf1\fooBar12 \qux-3 text})", U"text"},
                      TextCase{"TextAfterTheDocumentIsIgnored", R"({\rtf1 a}b{c})", U"a"},
                      TextCase{"TableCellsAndRows", R"({\rtf1 a\cell b\cell\row c\cell d\cell\row})", U"a\tb\nc\td\n"},
                      TextCase{"HiddenText", R"({\rtf1 a{\v hidden}b\v c\v0 d})", U"abd"},
                      TextCase{"ListNumberTextIsKept", R"({\rtf1{\listtext\pard\plain 1.\tab}Item})", U"1.\tItem"}));

INSTANTIATE_TEST_SUITE_P(
    CodePages, RtfReaderText,
    ::testing::Values(
        TextCase{"Cp1250", R"({\rtf1\ansi\ansicpg1250 \'e8\'9a\'f8\'9e\'fd\'e1\'ed\'e9\'f9\'ec\'c8\'8a\'d8\'8e})",
                 U"čšřžýáíéůěČŠŘŽ"},
        TextCase{"Cp1252IsTheDefault", R"({\rtf1\ansi \'e8\'80\'9a})", U"è€š"},
        TextCase{"UppercaseHexDigits", R"({\rtf1\ansi\ansicpg1250 \'E8\'9A})", U"čš"},
        TextCase{"Cp437FallsBackTo1252", R"({\rtf1\pc \'e8})", U"è"},
        TextCase{"Cp850FallsBackTo1252", R"({\rtf1\ansi\ansicpg850 \'e8})", U"è"},
        TextCase{"UnknownCodePageFallsBackTo1252", R"({\rtf1\ansi\ansicpg65001 \'e8})", U"è"},
        TextCase{
            "FontCharsetOverridesTheDocument",
            R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset238 Arial;}{\f1\fcharset0 Times;}{\f2\fcharset204 Cyr;}})"
            R"(\f0 \'e8\f1 \'e8\f2 \'e8})",
            U"čèи"},
        TextCase{"FontCodePageOverridesItsCharset", R"({\rtf1\ansi{\fonttbl{\f0\fcharset0\cpg1250 Arial;}}\f0 \'e8})",
                 U"č"},
        TextCase{"DefaultCharsetFollowsTheDocument",
                 R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0\fcharset1 Arial;}}\f0 \'e8})", U"č"},
        TextCase{"DefaultFontGivesTheCodePage",
                 R"({\rtf1\ansi\deff1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset238 B;}}\'e8\f0 \'e8\plain \'e8})",
                 U"čèč"},
        TextCase{"RawHighBytesUseTheCodePage", "{\\rtf1\\ansi\\ansicpg1250 \xe8\x9a}", U"čš"},
        TextCase{"HexControlCharacters", R"({\rtf1 a\'09b\'0ac\'00d\'0de\'01})", U"a\tb\ncde\u0001"},
        TextCase{"BadHexIsDropped", R"({\rtf1 a\'zzb\'4})", U"azzb\u0004"}));

INSTANTIATE_TEST_SUITE_P(
    Unicode, RtfReaderText,
    ::testing::Values(
        TextCase{"FallbackSkipped", R"({\rtf1 \u269\'e8x})", U"čx"},
        TextCase{"FallbackIsOneCharacter", R"({\rtf1 \u269?\u353 ?y})", U"čšy"},
        TextCase{"Uc2", R"({\rtf1\uc2 \u269??x})", U"čx"}, TextCase{"Uc0", R"({\rtf1\uc0 \u269 x})", U"čx"},
        TextCase{"FallbackMayBeAControlWord", R"({\rtf1 \u8226\bullet x})", U"\u2022x"},
        TextCase{"UcIsScopedToItsGroup", R"({\rtf1 {\uc2 \u269??}\u269?y})", U"ččy"},
        TextCase{"FallbackEndsAtAGroup", R"({\rtf1\uc3 \u269{x}y})", U"čxy"},
        TextCase{"NegativeValues", R"({\rtf1 \u-3?\u-4064?})", U"\uFFFD\uF020"},
        TextCase{"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", U"\U0001F600"},
        TextCase{"LoneSurrogates", R"({\rtf1 \u-10179?x\u-8704?})", U"\uFFFDx\uFFFD"},
        TextCase{"HighSurrogateAtTheEnd", R"({\rtf1 x\u-10179?})", U"x\uFFFD"},
        TextCase{"PositiveSurrogatesAsLibreOfficeWrites", R"({\rtf1 \uc0 \u55357\uc1 \u56832\'3f!})", U"\U0001F600!"},
        TextCase{"OutOfRange", R"({\rtf1 \u70000?\u-40000?\u99999999999999999999?})", U"\uFFFD\uFFFD\uFFFD"},
        TextCase{"HugeUcSkipsOnlyToTheGroupEnd", R"({\rtf1{\uc99999999999 \u269 abc}def})", U"čdef"}));

INSTANTIATE_TEST_SUITE_P(
    Destinations, RtfReaderText,
    ::testing::Values(
        TextCase{"TablesAndInfo",
                 R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}})"
                 R"({\info{\title T}{\author A}}text})",
                 U"text"},
        TextCase{"StarredDestinations", R"({\rtf1 a{\*\generator Writer;}{\*\unknown x{y}z}b})", U"ab"},
        TextCase{"Picture", R"({\rtf1 a{\pict\pngblip 89504e470d0a{\*\blipuid 00}}b})", U"ab"},
        TextCase{"HeaderAndFooter", R"({\rtf1{\header H}{\footerl F}body})", U"body"},
        TextCase{"FieldShowsItsResult", R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}})", U"link"},
        TextCase{"FootnoteText", R"({\rtf1 a{\super\chftn}{\footnote\pard note}b})", U"ab"},
        TextCase{"BinaryDataIsSkippedByLength", R"({\rtf1{\pict\bin4 {}\\}after})", U"after"},
        TextCase{"BinaryInTextCountsAsFallback", R"({\rtf1 a\u269\bin3 xyzb})", U"ačb"},
        TextCase{"NegativeBinIsEmpty", R"({\rtf1 a\bin-5 b})", U"ab"},
        TextCase{"RootGroupIsNeverADestination", R"({\rtf1\fonttbl\*\info visible})", U"visible"}));

INSTANTIATE_TEST_SUITE_P(Truncated, RtfReaderText,
                         ::testing::Values(TextCase{"InsideText", R"({\rtf1 Hello wor)", U"Hello wor"},
                                           TextCase{"InsideAGroup", R"({\rtf1 a{\b b{\i c)", U"abc"},
                                           TextCase{"AfterABackslash", "{\\rtf1 a\\", U"a"},
                                           TextCase{"InsideAHexEscape", R"({\rtf1\ansi\ansicpg1250 a\'e)", U"a\u000E"},
                                           TextCase{"InsideAFontTable", R"({\rtf1{\fonttbl{\f0 Ari)", U""},
                                           TextCase{"AfterAHighSurrogate", R"({\rtf1 x\u-10179?)", U"x\uFFFD"},
                                           TextCase{"BinLongerThanTheInput",
                                                    "{\\rtf1 before\\bin4000000000 {}}}} after}", U"before"}));

TEST(RtfReader, RejectsWhatIsNotRtf) {
    for (const std::string input :
         {"", "hello", "rtf1", "{rtf1}", "\\rtf1", "{\\rtfx1 a}", "x{\\rtf1 a}", "\xEF\xBB\xBF{\\rtf1 a}"}) {
        RichDocument document;
        document.text = U"old";
        std::string error;
        EXPECT_FALSE(ReadRtf(input, document, &error)) << input;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(document.text, U"old") << "a failed read leaves the document alone";
    }
    RichDocument document;
    EXPECT_TRUE(ReadRtf("{\\rtf", document)) << "a bare header is an empty RTF document";
    EXPECT_TRUE(document.text.empty());
}

const char* const kFormatted =
    R"({\rtf1\ansi\ansicpg1250\deff0)"
    R"({\fonttbl{\f0\fswiss\fcharset238 Arial;}{\f1\fmodern\fcharset238 Courier New{\*\falt Courier};}})"
    R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
    "\n\\pard\\plain \\fs20 plain {\\b bold}{\\i italic}{\\ul under\\ulnone line} "
    R"(\f1\fs28 mono\cf1  red\cf2  blue\cf0  auto\plain  reset})";

TEST(RtfReader, CharacterFormatting) {
    const RichDocument document = ReadOrFail(kFormatted);
    EXPECT_EQ(document.text, U"plain bolditalicunderline mono red blue auto reset");

    const CharFormat base{"Arial", 20, false, false, false, std::nullopt};
    EXPECT_EQ(FormatOf(document, U"plain"), base);
    CharFormat expected = base;
    expected.bold = true;
    EXPECT_EQ(FormatOf(document, U"bold"), expected);
    expected = base;
    expected.italic = true;
    EXPECT_EQ(FormatOf(document, U"italic"), expected);
    expected = base;
    expected.underline = true;
    EXPECT_EQ(FormatOf(document, U"under"), expected);
    EXPECT_EQ(FormatOf(document, U"line"), base);

    const CharFormat mono{"Courier New", 28, false, false, false, std::nullopt};
    EXPECT_EQ(FormatOf(document, U"mono"), mono);
    expected = mono;
    expected.color = 0xFF0000;
    EXPECT_EQ(FormatOf(document, U"red"), expected);
    expected.color = 0x0000FF;
    EXPECT_EQ(FormatOf(document, U"blue"), expected);
    EXPECT_EQ(FormatOf(document, U"auto"), mono);
    EXPECT_EQ(FormatOf(document, U"reset"), (CharFormat{"Arial", 0, false, false, false, std::nullopt}));
}

TEST(RtfReader, AdjacentRunsWithEqualFormatsMerge) {
    // Different groups and even different font numbers, but one visible format.
    const RichDocument document =
        ReadOrFail(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Arial;}}{\b a}{\b b}\f1{\b c}\b d\b0 e\par f})");
    EXPECT_EQ(document.text, U"abcde\nf");
    ASSERT_EQ(document.runs.size(), 2u);
    EXPECT_EQ(document.runs[0], (FormatRun{0, 4, CharFormat{"Arial", 0, true, false, false, std::nullopt}}));
    EXPECT_EQ(document.runs[1], (FormatRun{4, 3, CharFormat{"Arial", 0, false, false, false, std::nullopt}}));
}

TEST(RtfReader, FormattingEdgeValues) {
    struct Case {
        const char* rtf;
        CharFormat format;
    };
    const Case cases[] = {
        {R"({\rtf1\b1\i1\ul1 x})", {"", 0, true, true, true, std::nullopt}},
        {R"({\rtf1\b\i\ul\b0\i0\ul0 x})", {}},
        {R"({\rtf1\uldb x})", {"", 0, false, false, true, std::nullopt}},
        {R"({\rtf1\ulwave\ulc5 x})", {"", 0, false, false, true, std::nullopt}},
        {R"({\rtf1\fs99999999999999999999 x})", {"", 3276, false, false, false, std::nullopt}},
        {R"({\rtf1\fs-24 x})", {}},
        {R"({\rtf1{\colortbl;\red1\green2\blue3;}\cf7 x})", {}},
        {R"({\rtf1{\colortbl;\red1\green2\blue3;}\cf-1 x})", {}},
        {R"({\rtf1{\colortbl\red9\green9\blue9;\red1\green2\blue3;}\cf0 x})", {}},
        {R"({\rtf1{\colortbl;\red999\green-4\blue3;}\cf1 x})", {"", 0, false, false, false, 0xFF0003}},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}\f3 x})", {}},
        {R"({\rtf1{\fonttbl{\f31506\fcharset238 Calibri;}}\f31506 x})",
         {"Calibri", 0, false, false, false, std::nullopt}},
        {R"({\rtf1\deff1{\fonttbl{\f0 A;}{\f1 B;}}x})", {"B", 0, false, false, false, std::nullopt}},
        {R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1\fmodern Courier;}\f1 x})",
         {"Courier", 0, false, false, false, std::nullopt}},
        {R"({\rtf1{\fonttbl{\f0\fcharset238 P\'f8\'edli\'9a \u382?lut\'fd;}}\f0 x})",
         {"P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElut\xC3\xBD", 0, false, false, false, std::nullopt}},
    };
    for (const Case& c : cases) {
        const RichDocument document = ReadOrFail(c.rtf);
        ASSERT_EQ(document.text, U"x") << c.rtf;
        EXPECT_EQ(FormatAt(document, 0), c.format) << c.rtf;
    }
}

// Hostile inputs: each must finish (quickly, in one pass) without a crash and
// keep the text it can.
TEST(RtfReaderHostile, MillionNestedGroups) {
    const std::size_t depth = 1'000'000;
    const std::string rtf = "{\\rtf1 a" + std::string(depth, '{') + "deep" + std::string(depth, '}') + "b}";
    const RichDocument document = ReadOrFail(rtf);
    EXPECT_EQ(document.text, U"adeepb");
}

TEST(RtfReaderHostile, MillionOpenGroupsNeverClosed) {
    const RichDocument document = ReadOrFail("{\\rtf1 a" + std::string(1'000'000, '{') + "z");
    EXPECT_EQ(document.text, U"az");
}

TEST(RtfReaderHostile, DestinationsBeyondTheDepthLimitAreStillSkipped) {
    const std::string open(5000, '{');
    const std::string close(5000, '}');
    const RichDocument document = ReadOrFail("{\\rtf1 " + open + "a{\\*\\secret x{y}z}{\\pict 0102}b" + close + "c}");
    EXPECT_EQ(document.text, U"abc");
}

TEST(RtfReaderHostile, FormattingInsideTheDepthLimitIsRestored) {
    const std::string open(999, '{');
    const std::string close(999, '}');
    const RichDocument document = ReadOrFail("{\\rtf1 " + open + "\\b a" + close + "b}");
    EXPECT_EQ(document.text, U"ab");
    EXPECT_TRUE(FormatAt(document, 0).bold);
    EXPECT_FALSE(FormatAt(document, 1).bold);
}

TEST(RtfReaderHostile, HugeBinAndParameters) {
    const RichDocument document =
        ReadOrFail("{\\rtf1\\uc99999999999999999999999999 \\fs" + std::string(100000, '9') +
                   " a\\f-99999999999999 b"
                   "\\cf99999999999999 c\\ansicpg-7 \\'e8\\deff99999999999999 d\\bin999999999999999999999999");
    EXPECT_EQ(document.text, U"abc\u00E8d");
}

TEST(RtfReaderHostile, LongControlWordAndLongText) {
    const std::string word(1'000'000, 'x');
    const std::string text(1'000'000, 'y');
    const RichDocument document = ReadOrFail("{\\rtf1\\" + word + " " + text + "}");
    EXPECT_EQ(document.text.size(), text.size());
    EXPECT_EQ(document.runs.size(), 1u);
}

TEST(RtfReaderHostile, ManyFormatChangesStayLinear) {
    std::string rtf = "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}";
    for (int i = 0; i < 200'000; ++i) {
        rtf += (i % 2) ? "\\b x" : "{\\b0\\cf1 y}";
    }
    rtf += "}";
    const RichDocument document = ReadOrFail(rtf);
    EXPECT_EQ(document.text.size(), 200'000u);
    EXPECT_EQ(document.runs.size(), 200'000u);
}

TEST(RtfReaderHostile, RandomBytesAfterTheHeader) {
    std::mt19937 random(12345);
    // Bytes that make up RTF are more likely than the rest.
    const std::string alphabet = "{}\\\\\\'*;0123456789-abcdefuvbinplartx \r\n\x80\xff";
    for (int round = 0; round < 200; ++round) {
        std::string rtf = "{\\rtf1 ";
        const int length = 1 + static_cast<int>(random() % 5000);
        for (int i = 0; i < length; ++i) {
            rtf.push_back(random() % 4 == 0 ? static_cast<char>(random() & 0xFF)
                                            : alphabet[random() % alphabet.size()]);
        }
        RichDocument document;
        ASSERT_TRUE(ReadRtf(rtf, document));
        ASSERT_TRUE(RunsAreWellFormed(document)) << round;
        for (char32_t c : document.text) {
            ASSERT_TRUE(c != 0 && c != '\r' && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) << round;
        }
    }
}

}  // namespace
}  // namespace sifry
