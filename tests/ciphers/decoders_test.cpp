/*
 * Checks decoders against the ciphers they undo: a text runs through a cipher command, is
 * delivered to a panel model, and the panel's text must decode to what the cipher kept of its
 * input. The RoundTrips table pairs a command with its decoder, its settings and how strictly the
 * result is compared; the random texts and the grid sizes both walk that table. Other tests feed
 * the decoders hand-written forms, pasted layouts, malformed texts with the offset expected in the
 * refusal, and very long runs of line ends. Texts are code-page-1250 bytes, so literals with Czech
 * letters pass through Cp first and a letter is one byte.
 */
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
    MorseText,              // each byte as the Morse decoder reads its code
};

// When the panel's text has more than one reading, only a reading is asked for.
enum class Unique {
    Always,
    UnlessTrailingSpace,  // the text's own trailing spaces look like the grid's blanks
    UnlessCrLfWritten,    // a CR and an LF written side by side merge in the panel
};

using Decoder = std::function<Outcome<Text>(std::string_view, int)>;

// One command with its decoder. The main round trip runs every count with every skipBlanks value
// on every text, so a longer list multiplies the running time. A cipher that takes neither setting
// has one value in each list, which still gives it one pass.
struct RoundTrip {
    const char* cliName;
    std::vector<int> counts;
    std::vector<bool> skipBlanks;  // both for the ciphers with a check box
    Kept kept;
    Unique unique;
    Decoder decode;
};

// Adapts a decoder without a count to the Decoder signature by dropping the second argument. F
// must have exactly this signature; DecodeMorse can also be called with a callback, so the table
// wraps it in a lambda of its own.
template <Outcome<Text> (*F)(std::string_view)>
Decoder NoCount() {
    return [](std::string_view text, int) { return F(text); };
}

