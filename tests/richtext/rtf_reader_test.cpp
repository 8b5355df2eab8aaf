/*
 * Pins down how RTF source turns into plain text and formatting runs. Tables of tiny documents go
 * through one parameterised test, which reads them with ReadOrFail and so checks the layout of the
 * runs along with the visible text. The tests after them look up a word and compare its whole
 * format, and the last group feeds in very deep, very long and random input. Input that breaks off
 * is expected to keep the text read so far, while a missing or misspelt header is expected to be
 * refused.
 */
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

// Raw string literals show the source just as the reader gets it; ordinary literals serve where a
// case needs real line breaks or high bytes.
struct TextCase {
    const char* name;
    std::string rtf;
    std::u32string text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RtfReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, ReadsTheVisibleText) {
    const TextCase& c = GetParam();
    // ReadOrFail reports a refused input itself and returns an empty document, so such a case
    // usually fails twice: with the reader's reason and with a text mismatch.
    const RichDocument document = ReadOrFail(c.rtf);
    EXPECT_EQ(Utf8(document.text), Utf8(c.text));
}

// One blank after a control word belongs to the word, and further blanks are text: "\b  two" gives
// " two". A raw line break is nothing, but after a backslash it is a paragraph, with \r\n counted
// once. A \cell gives a tab, yet the last one before \row gives way to the line end, so "a\cell
// b\cell\row" reads as a, tab, b, newline. Of the symbols, \~ is a no-break space, \_ a plain
// hyphen and \- nothing.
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
                               U"\\ { } a\u00A0b c-d optional"},
                      TextCase{"SpacesOfEveryWidth", R"({\rtf1 a\emspace b\enspace c\qmspace d})", U"a b c d"},
                      TextCase{"NamedCharacters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
                               U"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
                      TextCase{"ParameterEndsAtNonDigit", R"({\rtf1\fs24x})", U"x"},
                      TextCase{"UnknownWordsAreIgnored", R"({\rtf1\fooBar12 \qux-3 text})", U"text"},
                      TextCase{"TextAfterTheDocumentIsIgnored", R"({\rtf1 a}b{c})", U"a"},
                      TextCase{"TableCellsAndRows", R"({\rtf1 a\cell b\cell\row c\cell d\cell\row})", U"a\tb\nc\td\n"},
                      TextCase{"HiddenText", R"({\rtf1 a{\v hidden}b\v c\v0 d})", U"abd"},
                      TextCase{"ListNumberTextIsKept", R"({\rtf1{\listtext\pard\plain 1.\tab}Item})", U"1.\tItem"}));

// Byte E8 is the probe, as it differs by code page: č in 1250, è in 1252, и in 1251, Φ in 437, Þ
// in 850. A font's \cpg goes before its \fcharset, and that before the document's \ansicpg;
// \fcharset1 defers to the document, and an unusable page falls back to 1252. \plain returns to
// the \deff font and with it to that font's page. Hex escapes for NUL and \r are dropped, while
// \'0a is a line break. A bad escape loses only its \' and the zz stays; \'4 before a brace counts
// as the value 4.
INSTANTIATE_TEST_SUITE_P(
    CodePages, RtfReaderText,
    ::testing::Values(
        TextCase{"Cp1250", R"({\rtf1\ansi\ansicpg1250 \'e8\'9a\'f8\'9e\'fd\'e1\'ed\'e9\'f9\'ec\'c8\'8a\'d8\'8e})",
                 U"čšřžýáíéůěČŠŘŽ"},
        TextCase{"Cp1252IsTheDefault", R"({\rtf1\ansi \'e8\'80\'9a})", U"è€š"},
        TextCase{"UppercaseHexDigits", R"({\rtf1\ansi\ansicpg1250 \'E8\'9A})", U"čš"},
        TextCase{"Cp437", R"({\rtf1\pc \'e8})", U"Φ"}, TextCase{"Cp850", R"({\rtf1\ansi\ansicpg850 \'e8})", U"Þ"},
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
        TextCase{"NegativeValues", R"({\rtf1 \u-3?\u-1000?})", U"\uFFFD\uFC18"},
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
        TextCase{"RootGroupIsNeverADestination", R"({\rtf1\fonttbl\*\info visible})", U"visible"},
        // \* marks a destination only as the first thing in its group.
        TextCase{"StarInTheMiddleOfAGroupSkipsOnlyItsWord",
                 R"({\rtf1{\loch\f2\i0\b0\*\cs7\cf0 The quick brown fox}{\*\cs8 gone} jumps})",
                 U"The quick brown fox jumps"},
        TextCase{"StarAfterALineBreakStillStartsTheGroup", "{\\rtf1 a{\r\n\\*\\unknown gone}b}", U"ab"},
        TextCase{"ListDefinitionsAreNotText",
                 R"({\rtf1{\*\listtable{\list\listtemplateid1{\listlevel{\leveltext\'02\'00.;}{\levelnumbers\'01;}})"
                 R"(\listid1{\listname Seznam;}}}{\listoverridetable{\listoverride\listid1\ls1}})"
                 R"({\listtext 1.\tab}Item{\leveltext\'01x;}{\levelnumbers\'01;}{\listname L;}})",
                 U"1.\tItem"},
        TextCase{"NestedTableFallbackIsNotText", R"({\rtf1 a\nestcell{\nonesttables b\tab c\par}d\cell\row})",
                 U"a\td\n"}));

