#include "ciphers/grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ciphers/swar.h"

namespace sifry {
namespace {

// Rows handled together while walking the columns: the write positions of
// this many rows stay in the cache, the way a blocked matrix transpose works.
constexpr std::size_t kRowBand = 128;
constexpr std::size_t kBlock = 8;

enum class ColumnPath { TopDown, DownUp };

// Column `col` runs upward in the alternating path when it is odd.
bool RunsUp(ColumnPath path, std::size_t col) { return path == ColumnPath::DownUp && col % 2 == 1; }

// Lays the text down the columns of an n x n square (n = GridSide) and reads
// the rows. Character t of column col goes to row t, or to row n-1-t when the
// column runs upward; only the last column can be incomplete.
std::vector<Text> ColumnsTranspose(std::string_view s, ColumnPath path) {
    const std::size_t n = GridSide(s.size());
    std::vector<Text> rows(n);
    if (n == 0) {
        return rows;
    }
    const std::size_t fullColumns = s.size() / n;
    const std::size_t lastCount = s.size() % n;  // characters in an incomplete last column
    const bool lastUp = RunsUp(path, fullColumns);
    std::vector<char*> out(n);
    for (std::size_t r = 0; r < n; ++r) {
        const bool inLast = lastUp ? r >= n - lastCount : r < lastCount;
        rows[r].resize(fullColumns + (inLast ? 1 : 0));
        out[r] = rows[r].data();
    }
    const char* in = s.data();

    // Whole 8 x 8 blocks of full columns: eight column pieces loaded as words
    // (an upward one reversed), transposed, stored as pieces of eight rows.
    const std::size_t blockRows = n / kBlock * kBlock;
    const std::size_t blockColumns = fullColumns / kBlock * kBlock;
    for (std::size_t band = 0; band < blockRows; band += kRowBand) {
        const std::size_t bandEnd = std::min(band + kRowBand, blockRows);
        for (std::size_t c0 = 0; c0 < blockColumns; c0 += kBlock) {
            for (std::size_t r0 = band; r0 < bandEnd; r0 += kBlock) {
                detail::Transpose8x8(
                    [&](std::size_t g) {
                        const char* column = in + (c0 + g) * n;
                        return RunsUp(path, c0 + g) ? detail::ReverseBytes(detail::Load64(column + n - kBlock - r0))
                                                    : detail::Load64(column + r0);
                    },
                    [&](std::size_t j, std::uint64_t row) { detail::Store64(out[r0 + j] + c0, row); });
            }
        }
    }
    // What the blocks left: the last n mod 8 rows of the blocked columns, and
    // every row of the remaining full columns.
    for (std::size_t col = 0; col < fullColumns; ++col) {
        const char* column = in + col * n;
        const bool up = RunsUp(path, col);
        for (std::size_t r = col < blockColumns ? blockRows : 0; r < n; ++r) {
            out[r][col] = up ? column[n - 1 - r] : column[r];
        }
    }
    const char* column = in + fullColumns * n;
    for (std::size_t t = 0; t < lastCount; ++t) {
        const std::size_t r = lastUp ? n - 1 - t : t;
        out[r][fullColumns] = column[t];
    }
    return rows;
}

// Cuts the text into pieces of n; the rows whose index has the parity
// `reversedParity` are reversed, a short reversed piece padded on the left
// with spaces to n. Rows without a piece stay empty.
std::vector<Text> RowsAlternating(std::string_view s, std::size_t reversedParity) {
    const std::size_t n = GridSide(s.size());
    std::vector<Text> rows(n);
    for (std::size_t k = 0; k < n && k * n < s.size(); ++k) {
        const std::string_view piece = s.substr(k * n, n);
        if (k % 2 != reversedParity) {
            rows[k].assign(piece);
            continue;
        }
        Text& row = rows[k];
        row.assign(n, ' ');
        std::reverse_copy(piece.begin(), piece.end(), row.begin() + static_cast<std::ptrdiff_t>(n - piece.size()));
    }
    return rows;
}

}  // namespace

std::size_t GridSide(std::size_t length) {
    if (length == 0) {
        return 0;
    }
    // A floating estimate of the truncated root, then corrected in integers
    // (comparisons by division, so nothing overflows near the top of size_t).
    auto t = static_cast<std::size_t>(std::sqrt(static_cast<double>(length)));
    while (t > 0 && t > length / t) {
        --t;
    }
    while (t + 1 <= length / (t + 1)) {
        ++t;
    }
    return t * t == length ? t : t + 1;
}

std::vector<Text> ColumnsTopDown(std::string_view prepared) { return ColumnsTranspose(prepared, ColumnPath::TopDown); }

std::vector<Text> ColumnsDownUp(std::string_view prepared) { return ColumnsTranspose(prepared, ColumnPath::DownUp); }

std::vector<Text> RowsRightLeft(std::string_view prepared) { return RowsAlternating(prepared, 1); }

std::vector<Text> RowsLeftRight(std::string_view prepared) { return RowsAlternating(prepared, 0); }

}  // namespace sifry