// The table is built on the first call and shared by the tests after that. For the shift, counts
// of 26 and more check the wrap round the alphabet: 27 acts as 1, 51 as 25 and 100 as 22. Negative
// shift counts are absent because the cipher and its decoder treat them differently; they have
// their own test below.
const std::vector<RoundTrip>& RoundTrips() {
    static const std::vector<RoundTrip> table = {
        {"morse",
         {0},
         {true},
         Kept::MorseText,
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
        {"columns", {0}, {true}, Kept::Filtered, Unique::UnlessTrailingSpace, NoCount<DecodeColumnsTopDown>()},
        {"columns-alt", {0}, {true}, Kept::Filtered, Unique::UnlessTrailingSpace, NoCount<DecodeColumnsDownUp>()},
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
    // One byte per letter after Cp, so indexing by a random byte position picks a whole letter; in
    // UTF-8 it could cut one in half.
    static const Text czech = Cp("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    static const std::vector<std::string> pieces = {" ", "  ", "\r\n", "\n", "\r", "\t",   ",",    ".",    "!",   "?",
                                                    "-", "(",  "/",    "@",  "[",  "\x7F", "\x81", "\xA0", "\xFF"};
    Text text;
    // A piece can add two bytes, so the text may end one byte over the length asked for, and the
    // panel may lengthen it further when it turns a lone CR or LF into CR LF.
    while (text.size() < length) {
        // Out of ten draws on average, three give a capital, two a small letter, one each a Czech
        // letter, a digit and an arbitrary byte, and two a blank, line end or odd character from
        // the pieces.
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
            // The range is 1 to 255, so this never yields a NUL byte.
            text.push_back(static_cast<char>(1 + rng() % 255));
        } else {
            text += pieces[rng() % pieces.size()];
        }
    }
    PanelModel inputPanel;
    inputPanel.SetText(text);
    return inputPanel.text();
}

// Works out the text the decoder should give back, without calling the decoder. It starts from
// PrepareInput with the same command and check box as the run under test, then applies the loss
// that the row's cipher causes beyond that filter.
Text KeptInput(const RoundTrip& row, const CipherCommand& command, std::string_view input, bool skipBlanks) {
    const Text filtered = PrepareInput(command, input, skipBlanks);
    switch (row.kept) {
        case Kept::Filtered:
            return filtered;
        case Kept::FilteredWithoutBlanks:
            return skipBlanks ? StripBlanks(filtered) : filtered;
        case Kept::MorseText: {
            // Letters small, the punctuation as it was, the parentheses'
            // one code read as an opening one, then a closing one.
            Text letters;
            bool open = false;
            for (const char c : filtered) {
                const std::string_view code = CharToMorse(static_cast<unsigned char>(c));
                // A character without a Morse code leaves no trace in the cipher's output, so it
                // can't be expected back.
                if (code.empty()) continue;
                bool matched = false;
                const Text letter = MorseToChar(code, &matched);
                if (matched) {
                    letters += letter;
                } else if (c == '(' || c == ')') {
                    // Both parentheses share one code, so their order decides the reading, not the
                    // character in the input: the input "))" is expected back as "()". The flag
                    // carries over the whole text and flips at each parenthesis.
                    letters.push_back(open ? ')' : '(');
                    open = !open;
                } else {
                    // Punctuation has a code but MorseToChar doesn't match it, so the expected
                    // text keeps the character itself.
                    letters.push_back(c);
                }
            }
            return letters;
        }
    }
    // Each case above returns, so this is reached only by a value that is no named enumerator.
    return filtered;
}

// Tells whether the exact kept text may be demanded of the decoder. When it returns false, the
// round trip falls back on a weaker check that depends on the row's Unique value.
bool IsUnique(const RoundTrip& row, const Text& kept, const CommandOutput& output) {
    switch (row.unique) {
        case Unique::Always:
            return true;
        case Unique::UnlessTrailingSpace:
            return kept.empty() || kept.back() != ' ';
        case Unique::UnlessCrLfWritten:
            // Looks at the cipher's raw bytes, not the panel's text: the panel shows its line ends
            // as CR LF anyway, so only the raw bytes tell whether a separate CR and LF happened to
            // land side by side.
            return RawBytes(output).find("\r\n") == Text::npos;
    }
    return true;
}

// Gives the text a user would see after running the command. The panel is new on each call, so
// nothing of an earlier result remains in it.
Text ThroughPanel(const CipherCommand& command, std::string_view input, const CommandParams& params) {
    PanelModel panel;
    Deliver(RunCommand(command, input, params), panel);
    return panel.text();
}

TEST(DecoderRoundTrip, DecodingThePanelTextGivesTheKeptInputBack) {
    // A fixed seed makes the random texts the same in every run, so a failure can be repeated.
    std::mt19937_64 rng(20261217);
    std::vector<Text> texts = {
        "", "a", " ", "\r\n", "Ab", Cp("Příliš žluťoučký kůň úpěl ďábelské ódy"), "ABCDEFGHI", "a\r\n\r\nb  "};
    // These give 38 short texts of 2 to 39 characters, one for each length, where grids are small
    // and edge cases are dense. The next loop adds 60 longer ones of 40 to 299. With the eight
    // fixed texts that makes 106 per setting.
    for (std::size_t length = 2; length < 40; ++length) texts.push_back(RandomText(rng, length));
    for (int i = 0; i < 60; ++i) texts.push_back(RandomText(rng, 40 + rng() % 260));

    for (const RoundTrip& row : RoundTrips()) {
        const CipherCommand* command = FindCommandByCliName(row.cliName);
        // An assertion, not an expectation, because the pointer is dereferenced below.
        ASSERT_NE(command, nullptr) << row.cliName;
        for (const Text& input : texts) {
            for (const int count : row.counts) {
                for (const bool skipBlanks : row.skipBlanks) {
                    // A new generator for each combination, seeded from the input's length alone,
                    // so the outcome of one combination doesn't depend on which ones ran before
                    // it. It must outlive the run, as params holds only a pointer to it.
                    LetterRandom random(static_cast<std::uint64_t>(input.size()) * 7919u + 1u);
                    CommandParams params;
                    params.count = count;
                    params.skipBlanks = skipBlanks;
                    params.random = &random;
                    const CommandOutput output = RunCommand(*command, input, params);
                    PanelModel panel;
                    Deliver(output, panel);
                    const Text kept = KeptInput(row, *command, input, skipBlanks);

                    // The decoder gets the count but not the check box: it has to cope with either
                    // setting from the panel's text alone.
                    const Outcome<Text> decoded = row.decode(panel.text(), count);
                    const auto context = ::testing::Message() << row.cliName << " count " << count << " skipBlanks "
                                                              << skipBlanks << " input \"" << input << "\"";
                    // The reason is streamed only when the assertion fails, so failure() is not
                    // called on a successful result.
                    ASSERT_TRUE(decoded.ok()) << context << ": " << decoded.failure().reason;
                    if (IsUnique(row, kept, output)) {
                        EXPECT_EQ(decoded.value(), kept) << context;
                    } else if (row.unique == Unique::UnlessTrailingSpace) {
                        // The shortest reading: the text, maybe without some of its trailing spaces.
                        const Text& value = decoded.value();
                        // The decoded text must be a prefix of the kept one, and the rest of the
                        // kept text nothing but spaces. For a kept "ab  " the values "ab" and "ab
                        // " pass, while "a" fails on the b that is left over.
                        EXPECT_TRUE(kept.starts_with(value) && kept.find_first_not_of(' ', value.size()) == Text::npos)
                            << context << " decoded \"" << value << "\"";
                    } else {
                        // Another reading: it must give the same panel text.
                        EXPECT_EQ(ThroughPanel(*command, decoded.value(), params), panel.text()) << context;
                    }
                }
            }
        }
    }
}

// Undoing a shift of -3 means moving three letters on, past Z to A, so XYZA becomes ABCD. The
// result must stay within A to Z for any int, including INT_MIN, whose negation doesn't fit an
// int.
TEST(DecoderRoundTrip, ShiftIsATrueModularInverseForNegativeCounts) {
    // The cipher's own negative counts leave the alphabet; the decoder's do not.
    struct Case {
        std::string text;
        int count;
        std::string decoded;
    };
    // INT_MIN is -2147483648, which is -24 after taking out multiples of 26. Undoing it is 24
    // steps forward or 2 back, so A becomes Y. The last case shows that small letters come back as
    // capitals, while the blank and the digit pass through.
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

// Steps through each length up to 200 and then goes on by 97, ending at 4856 characters, a grid of
// side 70.
TEST(DecoderRoundTrip, GridsOfEverySizeReadBack) {
    // Large grids take the decoders' blocked paths; every side up to 70.
    for (std::size_t length = 1; length <= 70 * 70; length += length < 200 ? 1 : 97) {
        Text text(length, ' ');
        // The characters run from '!' to 'z', so the text holds no blank or control character and
        // must come back exactly. Since 7919 is one less than a multiple of 90, the sequence goes
        // '!', 'z', 'y' and on down, with 90 different characters before it repeats; a swapped
        // neighbour therefore shows.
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

// The decoder tells the two cases apart by the line ends in a row: two together are read as one
// reversed CR LF, a single one as itself.
TEST(DecoderRoundTrip, ReversalUndoesThePanelsDoubledLineEnds) {
    // "a\r\nb" reversed is "b\n\ra", which the panel shows as two line ends.
    EXPECT_EQ(DecodeReverse("b\r\n\r\na").value(), "a\r\nb");
    // A line end typed by hand stays one.
    EXPECT_EQ(DecodeReverse("ba\r\ndc").value(), "cd\r\nab");
}

using TextDecoder = std::function<Outcome<Text>(std::string_view)>;

// DecodeMorse also has a form with a callback for unknown groups; this wrapper fixes the
// one-argument form so that it fits the tables below.
const TextDecoder kMorse = [](std::string_view text) { return DecodeMorse(text); };

// The name appears only in failure messages. The text and the expected result are compared as
// bytes, so Czech letters or typographic dots and dashes must go through Cp.
struct Form {
    const char* name;
    TextDecoder decode;
    std::string text;
    std::string expected;
};

TEST(DecoderForms, ReadTheFormsPeopleWrite) {
    // In the neighbours cipher a letter is written as the two beside it in a circular alphabet: ZB
    // is A and YA is Z. In the numbers cipher's own output the letters A to J stand for the
    // digits, so "A,J," reads as 09. The columns example has eight characters, which need side 3;
    // reading down gives "ad ", "be " and "cf ", and the final blank is dropped. The spiral starts
    // at the e in the middle, then goes right, down, left and up: e, f, i, h, g, d, a, b, c.
    const std::vector<Form> forms = {
        {"morse, the last letter without its end", kMorse, ".- .... --- .---", "ahoj"},
        {"morse, words by a slash between blanks", kMorse, ".- .... --- .--- / ... ...- . - .", "ahoj svete"},
        {"morse, bars", kMorse, ".-|....|---|.---||...|", "ahoj s"},
        {"morse, words by two blanks", kMorse, ".- ....  --- .---", "ah oj"},
        {"morse, words by a line end", kMorse, ".-/..../\r\n---/.---", "ah oj"},
        {"morse, bullets and dashes", kMorse, Cp("•–/••••/–––/•–––/"), "ahoj"},
        {"morse, middle dots, em dashes, underscores", kMorse, Cp("·—/·___ ——"), "ajm"},
        {"morse, the encoder's punctuation", kMorse, ".-/..../---/.---/--..--//.../...-/./-/./....../", "ahoj, svete."},
        {"morse, parentheses open, then close", kMorse, "-.--.-/-..-/-.--.-/", "(x)"},
        {"morse, the encoder's spaces at both ends", kMorse, "//.-//", "  a "},
        {"morse, a final line end", kMorse, ".- -...\r\n", "ab"},
        {"numbers by hyphens, words by a space", DecodeNumbers, "1-8-15-10 19-22-5-20-5", "AHOJ SVETE"},
        {"numbers by spaces", DecodeNumbers, "1 8 15 10", "AHOJ"},
        {"numbers with leading zeros", DecodeNumbers, "01 08 15", "AHO"},
        {"numbers by commas, no final one", DecodeNumbers, "1,8,15 19,22,5", "AHO SVE"},
        {"numbers by comma and space, words by a slash", DecodeNumbers, "1, 8, 15, 10 / 19, 22", "AHOJ SV"},
        {"numbers by slashes, words by a line end", DecodeNumbers, "1/8/\r\n15/10/\r\n", "AH\r\nOJ\r\n"},
        {"numbers by hyphens, punctuation kept", DecodeNumbers, "1-8-15-10! 3-15?", "AHOJ! CO?"},
        {"numbers, the cipher's own", DecodeNumbers, "8,1,10,15,10, A,J,-26,", "HAJOJ 09-Z"},
        {"numbers, the cipher's own for one-letter words", DecodeNumbers, "1, 2, !", "A B !"},
        {"neighbours", DecodeNeighbours, "ZBYA GI\r\n", "AZ H\r\n"},
        // The grids with the blanks at the ends of their lines trimmed and
        // the last blank line gone: a 3 x 3 spiral is the inside of a 4 x 4
        // grid, two lines of three are three rows, the last one blank.
        {"spiral without its blank row and column", DecodeSpiral, "abc\r\ndef\r\nghi\r\n", "efihgdabc"},
        {"columns without their blank last row", DecodeColumnsTopDown, "abc\r\ndef\r\n", "ad be cf"},
        {"rows without their empty last line", DecodeRowsRightLeft, "abcd\r\nhgfe\r\nij", "abcdefghij"},
        {"rows, a reversed row trimmed at its end", DecodeRowsLeftRight, "dcba\r\nefgh\r\n  ji", "abcdefghij"},
    };
    for (const Form& form : forms) {
        const Outcome<Text> decoded = form.decode(form.text);
        ASSERT_TRUE(decoded.ok()) << form.name << ": " << decoded.failure().reason;
        EXPECT_EQ(decoded.value(), form.expected) << form.name;
    }
}

// A panel's lines as people pass a grid on: trailing blanks trimmed, the
// blank lines at the end gone, a final line end or none.
Text Trimmed(std::string_view panelText, bool finalLineEnd) {
    Text out;
    std::size_t start = 0;
    while (start < panelText.size()) {
        std::size_t end = panelText.find("\r\n", start);
        // The last line may have no line end of its own; it then reaches to the end of the text.
        if (end == std::string_view::npos) end = panelText.size();
        std::string_view line = panelText.substr(start, end - start);
        // For a line of blanks alone find_last_not_of gives npos, and adding 1 wraps it to 0, so
        // the line becomes empty. Leading blanks stay, because they hold the place of letters in a
        // reversed row.
        line = line.substr(0, line.find_last_not_of(' ') + 1);
        out.append(line).append("\r\n");
        start = end + 2;
    }
    while (out.ends_with("\r\n\r\n")) out.resize(out.size() - 2);
    // Every line above was given a line end, even a last one that had none, so this step alone
    // decides whether the text ends with one.
    if (!finalLineEnd && out.ends_with("\r\n")) out.resize(out.size() - 2);
    return out;
}

TEST(DecoderForms, GridsReadBackWithTrimmedLines) {
    // No text here ends in a blank, since a trailing blank couldn't be told from the grid's own
    // once the lines are trimmed. The lengths leave the grids partly empty, apart from the blanks
    // between words: "a b c d e f g h" has 15 characters in a 4 x 4 grid.
    const std::vector<Text> texts = {Cp("Sraz u starého mlýna v pět hodin"), "a b c d e f g h", "ab",
                                     "abcde fghij klmno pqrst", Cp("Heslo je kapradí, odpověď zní mech")};
    for (const char* name : {"columns", "columns-alt", "rows-lr", "rows-rl", "spiral"}) {
        const CipherCommand& command = *FindCommandByCliName(name);
        for (const Text& text : texts) {
            for (const bool finalLineEnd : {true, false}) {
                const Text pasted = Trimmed(ThroughPanel(command, text, {}), finalLineEnd);
                const Outcome<Text> decoded = command.decode(pasted, {});
                ASSERT_TRUE(decoded.ok()) << name << " \"" << pasted << "\": " << decoded.failure().reason;
                EXPECT_EQ(decoded.value(), text) << name << " \"" << pasted << "\"";
                // A grid only moves characters, so changing the case before decoding must equal
                // changing it after. LowerAscii is applied to both sides, which keeps the
                // comparison fair for Czech letters as well.
                EXPECT_EQ(command.decode(LowerAscii(pasted), {}).value(), LowerAscii(text)) << name;
            }
        }
    }
}

// A text the decoder must refuse, with the position, counted from 0, that the refusal must name.
struct Malformed {
    const char* name;
    TextDecoder decode;
    std::string text;
    std::size_t offset;
};

TEST(DecoderErrors, NameTheOffsetWhereTheTextStopsFitting) {
    // The offset marks the start of the unit that doesn't fit, not always the odd character. In
    // "ZB AD" it is 3, where the pair AD begins, as no letter has A and D for neighbours. In "A1"
    // it is 0, at the letter, and in "1,27," it is 2, at the first digit of 27. In "1,2x," it is
    // 3, at the x itself.
    const std::vector<Malformed> cases = {
        {"neighbours pair that fits no letter", DecodeNeighbours, "ZB AD", 3},
        {"neighbours letter without partner", DecodeNeighbours, "ZBY", 2},
        {"neighbours letter then a digit", DecodeNeighbours, "A1", 0},
        {"number above 26", DecodeNumbers, "1,27,", 2},
        {"number zero", DecodeNumbers, "0,", 0},
        {"three digits", DecodeNumbers, "100,", 0},
        {"number above 26 between hyphens", DecodeNumbers, "8-1-27", 4},
        {"number before a letter", DecodeNumbers, "1,2x,", 3},
        {"digit letter before another letter", DecodeNumbers, "1, AB,", 4},
        {"morse, a letter among the marks", kMorse, ".-/.x./", 4},
        {"morse, a digit", kMorse, "... 3", 4},
        // The farthest place any side of the square reaches.
        {"columns, a line longer than the square", DecodeColumnsTopDown, "a\r\nbcdef\r\n", 6},
        {"rows, a line longer than the square", DecodeRowsRightLeft, "ab\r\ncdef\r\n", 7},
        {"rows, the issue's two lines", DecodeRowsLeftRight, "cba\r\ndefghi", 8},
        {"spiral, letters where it writes none", DecodeSpiral, "ab\r\nc\r\n", 1},
        {"spiral, a lone line", DecodeSpiral, "abc", 2},
    };
    for (const Malformed& c : cases) {
        const Outcome<Text> decoded = c.decode(c.text);
        // The value is streamed only if the text was decoded after all, which is the one case
        // where there is a value to show.
        ASSERT_FALSE(decoded.ok()) << c.name << " gave \"" << decoded.value() << "\"";
        EXPECT_FALSE(decoded.failure().reason.empty()) << c.name;
        // The offset may be absent in a refusal; an absent one doesn't equal any number, so it
        // fails here too.
        EXPECT_EQ(decoded.failure().offset, c.offset) << c.name << ": " << decoded.failure().reason;
    }
    EXPECT_FALSE(std::string_view(kLetterSetsNotDecodable).empty());
}

// What the cipher wrote with blanks dropped, as a person passes it on.
Text InGroups(std::string_view text, std::size_t group, std::string_view gap) {
    Text out;
    // The group must be above zero, or the loop would not advance. The last group may be shorter:
    // "abcdefg" in threes with a blank gives "abc def g".
    for (std::size_t i = 0; i < text.size(); i += group) {
        if (i > 0) out += gap;
        out += text.substr(i, group);
    }
    return out;
}

// Blanks and line ends put in after ciphering must not shift the positions the decoder counts. In
// the swap's case at the end, the letters without layout pair up as hA, jo, vs, tě and a lone e,
// which turn into Ah, oj, sv, ět and e.
TEST(DecoderLayout, BlanksOfAPastedTextAreLayoutWhereTheCipherDroppedThem) {
    const Text sentence = Cp("Sraz u starého mlýna v pět hodin, heslo je kapradí");
    const Text kept = StripBlanks(sentence);
    CommandParams params;
    LetterRandom random(7);
    params.random = &random;
    for (const int count : {2, 3, 5, 7}) {
        params.count = count;
        for (const char* name : {"interleave", "pad"}) {
            const CipherCommand& command = *FindCommandByCliName(name);
            const Text ciphered = ThroughPanel(command, sentence, params);
            // Four ways of passing the text on: one break in the middle, groups of five, groups of
            // five over two lines, and lines of 30 with a final line end. Four groups with their
            // blanks take 24 characters, so the break in the third falls just before the fifth
            // group.
            const std::vector<Text> pasted = {
                ciphered.substr(0, ciphered.size() / 2) + "\r\n" + ciphered.substr(ciphered.size() / 2),
                InGroups(ciphered, 5, " "),
                InGroups(ciphered, 5, " ").substr(0, 24) + "\r\n" + InGroups(ciphered, 5, " ").substr(24),
                InGroups(ciphered, 30, "\r\n") + "\r\n",
            };
            for (const Text& text : pasted) {
                const Outcome<Text> decoded = command.decode(text, params);
                ASSERT_TRUE(decoded.ok()) << name << " " << count << " \"" << text << "\"";
                EXPECT_EQ(decoded.value(), kept) << name << " " << count << " \"" << text << "\"";
            }
        }
    }
    // Groups in the swap's text are layout too.
    EXPECT_EQ(DecodeSwap(Cp("hAjo vs\r\ntěe")).value(), Cp("Ahojsvěte"));
}

TEST(DecoderLayout, PadRefusesWhatItsCipherNeverWrites) {
    // With count 1 a text letter is followed by one added letter: in "Axh1o" the 1 stands at 3,
    // where the letter after h belongs. With count 2, "Axyhx" lacks the second letter after h, so
    // the offset is 5, the length of the text.
    const std::vector<Malformed> cases = {
        {"a digit where a letter was added", [](std::string_view t) { return DecodePad(t, 1); }, "Axh1o", 3},
        {"the last letters missing", [](std::string_view t) { return DecodePad(t, 2); }, "Axyhx", 5},
    };
    for (const Malformed& c : cases) {
        const Outcome<Text> decoded = c.decode(c.text);
        ASSERT_FALSE(decoded.ok()) << c.name;
        EXPECT_EQ(decoded.failure().offset, c.offset) << c.name << ": " << decoded.failure().reason;
    }
}

TEST(DecoderBadInput, InterleaveReadsBlankLinesExactly) {
    const CipherCommand& command = *FindCommandByCliName("interleave");
    auto lineEnds = [](std::size_t count) {
        Text out;
        for (std::size_t i = 0; i < count; ++i) out += "\r\n";
        return out;
    };
    struct Case {
        Text text;
        std::vector<int> counts;
    };
    std::vector<int> every;
    for (int count = 2; count <= 25; ++count) every.push_back(count);
    // A text of little but line ends has many readings to try: within the
    // decoder's bound for these counts.
    const std::vector<Case> cases = {
        {lineEnds(7) + "b" + lineEnds(10), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 23, 24, 25}},
        {Cp("Milí rodiče,\r\n\r\nsraz je v sobotu.\r\n\r\n\r\nVedoucí\r\n"), every},
    };
    CommandParams params;
    // The line ends are part of the expected text, so the check box must be off or they would not
    // be there to read back.
    params.skipBlanks = false;
    for (const Case& c : cases) {
        for (const int count : c.counts) {
            params.count = count;
            const Outcome<Text> decoded = DecodeInterleave(ThroughPanel(command, c.text, params), count);
            ASSERT_TRUE(decoded.ok()) << count << ": " << decoded.failure().reason;
            EXPECT_EQ(decoded.value(), c.text) << count;
        }
    }
}

// No clock is read here: a decoder that needs quadratic time shows up as a test that hardly
// finishes. Four million line ends hold no letters, so the grid decoders must return an empty text
// rather than a failure.
TEST(DecoderBadInput, LongRunsOfLineEndsAreQuickAndSmall) {
    // Each decoder reads these in time and memory linear in the text.
    const Text lineEnds(4'000'000, '\n');
    EXPECT_EQ(DecodeColumnsTopDown(lineEnds).value(), "");
    EXPECT_EQ(DecodeSpiral(lineEnds).value(), "");
    // Too many readings to try them all: refused in a few passes.
    const Outcome<Text> interleave = DecodeInterleave(lineEnds, 11);
    // Either outcome is accepted, but a refusal must come without an offset.
    EXPECT_TRUE(interleave.ok() || !interleave.failure().offset);
    Text lines;
    for (int i = 0; i < 200'000; ++i) lines += "ab\n";
    const Outcome<Text> rows = DecodeRowsLeftRight(lines);
    ASSERT_FALSE(rows.ok());
    // Each line is three bytes long, so the bound covers the first thousand of 200,000 lines. The
    // decoder has to notice early that rows of two letters don't fill a grid that tall.
    EXPECT_LT(*rows.failure().offset, 3u * 1000u);  // refused at a line near the top
    EXPECT_FALSE(DecodeSpiral(lines).ok());
}

// An unknown group doesn't fail the decoding: it stays in the result as written and goes to the
// callback in reading order. Both places show it closed with a slash, although the input separates
// its groups by blanks. The callback gets a view, so the test copies each group into a string of
// its own.
TEST(DecoderErrors, MorseReportsEachGroupNoTableKnows) {
    std::vector<std::string> reported;
    const Outcome<Text> decoded =
        DecodeMorse("........ .- ...---...", [&](std::string_view group) { reported.emplace_back(group); });
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.value(), "......../a...---.../");
    EXPECT_EQ(reported, (std::vector<std::string>{"......../", "...---.../"}));
}

}  // namespace
}  // namespace sifry