// Code pages beyond the Western and Central European ones, through the
// system's converter: a font's \fcharset, the document's \ansicpg, \mac.
INSTANTIATE_TEST_SUITE_P(
    MoreCodePages, RtfReaderText,
    ::testing::Values(
        TextCase{"Baltic", R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset186 Arial Baltic;}}\f0 \'c8})", U"Č"},
        TextCase{"Turkish", R"({\rtf1\ansi{\fonttbl{\f0\fcharset162 Arial Tur;}}\f0 \'de})", U"Ş"},
        TextCase{"Greek", R"({\rtf1\ansi{\fonttbl{\f0\fcharset161 Arial Greek;}}\f0 \'e1\'e2})", U"αβ"},
        TextCase{"Hebrew", R"({\rtf1\ansi{\fonttbl{\f0\fcharset177 David;}}\f0 \'e0})", U"א"},
        TextCase{"Arabic", R"({\rtf1\ansi{\fonttbl{\f0\fcharset178 Arial;}}\f0 \'c7})", U"ا"},
        TextCase{"Thai", R"({\rtf1\ansi{\fonttbl{\f0\fcharset222 Tahoma;}}\f0 \'a1})", U"ก"},
        TextCase{"Vietnamese", R"({\rtf1\ansi{\fonttbl{\f0\fcharset163 Arial;}}\f0 \'d0})", U"Đ"},
        TextCase{"AnsiCpgOfTheDocument", "{\\rtf1\\ansi\\ansicpg1254 \\'de\xfe}", U"Şş"},
        TextCase{"MacRoman", R"({\rtf1\mac \'8e})", U"é"},
        TextCase{"MacCentralEuropean", R"({\rtf1\ansi\ansicpg10029 \'89})", U"Č"},
        TextCase{"MacCharsetOfAFont", R"({\rtf1\ansi{\fonttbl{\f0\fcharset88 Geneva CE;}}\f0 \'89})", U"Č"},
        TextCase{"ShiftJis", R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'92\'86\'8d\'91})",
                 U"中国"},
        TextCase{"ShiftJisTrailBytesAsTextAndSymbols", R"({\rtf1\ansi\ansicpg932 \'83e\'95\\x})", U"テ表x"},
        TextCase{"Gbk", R"({\rtf1\ansi{\fonttbl{\f0\fcharset134 SimSun;}}\f0 \'d6\'d0})", U"中"},
        TextCase{"Big5", R"({\rtf1\ansi{\fonttbl{\f0\fcharset136 MingLiU;}}\f0 \'a4\'a4})", U"中"},
        TextCase{"Korean", R"({\rtf1\ansi{\fonttbl{\f0\fcharset129 Batang;}}\f0 \'c7\'d1})", U"한"},
        TextCase{"DoubleByteTextAsUnicodeWithFallback", R"({\rtf1\ansi\ansicpg932\uc2 \u20013\'92\'86\uc1 x})", U"中x"},
        TextCase{"LeadByteWithoutItsTrail", R"({\rtf1\ansi\ansicpg932 a\'92\u269?b\'92})", U"a\uFFFDčb\uFFFD"},
        TextCase{"LeadByteThenAnotherFont",
                 R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 M;}{\f1\fcharset0 A;}}\f0 \'92\f1 \'e8})", U"\uFFFDè"},
        TextCase{"DoubleByteFontName",
                 R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 \'82\'6c\'82\'72 \'96\'be\'92\'a9;}}\f0 \'92\'86})", U"中"},
        TextCase{"UnknownToTheSystemFallsBackTo1252", R"({\rtf1\ansi\ansicpg31337 \'e8})", U"è"},
        // Word's Japanese: the Western font is current, the double-byte one
        // is named by \dbch\af; \hich marks a byte that is single.
        TextCase{"DoubleByteTextWhileAWesternFontIsCurrent",
                 R"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\froman\fcharset0 Times New Roman;}{\f11\fcharset128 M;}})"
                 R"(\loch\af0\hich\af0\dbch\af11\loch\f0 Tokyo \'92\'86\'8d\'91})",
                 U"Tokyo 中国"},
        TextCase{"HighAnsiByteStaysSingle",
                 R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset0 Times;}{\f11\fcharset128 M;}})"
                 R"(\dbch\af11\loch\f0 caf\hich\f0 \'e9\loch\f0 !})",
                 U"café!"},
        TextCase{"RawDoubleByteText",
                 "{\\rtf1\\ansi\\ansicpg932 a\x92\x86"
                 "b}",
                 U"a中b"},
        // A Czech document whose double-byte font is Chinese stays Czech.
        TextCase{"SingleByteDocumentWithADoubleByteFont",
                 R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0\fcharset238 Calibri;}{\f13\fcharset134 SimSun;}})"
                 R"(\dbch\af13\loch\f0 \'e8\'9a})",
                 U"čš"}));

