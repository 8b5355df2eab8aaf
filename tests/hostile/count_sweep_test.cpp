// Every count the parameter dialog can pass on, through every command that
// takes one: -1000..1000 and the ends of int. Each run must stay within what
// its command writes for that count, however odd the count.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"

namespace {

using sifry::Text;

// Gives 2010 counts: 2001 in the dense range and nine beyond it. The tests run them against every
// input, so work done per count should stay small.
std::vector<int> SweptCounts() {
    std::vector<int> counts;
    for (int n = -1000; n <= 1000; ++n) counts.push_back(n);
    for (int n : {INT_MIN, INT_MIN + 1, -65536, -257, 1001, 256, 65536, INT_MAX - 1, INT_MAX}) {
        counts.push_back(n);
    }
    return counts;
}

// Code-page-1250 inputs: empty, blanks only, Czech text with line breaks,
// every byte but NUL, and one with a NUL in the middle (the panel ends there).
std::vector<Text> Inputs() {
    Text everyByte;
    // The loop variable is an int because an unsigned char could never reach 256 and the loop
    // would not end.
    for (int c = 1; c < 256; ++c) everyByte.push_back(static_cast<char>(c));
    // Letters that are also hex digits, such as the b and e after \xE1, are escaped too, or the
    // compiler would read them as part of the preceding escape. The last text passes its length
    // because a plain literal would end at the NUL.
    return {
        "",
        "  \r\n \r\n\r\n  ",
        "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65lsk\xE9 \xF3\x64y.\r\nABC xyz "
        "0123456789!",
        everyByte,
        Text("ab\0cd", 5),
    };
}

// The id must name an existing row, since the result is a reference to it.
const sifry::CipherCommand& Command(std::string_view id) {
    const sifry::CipherCommand* command = sifry::FindCommandByCliName(id);
    EXPECT_NE(command, nullptr);
    return *command;
}

std::string Context(const Text& input, int count, bool skipBlanks) {
    return "input of " + std::to_string(input.size()) + " bytes, count " + std::to_string(count) +
           (skipBlanks ? ", blanks skipped" : ", blanks kept");
}

// A new generator with a fixed seed is made for each call, so the same arguments draw the same
// letters and a failure can be repeated.
sifry::CommandOutput RunWithCount(std::string_view id, const Text& input, int count, bool skipBlanks,
                                  std::uint64_t seed = 7) {
    sifry::LetterRandom random(seed);
    sifry::CommandParams params;
    params.count = count;
    params.skipBlanks = skipBlanks;
    params.random = &random;
    return sifry::RunCommand(Command(id), input, params);
}

// Uses EXPECT because ASSERT needs a function returning void. With no pieces it gives an empty
// text instead of reading the front of an empty list.
Text Single(const sifry::CommandOutput& output) {
    EXPECT_EQ(output.pieces.size(), 1u);
    return output.pieces.empty() ? Text() : output.pieces.front();
}

// The panel's lines, split at its CR LF line ends.
std::vector<std::string> PanelLines(const Text& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only the pair CR LF splits; a lone CR or LF stays inside its line. What follows the last
    // pair is a line even when empty, so "a\r\n" gives "a" and "", and an empty text gives one
    // empty line.
    for (std::size_t end; (end = text.find("\r\n", start)) != Text::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }

class CountSweep : public ::testing::Test {
protected:
    const std::vector<int> counts_ = SweptCounts();
    const std::vector<Text> inputs_ = Inputs();
};

TEST_F(CountSweep, ShiftMovesOnlyLettersAndKeepsTheLength) {
    for (const Text& input : inputs_) {
        for (bool skip : {true, false}) {
            // The expected text is cut at the NUL here, while the command gets the whole input and
            // has to stop there by itself.
            const Text prepared = sifry::PrepareInput(Command("shift"), sifry::UpToNul(input), skip);
            for (int count : counts_) {
                const Text out = Single(RunWithCount("shift", input, count, skip));
                const Text kept = skip ? sifry::StripBlanks(prepared) : prepared;
                ASSERT_EQ(out.size(), kept.size()) << Context(input, count, skip);
                for (std::size_t i = 0; i < kept.size(); ++i) {
                    // Unsigned, so that bytes from 128 up compare as 128..255 and not as negative
                    // values.
                    const auto c = static_cast<unsigned char>(kept[i]);
                    const auto got = static_cast<unsigned char>(out[i]);
                    if (c < 'A' || c > 'Z') {
                        ASSERT_EQ(got, c) << Context(input, count, skip) << " at " << i;
                        continue;
                    }
                    // Truncating remainder of a 64-bit sum: 'A'..'Z' for a
                    // sum of 0 or more, bytes 40..65 below that.
                    const std::int64_t sum = std::int64_t{c} - 'A' + count;
                    // For 'C' and count 30 the sum is 32, the remainder 6 and the result 'G'. For
                    // 'C' and count -5 the sum is -3 and the result byte 62. The sum has 64 bits
                    // because adding INT_MAX to a letter's index can overflow an int.
                    const std::int64_t expected = 'A' + sum % 26;
                    ASSERT_EQ(got, expected) << Context(input, count, skip) << " at " << i;
                    // 'A' belongs to the negative branch too: a sum of -26 leaves remainder 0.
                    ASSERT_TRUE(sum < 0 ? (got >= 40 && got <= 'A') : (got >= 'A' && got <= 'Z'));
                }
            }
        }
    }
}

TEST_F(CountSweep, PadWritesAtMostOneHundredSmallLettersAfterEachKeptCharacter) {
    for (const Text& input : inputs_) {
        for (bool skip : {true, false}) {
            // No PrepareInput here: the kept characters are expected exactly as they were typed.
            const Text visible(sifry::UpToNul(input));
            const Text kept = skip ? sifry::StripBlanks(visible) : visible;
            for (int count : counts_) {
                const Text out = Single(RunWithCount("pad", input, count, skip));
                const std::size_t letters = count <= 0 ? 0 : static_cast<std::size_t>(std::min(count, 100));
                // A group is one kept character and its letters. With count 2, "AB" gives 6 bytes,
                // with A at 0 and B at 3. The letters are random, so only their range is checked.
                const std::size_t group = letters + 1;
                ASSERT_EQ(out.size(), kept.size() * group) << Context(input, count, skip);
                for (std::size_t k = 0; k < kept.size(); ++k) {
                    ASSERT_EQ(out[k * group], kept[k]) << Context(input, count, skip) << " character " << k;
                    for (std::size_t j = 1; j < group; ++j) {
                        ASSERT_TRUE(IsSmallLetter(out[k * group + j]))
                            << Context(input, count, skip) << " character " << k << " letter " << j;
                    }
                }
            }
        }
    }
}

TEST_F(CountSweep, SkipKeepsEveryCountPlusOneThCharacter) {
    for (const Text& input : inputs_) {
        const Text stripped = sifry::StripBlanks(sifry::UpToNul(input));
        for (int count : counts_) {
            for (bool skip : {true, false}) {  // the check box plays no part
                const Text out = Single(RunWithCount("skip", input, count, skip));
                // A negative count acts as 0: every character stays.
                const std::uint64_t step = static_cast<std::uint64_t>(std::max(count, 0)) + 1;
                Text expected;
                // Count 2 means step 3, so "ABCDEFG" gives "ADG". The 64-bit step lets INT_MAX + 1
                // fit; such a step leaves just the first character.
                for (std::uint64_t i = 0; i < stripped.size(); i += step) expected += stripped[i];
                ASSERT_EQ(out, expected) << Context(input, count, skip);
            }
        }
    }
}

TEST_F(CountSweep, InterleaveOnlyReordersAndLeavesTheTextForCountsOfOneOrLess) {
    for (const Text& input : inputs_) {
        for (bool skip : {true, false}) {
            const Text prepared = sifry::PrepareInput(Command("interleave"), sifry::UpToNul(input), skip);
            // Equal sorted copies prove that no character was lost, added or changed, repeated
            // ones included. This side is sorted once per text, outside the loop over counts.
            Text sorted = prepared;
            std::sort(sorted.begin(), sorted.end());
            for (int count : counts_) {
                const Text out = Single(RunWithCount("interleave", input, count, skip));
                // With as many intervals as characters or more, no interval holds over one
                // character, so the order cannot change. Testing count <= 1 first keeps negative
                // counts out of the cast, and an empty text ends here as well.
                if (count <= 1 || static_cast<std::size_t>(count) >= prepared.size()) {
                    ASSERT_EQ(out, prepared) << Context(input, count, skip);
                    continue;
                }
                Text outSorted = out;
                std::sort(outSorted.begin(), outSorted.end());
                ASSERT_EQ(outSorted, sorted) << Context(input, count, skip);
                // The first `count` characters are the first of each interval.
                const std::size_t n = static_cast<std::size_t>(count);
                const std::size_t q = prepared.size() / n;
                const std::size_t r = prepared.size() % n;
                // The first r intervals are one longer than the rest. For 7 characters and count
                // 3, q is 2 and r is 1, so the lengths are 3, 2, 2 and the starts 0, 3, 5. The
                // start must advance before k does, as it adds the length of the interval just
                // left.
                for (std::size_t k = 0, start = 0; k < n; start += q + (k < r ? 1 : 0), ++k) {
                    ASSERT_EQ(out[k], prepared[start]) << Context(input, count, skip) << " interval " << k;
                }
            }
        }
    }
}

TEST_F(CountSweep, LetterSetsWriteOneSetPerCountUpToTwentySix) {
    // The line end is LF then CR, the reverse of the pair that PanelLines splits at.
    const std::string separator = std::string(44, '-') + "\n\r";
    for (const Text& input : inputs_) {
        const Text prepared = sifry::PrepareInput(Command("sets"), sifry::UpToNul(input), true);
        Text lettersAndDigits;
        for (char c : prepared) {
            if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) lettersAndDigits += c;
        }
        std::sort(lettersAndDigits.begin(), lettersAndDigits.end());
        for (int count : counts_) {
            const sifry::CommandOutput output = RunWithCount("sets", input, count, true);
            // Only the first separator for 0 or less; above 26 acts as 26.
            const std::size_t sets = count <= 0 ? 0 : static_cast<std::size_t>(std::min(count, 26));
            // Separators stand before, between and after the sets: count 3 gives 7 pieces, with
            // separators at even indexes and sets at odd ones.
            ASSERT_EQ(output.pieces.size(), 2 * sets + 1) << Context(input, count, true);
            Text gathered;
            // Zero lies below 'A', so the first set passes whatever its letters.
            char previousHighest = 0;
            for (std::size_t i = 0; i < output.pieces.size(); ++i) {
                const Text& line = output.pieces[i];
                if (i % 2 == 0) {
                    ASSERT_EQ(line, separator) << Context(input, count, true) << " line " << i;
                    continue;
                }
                ASSERT_TRUE(line.ends_with("\n\r"));
                const Text set = line.substr(0, line.size() - 2);
                // Every letter of a later set comes later in the alphabet.
                for (char c : set) {
                    if (c < 'A' || c > 'Z') continue;
                    ASSERT_GT(c, previousHighest) << Context(input, count, true) << " line " << i;
                }
                // Raised only after the whole set has been checked, so letters within one set may
                // repeat and come in any order. Digits take no part in the ordering.
                for (char c : set) {
                    if (c >= 'A' && c <= 'Z') previousHighest = std::max(previousHighest, c);
                }
                gathered += set;
            }
            std::sort(gathered.begin(), gathered.end());
            // Both sides are sorted, so this checks that each letter and digit is written as often
            // as it occurs, wherever it lands.
            ASSERT_EQ(gathered, sets == 0 ? Text() : lettersAndDigits) << Context(input, count, true);

            // The panel shows the written lines from its first line on, and
            // nothing but empty lines below them.
            sifry::PanelModel panel;
            sifry::Deliver(output, panel);
            const std::vector<std::string> lines = PanelLines(panel.text());
            // The loop below runs over the panel's lines, so a panel with too few would otherwise
            // leave written pieces unchecked.
            ASSERT_GE(lines.size(), output.pieces.size()) << Context(input, count, true);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string expected =
                    i < output.pieces.size() ? output.pieces[i].substr(0, output.pieces[i].size() - 2) : "";
                ASSERT_EQ(lines[i], expected) << Context(input, count, true) << " panel line " << i;
            }
        }
    }
}

// The appending commands that take a count: whatever the count, the panel
// holds exactly the bytes written, with their line ends as the panel shows them.
TEST_F(CountSweep, PanelTextIsTheAppendedBytes) {
    std::vector<std::string_view> ids;
    for (const sifry::CipherCommand& row : sifry::CipherCommands()) {
        // Rows are picked from the command table by their properties, so a new appending command
        // with a dialog is swept without a change here.
        if (row.dialog && row.delivery == sifry::Delivery::Append) ids.push_back(row.cliName);
    }
    // With no ids the loops would check nothing and the test would still pass.
    EXPECT_FALSE(ids.empty());
    for (std::string_view id : ids) {
        for (const Text& input : inputs_) {
            for (int count : counts_) {
                const sifry::CommandOutput output = RunWithCount(id, input, count, false);
                sifry::PanelModel panel;
                sifry::Deliver(output, panel);
                // Both sides come from the same output, so random letters cannot make them differ.
                ASSERT_EQ(panel.text(), sifry::NormalizeLineEnds(sifry::RawBytes(output)))
                    << Command(id).cliName << ", " << Context(input, count, false);
            }
        }
    }
}

}  // namespace
