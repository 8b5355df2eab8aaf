#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/cp_text.h"
#include "ciphers/decoders.h"
#include "ciphers/panel_model.h"

namespace sifry {
namespace {

using sifry_test::Cp;

// What a cipher keeps of its filtered input, which its decoder gives back.
enum class Kept {
    Filtered,               // the filtered input itself
    FilteredWithoutBlanks,  // ... without blanks when the check box is ticked
    MorseLetters,           // each byte as the Morse decoder reads its code
};

// When the panel's text has more than one reading, only a reading is asked for.
enum class Unique {
    Always,
    UnlessTrailingSpace,  // the text's own trailing spaces look like the grid's padding
    UnlessCrLfWritten,    // a CR and an LF written side by side merge in the panel
};

using Decoder = std::function<Outcome<Text>(std::string_view, int)>;

struct RoundTrip {
    const char* cliName;
    std::vector<int> counts;
    std::vector<bool> skipBlanks;  // both for the ciphers with a check box
    Kept kept;
    Unique unique;
    Decoder decode;
};

template <Outcome<Text> (*F)(std::string_view)>
Decoder NoCount() {
    return [](std::string_view text, int) { return F(text); };
}

const std::vector<RoundTrip>& RoundTrips() {
    static const std::vector<RoundTrip> table = {
        {"morse",
         {0},
         {true},
         Kept::MorseLetters,
         Unique::Always,
         [](std::string_view text, int) { return DecodeMorse(text); }},
        {"reverse", {0}, {true}, Kept::Filtered, Unique::Always, NoCount<DecodeReverse>()},
        {"swap", {0}, {true}, Kept::Filtered, Unique::Always, NoCount<DecodeSwap>()},
        {"shift",
         {0, 1, 3, 13, 25, 26, 27, 51, 100, INT_MAX},
         {true, false},
         Kept::FilteredWithoutBlanks,
         Unique::Always,
         DecodeShift},
        {"pad",
         {-5, 0, 1, 2, 3, 7, 100, 101, INT_MAX},
         {true, false},
         Kept::FilteredWithoutBlanks,
         Unique::Always,
         DecodePad},
        {"interleave",
         {-3, 0, 1, 2, 3, 4, 5, 7, 10, 25, 100},
         {true, false},
         Kept::Filtered,
         Unique::UnlessCrLfWritten,
         DecodeInterleave},
        {"neighbours", {0}, {true}, Kept::Filtered, Unique::Always, NoCount<DecodeNeighbours>()},
        {"numbers", {0}, {true}, Kept::Filtered, Unique::Always, NoCount<DecodeNumbers>()},
        {"columns", {0}, {true}, Kept::Filtered, Unique::Always, NoCount<DecodeColumnsTopDown>()},
        {"columns-alt", {0}, {true}, Kept::Filtered, Unique::Always, NoCount<DecodeColumnsDownUp>()},
        {"rows-lr", {0}, {true}, Kept::Filtered, Unique::UnlessTrailingSpace, NoCount<DecodeRowsRightLeft>()},
        {"rows-rl", {0}, {true}, Kept::Filtered, Unique::UnlessTrailingSpace, NoCount<DecodeRowsLeftRight>()},
        {"spiral", {0}, {true}, Kept::Filtered, Unique::UnlessTrailingSpace, NoCount<DecodeSpiral>()},
    };
    return table;
}

// Random texts as a user may have them: letters of both cases, Czech
// letters, digits, blanks and line ends of every kind, punctuation, other
// bytes; the input panel then reads them with CR LF line ends.
Text RandomText(std::mt19937_64& rng, std::size_t length) {
    static const Text czech = Cp("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    static const std::vector<std::string> pieces = {" ", "  ", "\r\n", "\n", "\r", "\t",   ",",    ".",    "!",   "?",
                                                    "-", "(",  "/",    "@",  "[",  "\x7F", "\x81", "\xA0", "\xFF"};
    Text text;
    while (text.size() < length) {
        const auto kind = rng() % 10;
        if (kind < 3) {
            text.push_back(static_cast<char>('A' + rng() % 26));
        } else if (kind < 5) {
            text.push_back(static_cast<char>('a' + rng() % 26));
        } else if (kind == 5) {
            text.push_back(czech[rng() % czech.size()]);
        } else if (kind == 6) {
            text.push_back(static_cast<char>('0' + rng() % 10));
        } else if (kind == 7) {
            text.push_back(static_cast<char>(1 + rng() % 255));
        } else {
            text += pieces[rng() % pieces.size()];
        }
    }
    PanelModel inputPanel;
    inputPanel.SetText(text);
    return inputPanel.text();
}

Text KeptInput(const RoundTrip& row, const CipherCommand& command, std::string_view input, bool skipBlanks) {
    const Text filtered = PrepareInput(command, input, skipBlanks);
    switch (row.kept) {
        case Kept::Filtered:
            return filtered;
        case Kept::FilteredWithoutBlanks:
            return skipBlanks ? StripBlanks(filtered) : filtered;
        case Kept::MorseLetters: {
            Text letters;
            for (const char c : filtered) {
                const std::string_view code = CharToMorse(static_cast<unsigned char>(c));
                if (!code.empty()) letters += MorseToChar(code);
            }
            return letters;
        }
    }
    return filtered;
}

bool IsUnique(const RoundTrip& row, const Text& kept, const CommandOutput& output) {
    switch (row.unique) {
        case Unique::Always:
            return true;
        case Unique::UnlessTrailingSpace:
            return kept.empty() || kept.back() != ' ';
        case Unique::UnlessCrLfWritten:
            return RawBytes(output).find("\r\n") == Text::npos;
    }
    return true;
}

Text ThroughPanel(const CipherCommand& command, std::string_view input, const CommandParams& params) {
    PanelModel panel;
    Deliver(RunCommand(command, input, params), panel);
    return panel.text();
}

TEST(DecoderRoundTrip, DecodingThePanelTextGivesTheKeptInputBack) {
    std::mt19937_64 rng(20261217);
    std::vector<Text> texts = {
        "", "a", " ", "\r\n", "Ab", Cp("Příliš žluťoučký kůň úpěl ďábelské ódy"), "ABCDEFGHI", "a\r\n\r\nb  "};
    for (std::size_t length = 2; length < 40; ++length) texts.push_back(RandomText(rng, length));
    for (int i = 0; i < 60; ++i) texts.push_back(RandomText(rng, 40 + rng() % 260));

    for (const RoundTrip& row : RoundTrips()) {
        const CipherCommand* command = FindCommandByCliName(row.cliName);
        ASSERT_NE(command, nullptr) << row.cliName;
        for (const Text& input : texts) {
            for (const int count : row.counts) {
                for (const bool skipBlanks : row.skipBlanks) {
                    LetterRandom random(static_cast<std::uint64_t>(input.size()) * 7919u + 1u);
                    CommandParams params;
                    params.count = count;
                    params.skipBlanks = skipBlanks;
                    params.random = &random;
                    const CommandOutput output = RunCommand(*command, input, params);
                    PanelModel panel;
                    Deliver(output, panel);
                    const Text kept = KeptInput(row, *command, input, skipBlanks);

                    const Outcome<Text> decoded = row.decode(panel.text(), count);
                    const auto context = ::testing::Message() << row.cliName << " count " << count << " skipBlanks "
                                                              << skipBlanks << " input \"" << input << "\"";
                    ASSERT_TRUE(decoded.ok()) << context << ": " << decoded.failure().reason;
                    if (IsUnique(row, kept, output)) {
                        EXPECT_EQ(decoded.value(), kept) << context;
                    } else {
                        // Another reading: it must give the same panel text.
                        EXPECT_EQ(ThroughPanel(*command, decoded.value(), params), panel.text()) << context;
                    }
                }
            }
        }
    }
}

TEST(DecoderRoundTrip, ShiftIsATrueModularInverseForNegativeCounts) {
    // The cipher's own negative counts leave the alphabet; the decoder's do not.
    struct Case {
        std::string text;
        int count;
        std::string decoded;
    };
    const std::vector<Case> cases = {
        {"XYZA", -3, "ABCD"},  {"ABC", -26, "ABC"},
        {"ABC", -27, "BCD"},   {"ABC", INT_MIN, "YZA"},  // INT_MIN is -24 modulo 26: back by 2
        {"abc 1", 1, "ZAB 1"},
    };
    for (const Case& c : cases) {
        const Outcome<Text> decoded = DecodeShift(c.text, c.count);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value(), c.decoded) << c.text << " " << c.count;
    }
}

TEST(DecoderRoundTrip, GridsOfEverySizeReadBack) {
    // Large grids take the decoders' blocked paths; every side up to 70.
    for (std::size_t length = 1; length <= 70 * 70; length += length < 200 ? 1 : 97) {
        Text text(length, ' ');
        for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('!' + (i * 7919) % 90);
        for (const RoundTrip& row : RoundTrips()) {
            const std::string name = row.cliName;
            if (name != "columns" && name != "columns-alt" && name != "rows-lr" && name != "rows-rl" &&
                name != "spiral") {
                continue;
            }
            const CipherCommand& command = *FindCommandByCliName(row.cliName);
            CommandParams params;
            const Outcome<Text> decoded = row.decode(ThroughPanel(command, text, params), 0);
            ASSERT_TRUE(decoded.ok()) << row.cliName << " " << length;
            EXPECT_EQ(decoded.value(), text) << row.cliName << " " << length;
        }
    }
}

TEST(DecoderRoundTrip, ReversalUndoesThePanelsDoubledLineEnds) {
    // "a\r\nb" reversed is "b\n\ra", which the panel shows as two line ends.
    EXPECT_EQ(DecodeReverse("b\r\n\r\na").value(), "a\r\nb");
    // A line end typed by hand stays one.
    EXPECT_EQ(DecodeReverse("ba\r\ndc").value(), "cd\r\nab");
}

struct Malformed {
    const char* name;
    std::function<Outcome<Text>(std::string_view)> decode;
    std::string text;
    std::size_t offset;
};

TEST(DecoderErrors, NameTheOffsetWhereTheTextStopsFitting) {
    const std::vector<Malformed> cases = {
        {"neighbours pair that fits no letter", DecodeNeighbours, "ZB AD", 3},
        {"neighbours letter without partner", DecodeNeighbours, "ZBY", 2},
        {"neighbours letter then a digit", DecodeNeighbours, "A1", 0},
        {"number above 26", DecodeNumbers, "1,27,", 2},
        {"number zero", DecodeNumbers, "0,", 0},
        {"three digits", DecodeNumbers, "100,", 0},
        {"number without comma", DecodeNumbers, "1,2", 3},
        {"digit letter without comma", DecodeNumbers, "1, A", 4},
        {"columns of wrong lengths", DecodeColumnsTopDown, "ab\r\nc\r\ndef\r\n", 4},
        {"rows longer than the square", DecodeRowsRightLeft, "a\r\nb\r\n", 3},
        {"rows of different lengths", DecodeRowsLeftRight, "abc\r\nd\r\nef\r\n", 5},
        {"spiral not square", DecodeSpiral, "ab\r\nc\r\n", 4},
    };
    for (const Malformed& c : cases) {
        const Outcome<Text> decoded = c.decode(c.text);
        ASSERT_FALSE(decoded.ok()) << c.name;
        EXPECT_FALSE(decoded.failure().reason.empty()) << c.name;
        EXPECT_EQ(decoded.failure().offset, c.offset) << c.name;
    }
}

TEST(DecoderErrors, WellFormedGroupsDecode) {
    EXPECT_EQ(DecodeNumbers("8,1,10,15,10, A,J,-26,").value(), "HAJOJ 09-Z");
    EXPECT_EQ(DecodeNeighbours("ZBYA GI\r\n").value(), "AZ H\r\n");
    EXPECT_FALSE(std::string_view(kLetterSetsNotDecodable).empty());
}

}  // namespace
}  // namespace sifry