// Symbol fonts: their bytes and the private-use characters they give
// through \uN mean the signs the font shows.
INSTANTIATE_TEST_SUITE_P(
    SymbolFonts, RtfReaderText,
    ::testing::Values(
        TextCase{"SymbolByCharset",
                 R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f3\fcharset2 Symbol;}}\f0 a{\f3 a\'b7}})", U"aα•"},
        TextCase{"SymbolByName", R"({\rtf1\ansi{\fonttbl{\f1 Symbol;}}{\f1 p\'b3}})", U"π≥"},
        TextCase{"WingdingsBullets", R"({\rtf1\ansi{\fonttbl{\f2\fnil\fcharset2 Wingdings;}}{\f2 \'a7\'fc\'d8\'76}})",
                 U"▪✓➢❖"},
        TextCase{"PrivateUseBullet", R"({\rtf1\ansi {\listtext \u61623\'b7\tab}Item})", U"•\tItem"},
        TextCase{"PrivateUseInWingdings", R"({\rtf1\ansi{\fonttbl{\f2\fcharset2 Wingdings;}}{\f2 \u61692 ?}})", U"✓"},
        TextCase{"FontNameIsNotReadAsSymbols", R"({\rtf1\ansi{\fonttbl{\f3\fcharset2 Symbol;}}\f3 a})", U"α"},
        // Our own files declare code page 1250 for every font: a font
        // called Symbol there is an ordinary one, and U+F0xx stays itself.
        TextCase{"OurOwnFilesKeepTheirLetters",
                 R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0\fnil\fcharset238 Symbol;}}\f0 a\u61623?})", U"a\uF0B7"}));

// The end of the input closes whatever is open, and the text so far is kept. Pending pieces are
// settled there too: the half escape \'e becomes U+000E and a waiting high surrogate becomes
// U+FFFD. A \bin that claims more than is left takes all the rest, so "after" is lost.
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
    // Blanks may stand before the header, but a letter or a byte order mark may not, and the word
    // must be exactly rtf: \rtfx1 is another word.
    for (const std::string input :
         {"", "hello", "rtf1", "{rtf1}", "\\rtf1", "{\\rtfx1 a}", "x{\\rtf1 a}", "\xEF\xBB\xBF{\\rtf1 a}"}) {
        const Outcome<RichDocument> read = ReadRtf(input);
        EXPECT_FALSE(read.ok()) << input;
        // The conditional keeps failure() from being called on a successful read; in that case the
        // true makes the expectation fail instead.
        EXPECT_FALSE(read ? true : read.failure().reason.empty());
        // LooksLikeRtf has to draw the same line as ReadRtf, or a file could be taken for RTF and
        // then be refused.
        EXPECT_FALSE(LooksLikeRtf(input)) << input;
    }
    // Neither the version number nor the closing brace is required.
    const Outcome<RichDocument> bare = ReadRtf("{\\rtf");
    ASSERT_TRUE(bare.ok()) << "a bare header is an empty RTF document";
    EXPECT_TRUE(bare.value().text.empty());
}

