/*
 * Writes documents as RTF, reads them back and compares the text and the format of each character
 * with what went in. ExpectRoundTrip does this for the parameterised documents and for the code
 * page test; what it expects comes from the input runs completed by the defaults, so writer and
 * reader are tested as a pair. The other tests call WriteRtf directly, to look at the bytes
 * themselves or to try other defaults and malformed runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ciphers/cp1250.h"
#include "richtext/rtf.h"
#include "richtext_test_support.h"

namespace sifry {
namespace {

using test::FormatAt;
using test::ReadOrFail;
using test::Utf8;

// The size is in half points, so 26 is 13 points. No colour is set, so a character whose run names
// none must read back without one.
const CharFormat kPanelFont{"Courier New", 26, false, false, false, std::nullopt};

// Family, size and colour have a value that means unset. Bold, italic and underline are plain
// flags, so a run's false stands even where the defaults say true.
CharFormat WithDefaults(CharFormat format, const CharFormat& defaults) {
    if (format.fontFamily.empty()) format.fontFamily = defaults.fontFamily;
    if (format.halfPoints == 0) format.halfPoints = defaults.halfPoints;
    if (!format.color) format.color = defaults.color;
    return format;
}

// What a character should read back as: its run's format completed by the
// defaults, or the defaults where no run covers it.
CharFormat ExpectedFormat(const RichDocument& document, std::size_t index, const CharFormat& defaults) {
    // The first run that covers the index decides, so this suits documents whose runs do not
    // overlap, as in the round trip cases.
    for (const FormatRun& run : document.runs) {
        if (index >= run.start && index < run.start + run.length) {
            return WithDefaults(run.format, defaults);
        }
    }
    return defaults;
}

void ExpectRoundTrip(const RichDocument& document, const CharFormat& defaults) {
    const std::string rtf = WriteRtf(document, defaults);
    for (const char byte : rtf) {
        // Where char is signed, a byte of 0x80 or more is negative and would pass the comparison
        // without the cast.
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "RTF output is 7-bit:\n" << rtf;
    }
    const RichDocument back = ReadOrFail(rtf);
    // Has to come before the loop: equal texts guarantee that each index used there also exists in
    // the document read back.
    ASSERT_EQ(Utf8(back.text), Utf8(document.text)) << rtf;
    for (std::size_t i = 0; i < document.text.size(); ++i) {
        ASSERT_EQ(FormatAt(back, i), ExpectedFormat(document, i, defaults)) << "character " << i << "\n" << rtf;
    }
}

CharFormat Format(std::string family, int halfPoints, bool bold, bool italic, bool underline,
                  std::optional<std::uint32_t> color = std::nullopt) {
    return CharFormat{std::move(family), halfPoints, bold, italic, underline, color};
}

struct RoundTripCase {
    const char* name;
    RichDocument document;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTrip, WriteThenReadKeepsTextAndFormat) { ExpectRoundTrip(GetParam().document, kPanelFont); }

// Runs are start, length and format, counted in characters: {14, 4} covers "sraz", and the gap
// from 18 to 20 has to fall back to the defaults. Blanks at the edges of runs matter because RTF
// takes one space after a control word as its delimiter, so a careless writer loses a real one.
// Braces and backslashes in the text, and a semicolon in a font name, would otherwise be read as
// syntax.
INSTANTIATE_TEST_SUITE_P(
    Documents, RtfRoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", {}},
        RoundTripCase{"CzechWithoutRuns", {U"Příliš žluťoučký kůň úpěl ďábelské ódy.\nĚŠČŘŽÝÁÍÉÚŮ ěščřžýáíéúůňťď", {}}},
        RoundTripCase{"Formatting",
                      {U"Tajná zpráva: sraz u staré hájovny v pátek.\nKonec.",
                       {{0, 6, Format("", 0, true, false, false)},
                        {6, 7, Format("Times New Roman", 40, false, true, false)},
                        {14, 4, Format("", 0, true, true, true, 0xC00000)},
                        {21, 5, Format("Arial", 20, false, false, true, 0x0000FF)},
                        {27, 7, Format("", 0, false, false, false, 0xC00000)},
                        {44, 6, Format("Courier New", 26, false, false, false)}}}},
        RoundTripCase{
            "RunsWithLeadingAndTrailingBlanks",
            {U" a \t1\n 2 ", {{0, 3, Format("", 0, true, false, false)}, {3, 6, Format("", 0, false, true, false)}}}},
        RoundTripCase{"SyntaxCharacters", {U"\\{}\\par {\\b x}; \\'e8 \\u269?", {}}},
        RoundTripCase{"LineEndsAndTabs", {U"\n\na\tb\t\t\n1\t2\n", {}}},
        RoundTripCase{"OutsideCodePage1250", {U"ж Ω € „“ ‰ \U0001F600 \uFFFD \u4E2D", {}}},
        RoundTripCase{"ControlCharacters", {U"\u0001\u0002\u001F\u007F\u0081\u0083\u0088\u0090\u0098", {}}},
        RoundTripCase{"FontNamesWithCzechLettersAndSemicolons",
                      {U"ab",
                       {{0, 1, Format("Písmo; zvláštní {x}", 0, false, false, false)},
                        {1, 1, Format("Ωmega", 0, false, false, false)}}}}));

TEST(RtfWriter, EveryCodePage1250CharacterRoundTrips) {
    RichDocument document;
    // Starts at 1 and skips the carriage return, which leaves 254 characters in one text without
    // runs; the line feed stays in.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r') {
            document.text.push_back(Cp1250ToUnicode(static_cast<unsigned char>(byte)));
        }
    }
    ExpectRoundTrip(document, kPanelFont);
}

TEST(RtfWriter, WritesCodePage1250AsHexAndTheRestAsUnicode) {
    const std::string rtf = WriteRtf({U"čŠ ж\U0001F600", {}}, kPanelFont);
    // rfind with position 0 can match at the very start only, so this checks the prefix.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1250\\deff0", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset238 Courier New;}}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\'e8\\'8a \\u1078?\\u-10179?\\u-8704?"), std::string::npos) << rtf;
}

TEST(RtfWriter, DefaultsFillOnlyEmptyFields) {
    const CharFormat defaults{"Courier New", 26, true, true, true, 0x123456};
    const RichDocument document{U"abc", {{1, 1, Format("Arial", 0, false, false, false)}}};
    const RichDocument back = ReadOrFail(WriteRtf(document, defaults));
    ASSERT_EQ(back.text, U"abc");
    EXPECT_EQ(FormatAt(back, 0), defaults);
    // The family is the run's own, size and colour come from the defaults, and the three flags
    // stay off although the defaults turn them on.
    EXPECT_EQ(FormatAt(back, 1), Format("Arial", 26, false, false, false, 0x123456));
    EXPECT_EQ(FormatAt(back, 2), defaults);
}

TEST(RtfWriter, NoFontAnywhereLeavesThePanelFont) {
    const RichDocument back = ReadOrFail(WriteRtf({U"x", {{0, 1, Format("", 0, true, false, false)}}}, CharFormat{}));
    ASSERT_EQ(back.text, U"x");
    // With no family or size in the run or the defaults, both must read back as unset, while the
    // bold flag still comes through.
    EXPECT_EQ(FormatAt(back, 0), Format("", 0, true, false, false));
}

TEST(RtfWriter, MalformedRunsStillWriteEveryCharacterOnce) {
    // The runs are out of order, overlap at characters 2 and 4, reach past the end of six
    // characters, have no length, or start at SIZE_MAX, where start plus length wraps around.
    const RichDocument document{U"abcdef",
                                {{4, 100, Format("", 0, true, false, false)},
                                 {1, 2, Format("", 0, false, true, false)},
                                 {2, 3, Format("", 0, false, false, true)},
                                 {SIZE_MAX, SIZE_MAX, Format("", 0, true, true, true)},
                                 {0, 0, Format("Arial", 0, false, false, false)}}};
    const RichDocument back = ReadOrFail(WriteRtf(document, kPanelFont));
    EXPECT_EQ(back.text, U"abcdef");
    // Character 4 lies in the bold run and in the underlined one from 2 to 4, and bold has to
    // survive. Character 0 is covered by no run, so bold there would mean that an out-of-range run
    // had leaked in.
    EXPECT_TRUE(FormatAt(back, 4).bold);
    EXPECT_FALSE(FormatAt(back, 0).bold);
}

}  // namespace
}  // namespace sifry
