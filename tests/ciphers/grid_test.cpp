/*
 * Checks the square grid behind the transposition ciphers. GridSide must give the smallest side
 * whose square holds the length, exactly and up to the largest size_t. The four transpositions
 * take a text already stripped of controls and return one string per grid row; they are compared
 * with tables written by hand, and the two column ones also with a plain walk on longer texts.
 * Inputs and expected rows pass through Cp, so a Czech letter fills one cell.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ciphers/grid.h"
#include "ciphers/text.h"
#include "cp_text.h"

namespace sifry {
namespace {

using sifry_test::Cp;
using Rows = std::vector<std::string>;

TEST(GridSide, Table) {
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    // This is 2 to the 32nd minus 1. The next square is 2 to the 64th, which a 64-bit size_t can't
    // hold, so the side for kMax has to be found without squaring it.
    constexpr std::size_t kRootMax = 0xFFFFFFFFull;  // the largest n whose square fits
    struct Case {
        std::size_t length;
        std::size_t side;
    };
    // 94906267 squared lies just above 2 to the 53rd, where a double no longer holds each whole
    // number, so a plain square root could land one off.
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {4, 2},
        {5, 3},
        {9, 3},
        {10, 4},
        {16, 4},
        {17, 5},
        {25, 5},
        {26, 6},
        // Around squares too large for a double to tell apart from their neighbours.
        {kRootMax * kRootMax, kRootMax},
        {kRootMax * kRootMax - 1, kRootMax},
        {kRootMax * kRootMax + 1, kRootMax + 1},
        {kMax, kRootMax + 1},
        {94906267ull * 94906267ull, 94906267ull},
        {94906267ull * 94906267ull - 1, 94906267ull},
        {94906267ull * 94906267ull + 1, 94906268ull},
        {(std::size_t{1} << 62), std::size_t{1} << 31},
        {(std::size_t{1} << 62) + 1, (std::size_t{1} << 31) + 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridSide(c.length), c.side) << c.length;
    }
}

TEST(GridSide, ExactAroundEverySquareSampled) {
    // Starts at 2 because for 1 the length below the square is 0, whose side is 0, not 1. The last
    // check takes the shortest length that needs side n: for n = 4 that is 10.
    for (std::uint64_t n = 2; n <= 0xFFFFFFFFull; n = n * 3 / 2 + 1) {
        EXPECT_EQ(GridSide(n * n), n);
        EXPECT_EQ(GridSide(n * n - 1), n);
        EXPECT_EQ(GridSide(n * n + 1), n + 1);
        EXPECT_EQ(GridSide((n - 1) * (n - 1) + 1), n);
    }
}

struct GridCase {
    std::string input;  // before StripControls, as the command reads it
    Rows topDown;
    Rows downUp;
    Rows rightLeft;
    Rows leftRight;
};

Rows AsRows(const std::vector<Text>& rows) { return Rows(rows.begin(), rows.end()); }

TEST(GridTranspositions, Table) {
    // "abcde" needs side 3. Down then up puts a, b, c in the first column and d, e in the second
    // from the bottom, giving "a", "be", "cd". By rows, d goes under c and e under b, so the
    // second row is " ed". A row is filled with blanks only in front of its letters, never behind
    // them, and an unused row is an empty string.
    const GridCase cases[] = {
        {"", {}, {}, {}, {}},
        {"x", {"x"}, {"x"}, {"x"}, {"x"}},
        {"ab", {"a", "b"}, {"a", "b"}, {"ab", ""}, {"ba", ""}},
        {"abcde", {"ad", "be", "c"}, {"a", "be", "cd"}, {"abc", " ed", ""}, {"cba", "de", ""}},
        {"abcdefghi", {"adg", "beh", "cfi"}, {"afg", "beh", "cdi"}, {"abc", "fed", "ghi"}, {"cba", "def", "ihg"}},
        {"abcdefghij",
         {"aei", "bfj", "cg", "dh"},
         {"ahi", "bgj", "cf", "de"},
         {"abcd", "hgfe", "ij", ""},
         {"dcba", "efgh", "  ji", ""}},
        {"abcdefghijklm",
         {"aeim", "bfj", "cgk", "dhl"},
         {"ahi", "bgj", "cfk", "delm"},
         {"abcd", "hgfe", "ijkl", "   m"},
         {"dcba", "efgh", "lkji", "m"}},
        {"abcdefghijklmnop",
         {"aeim", "bfjn", "cgko", "dhlp"},
         {"ahip", "bgjo", "cfkn", "delm"},
         {"abcd", "hgfe", "ijkl", "ponm"},
         {"dcba", "efgh", "lkji", "mnop"}},
        {"ab\r\ncd", {"ac", "bd"}, {"ad", "bc"}, {"ab", "dc"}, {"ba", "cd"}},
        {"a b", {"ab", " "}, {"a", " b"}, {"a ", " b"}, {" a", "b"}},
        {"čaj!", {"čj", "a!"}, {"č!", "aj"}, {"ča", "!j"}, {"ač", "j!"}},
        {std::string("\r\n\0\x7F", 4), {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Controls go before the grid is sized, so "ab\r\ncd" counts as four characters and takes
        // side 2.
        const Text s = StripControls(Cp(c.input));
        const auto utf8 = [](const Rows& rows) {
            Rows out;
            for (const auto& r : rows) {
                out.push_back(Cp(r));
            }
            return out;
        };
        EXPECT_EQ(AsRows(ColumnsTopDown(s)), utf8(c.topDown));
        EXPECT_EQ(AsRows(ColumnsDownUp(s)), utf8(c.downUp));
        EXPECT_EQ(AsRows(RowsRightLeft(s)), utf8(c.rightLeft));
        EXPECT_EQ(AsRows(RowsLeftRight(s)), utf8(c.leftRight));
    }
}

// The column paths walked one character at a time, row counter and all.
Rows WalkColumns(std::string_view s, bool alternate) {
    const std::size_t n = GridSide(s.size());
    Rows rows(n);
    // Signed, because an upward column steps to -1 before the range check below turns it back.
    long r = 0;
    int direction = 1;
    for (const char c : s) {
        rows[static_cast<std::size_t>(r)].push_back(c);
        r += direction;
        if (r > static_cast<long>(n) - 1 || r < 0) {
            if (alternate) {
                direction = -direction;
                // The step back keeps the walk on the edge row, which is thus used twice in a row:
                // with three rows the order is 0, 1, 2, 2, 1, 0, 0.
                r += direction;
            } else {
                r = 0;
            }
        }
    }
    return rows;
}

// Lengths that cross the blocks the transposition works in.
TEST(GridTranspositions, ColumnsMatchACharacterByCharacterWalk) {
    std::string text;
    for (int i = 0; i < 140 * 140 + 7; ++i) {
        text.push_back(static_cast<char>('!' + i % 90));
    }
    // Lengths lie around 64 squared and around full columns: 4160 fills 64 columns of 65 rows, and
    // 4161 begins the next column.
    for (const std::size_t length : {1u, 2u, 3u, 63u, 64u, 65u, 100u, 4095u, 4096u, 4097u, 4160u, 4161u, 140u * 139u,
                                     140u * 139u + 1u, 140u * 140u, 140u * 140u + 7u}) {
        SCOPED_TRACE(length);
        const std::string_view s = std::string_view(text).substr(0, length);
        EXPECT_EQ(AsRows(ColumnsTopDown(s)), WalkColumns(s, false));
        EXPECT_EQ(AsRows(ColumnsDownUp(s)), WalkColumns(s, true));
    }
}

TEST(GridTranspositions, TopDownTwiceRestoresAFullSquare) {
    // The 25 letters fill a 5 x 5 grid exactly. Only then do the joined rows have equal lengths,
    // so that a second pass swaps rows and columns back.
    const std::string text = "abcdefghijklmnopqrstuvwxy";
    std::string once;
    for (const Text& row : ColumnsTopDown(text)) {
        once += row;
    }
    EXPECT_EQ(AsRows(ColumnsTopDown(once)), (Rows{"abcde", "fghij", "klmno", "pqrst", "uvwxy"}));
}

}  // namespace
}  // namespace sifry