// A symbol font's own name reads as text, not as the signs of the font.
TEST(RtfReader, SymbolFontKeepsItsName) {
    const RichDocument document = ReadOrFail(R"({\rtf1\ansi{\fonttbl{\f3\fcharset2 Symbol;}}\f3 a})");
    // The lookup goes by α because the body's letter a is read through the font, whereas the name
    // in the font table stays in Latin letters.
    EXPECT_EQ(FormatOf(document, U"α").fontFamily, "Symbol");
}

// The colour table opens with an empty entry, so \cf1 is red, \cf2 is blue and \cf0 means no
// colour. The alternative name nested in the Courier New entry must not leak into the family. The
// middle line is an ordinary literal so that it starts with a real line break, which must not show
// up in the text.
const char* const kFormatted =
    R"({\rtf1\ansi\ansicpg1250\deff0)"
    R"({\fonttbl{\f0\fswiss\fcharset238 Arial;}{\f1\fmodern\fcharset238 Courier New{\*\falt Courier};}})"
    R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
    "\n\\pard\\plain \\fs20 plain {\\b bold}{\\i italic}{\\ul under\\ulnone line} "
    R"(\f1\fs28 mono\cf1  red\cf2  blue\cf0  auto\plain  reset})";

TEST(RtfReader, CharacterFormatting) {
    const RichDocument document = ReadOrFail(kFormatted);
    EXPECT_EQ(document.text, U"plain bolditalicunderline mono red blue auto reset");

    // No \f0 stands in the body: Arial comes from \deff0, and the size from the \fs20 after
    // \plain.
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
    // \cf0 must clear the colour altogether, not set black.
    EXPECT_EQ(FormatOf(document, U"auto"), mono);
    // \plain brings back the default font but not the earlier \fs20, which was set in the text;
    // size 0 means that no size was given.
    EXPECT_EQ(FormatOf(document, U"reset"), (CharFormat{"Arial", 0, false, false, false, std::nullopt}));
}

TEST(RtfReader, AdjacentRunsWithEqualFormatsMerge) {
    // Different groups and even different font numbers, but one visible format.
    const RichDocument document =
        ReadOrFail(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Arial;}}{\b a}{\b b}\f1{\b c}\b d\b0 e\par f})");
    EXPECT_EQ(document.text, U"abcde\nf");
    ASSERT_EQ(document.runs.size(), 2u);
    // The letters a to d make one bold run of 4. Without a \deff, a and b still get font 0, so
    // their family equals that of c and d, which use font 1.
    EXPECT_EQ(document.runs[0], (FormatRun{0, 4, CharFormat{"Arial", 0, true, false, false, std::nullopt}}));
    // The second run is 3 long because the break from \par is a character too and takes the format
    // in force there.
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
        // This has to stop the test: on an empty document FormatAt returns the default format, and
        // the rows that expect {} would pass without reading anything.
        ASSERT_EQ(document.text, U"x") << c.rtf;
        EXPECT_EQ(FormatAt(document, 0), c.format) << c.rtf;
    }
}

// Hostile inputs: each must finish (quickly, in one pass) without a crash and
// keep the text it can.
TEST(RtfReaderHostile, MillionNestedGroups) {
    const std::size_t depth = 1'000'000;
    // One call per level would exhaust the stack at this depth. The final b proves that every
    // brace is counted even where the nesting is deepest: if the root were closed too early, b
    // would be dropped as text after the document.
    const std::string rtf = "{\\rtf1 a" + std::string(depth, '{') + "deep" + std::string(depth, '}') + "b}";
    const RichDocument document = ReadOrFail(rtf);
    EXPECT_EQ(document.text, U"adeepb");
}

TEST(RtfReaderHostile, MillionOpenGroupsNeverClosed) {
    // Here the text must come out although no closing brace ever arrives.
    const RichDocument document = ReadOrFail("{\\rtf1 a" + std::string(1'000'000, '{') + "z");
    EXPECT_EQ(document.text, U"az");
}

