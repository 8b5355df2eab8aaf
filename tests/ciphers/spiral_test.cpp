/*
 * Checks the square grid in which the outward spiral lays a text, against hand-written grids and
 * against a second, slower construction. The table cases pass through StripControls first, so a
 * text of line ends alone gives no rows. WalkSpiral sets one character at a time and is the
 * reference for the long texts, whose row count and row width must both be GridSide plus one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ciphers/grid.h"
#include "ciphers/spiral.h"
#include "ciphers/text.h"

namespace sifry {
namespace {

using Rows = std::vector<std::string>;

Rows AsRows(const std::vector<Text>& rows) { return Rows(rows.begin(), rows.end()); }

TEST(OutwardSpiral, Table) {
    struct Case {
        std::string input;  // before StripControls, as the command reads it
        Rows rows;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n", {}},
        {"a", {"a ", "  "}},
        {"ab", {"   ", " ab", "   "}},
        {"abc", {"   ", " ab", "  c"}},
        {"abcd", {"   ", " ab", " dc"}},
        {"abcde", {"    ", " ab ", "edc ", "    "}},
        {"abcdefghi", {"ghi ", "fab ", "edc ", "    "}},
        {"abcdefghij", {"     ", " ghij", " fab ", " edc ", "     "}},
        {"abcdefghijklmnop", {"     ", " ghij", " fabk", " edcl", " ponm"}},
        {"abcdefghijklmnopq", {"      ", " ghij ", " fabk ", " edcl ", "qponm ", "      "}},
        {"abcdefghijklmnopqrstuvwxy", {"uvwxy ", "tghij ", "sfabk ", "redcl ", "qponm ", "      "}},
        {"ab\r\ncd", {"   ", " ab", " dc"}},
        {"a b", {"   ", " a ", "  b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(AsRows(OutwardSpiral(StripControls(c.input))), c.rows);
    }
}

// The leg algorithm walked one cell at a time.
Rows WalkSpiral(std::string_view s) {
    const std::size_t c = GridSide(s.size());
    Rows grid(c + 1, std::string(c + 1, ' '));
    // The walk starts at row and column c / 2; for nine letters c is 3 and the first lands on row
    // 1, column 1. That letter is taken without a length check, so s must not be empty.
    long y = static_cast<long>(c / 2);
    long x = y;
    std::size_t next = 0;
    grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = s[next++];
    // A leg steps off the last cell, fills length cells and stops on its last one, ready for the
    // turn. In abcdefghi the legs take b, c, de, fg and hi; the fifth has length 3 but is cut
    // short by the end of the text.
    const auto leg = [&](long dy, long dx, long length) {
        y += dy;
        x += dx;
        for (long i = 0; i < length && next < s.size(); ++i) {
            grid[static_cast<std::size_t>(y + dy * i)][static_cast<std::size_t>(x + dx * i)] = s[next++];
        }
        y += dy * (length - 1);
        x += dx * (length - 1);
    };
    for (long d = 1; next < s.size();) {
        leg(0, 1, d);
        leg(1, 0, d);
        ++d;
        leg(0, -1, d);
        leg(-1, 0, d);
        ++d;
    }
    return grid;
}

TEST(OutwardSpiral, MatchesACellByCellWalk) {
    std::string text;
    for (int i = 0; i < 151 * 151 + 3; ++i) {
        // The characters run from ! to z, never a blank, so a cell left unfilled differs from a
        // filled one.
        text.push_back(static_cast<char>('!' + i % 90));
    }
    std::vector<std::size_t> lengths;
    for (std::size_t length = 1; length <= 70 * 70; length += length < 300 ? 1 : 97) {
        lengths.push_back(length);
    }
    for (const std::size_t length : {64u * 64u, 150u * 150u - 1u, 150u * 150u, 151u * 151u + 3u}) {
        lengths.push_back(length);
    }
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const std::string_view s = std::string_view(text).substr(0, length);
        const auto rows = OutwardSpiral(s);
        ASSERT_EQ(rows.size(), GridSide(length) + 1);
        for (const Text& row : rows) {
            ASSERT_EQ(row.size(), GridSide(length) + 1);
        }
        ASSERT_EQ(AsRows(rows), WalkSpiral(s));
    }
}

}  // namespace
}  // namespace sifry