TEST(RtfReaderHostile, DestinationsBeyondTheDepthLimitAreStillSkipped) {
    // Together with the root this makes 5001 open groups. Even there a skipped group must end at
    // its own brace, so that b is read again, and c must still fall inside the root.
    const std::string open(5000, '{');
    const std::string close(5000, '}');
    const RichDocument document = ReadOrFail("{\\rtf1 " + open + "a{\\*\\secret x{y}z}{\\pict 0102}b" + close + "c}");
    EXPECT_EQ(document.text, U"abc");
}

TEST(RtfReaderHostile, FormattingInsideTheDepthLimitIsRestored) {
    // With the root group 1000 groups are open at the \b, and closing them must bring back the
    // format from before it, so only the a is bold.
    const std::string open(999, '{');
    const std::string close(999, '}');
    const RichDocument document = ReadOrFail("{\\rtf1 " + open + "\\b a" + close + "b}");
    EXPECT_EQ(document.text, U"ab");
    EXPECT_TRUE(FormatAt(document, 0).bold);
    EXPECT_FALSE(FormatAt(document, 1).bold);
}

TEST(RtfReaderHostile, HugeBinAndParameters) {
    // Numbers far too long for an integer must not upset the text between them. The \bin at the
    // end asks for more bytes than are left, which here is none at all.
    const RichDocument document =
        ReadOrFail("{\\rtf1\\uc99999999999999999999999999 \\fs" + std::string(100000, '9') +
                   " a\\f-99999999999999 b"
                   "\\cf99999999999999 c\\ansicpg-7 \\'e8\\deff99999999999999 d\\bin999999999999999999999999");
    // The è shows that \ansicpg-7 is no usable page and that 1252 applies.
    EXPECT_EQ(document.text, U"abc\u00E8d");
}

TEST(RtfReaderHostile, LongControlWordAndLongText) {
    const std::string word(1'000'000, 'x');
    const std::string text(1'000'000, 'y');
    const RichDocument document = ReadOrFail("{\\rtf1\\" + word + " " + text + "}");
    // The unknown word vanishes together with the blank that ends it, so the length is exactly
    // that of the y's.
    EXPECT_EQ(document.text.size(), text.size());
    // Text without any formatting still gets a run, and a single one however long it is.
    EXPECT_EQ(document.runs.size(), 1u);
}

TEST(RtfReaderHostile, ManyFormatChangesStayLinear) {
    std::string rtf = "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}";
    for (int i = 0; i < 200'000; ++i) {
        // Even steps add a coloured y that is not bold, odd steps a bold x without colour, since
        // the group's end undoes its \cf1. Neighbours thus always differ and can never merge,
        // which gives one run per character. Going back over the earlier runs at each change would
        // take quadratic time.
        rtf += (i % 2) ? "\\b x" : "{\\b0\\cf1 y}";
    }
    rtf += "}";
    const RichDocument document = ReadOrFail(rtf);
    EXPECT_EQ(document.text.size(), 200'000u);
    EXPECT_EQ(document.runs.size(), 200'000u);
}

TEST(RtfReaderHostile, RandomBytesAfterTheHeader) {
    // The fixed seed and plain remainders give the same bytes with every standard library, whereas
    // the library's distributions may differ, so a failure can be repeated from its round number.
    std::mt19937 random(12345);
    // Bytes that make up RTF are more likely than the rest.
    const std::string alphabet = "{}\\\\\\'*;0123456789-abcdefuvbinplartx \r\n\x80\xff";
    for (int round = 0; round < 200; ++round) {
        std::string rtf = "{\\rtf1 ";
        const int length = 1 + static_cast<int>(random() % 5000);
        for (int i = 0; i < length; ++i) {
            // A quarter of the bytes are arbitrary; the rest come from the alphabet, where the
            // backslash stands three times and so turns up more often than a brace.
            rtf.push_back(random() % 4 == 0 ? static_cast<char>(random() & 0xFF)
                                            : alphabet[random() % alphabet.size()]);
        }
        const Outcome<RichDocument> read = ReadRtf(rtf);
        // Once the header is right, no sequence of bytes after it may make the reader refuse the
        // document.
        ASSERT_TRUE(read.ok());
        const RichDocument& document = read.value();
        ASSERT_TRUE(RunsAreWellFormed(document)) << round;
        for (char32_t c : document.text) {
            // Whatever the input, the text holds whole Unicode characters without NUL, \r or
            // surrogates: the reader drops the first two and puts U+FFFD for a lone surrogate.
            ASSERT_TRUE(c != 0 && c != '\r' && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) << round;
        }
    }
}

}  // namespace
}  // namespace sifry
