// Decoders of the square-grid transpositions and the outward spiral: the
// rows of the panel read back into the order they were written from.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "ciphers/decode_line_ends.h"
#include "ciphers/decoders.h"
#include "ciphers/grid.h"
#include "ciphers/swar.h"

namespace sifry {
namespace {

struct Row {
    std::string_view text;
    std::size_t offset;  // of its first byte in the decoder's input
};

// The lines of a panel's text; a line end closes a row, so a text that ends
// with one has no empty row after it. Empty rows at the end are dropped:
// the grids write them only below the text.
std::vector<Row> SplitRows(std::string_view text) {
    std::vector<Row> rows;
    std::size_t start = 0;
    for (std::size_t i = detail::FindLineEndByte(text, 0); i < text.size(); i = detail::FindLineEndByte(text, start)) {
        rows.push_back({text.substr(start, i - start), start});
        start = i + (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? std::size_t{2} : std::size_t{1});
    }
    if (start < text.size()) {
        rows.push_back({text.substr(start), start});
    }
    while (!rows.empty() && rows.back().text.empty()) {
        rows.pop_back();
    }
    return rows;
}

Failure BadRow(const Row& row, const char* reason) { return Failure{reason, row.offset}; }

constexpr std::size_t kBlock = 8;
// Rows handled together, so that the rows being read stay in the cache.
constexpr std::size_t kRowBand = 128;

// dst[c * n + r] = rows[r][c] for every row r < n and column c < width
// (every row at least width long): 8 x 8 blocks as words, the rest alone.
void Transpose(const std::vector<const char*>& rows, std::size_t width, char* dst) {
    const std::size_t n = rows.size();
    const std::size_t blockRows = n / kBlock * kBlock;
    const std::size_t blockColumns = width / kBlock * kBlock;
    for (std::size_t band = 0; band < blockRows; band += kRowBand) {
        const std::size_t bandEnd = std::min(band + kRowBand, blockRows);
        for (std::size_t c0 = 0; c0 < blockColumns; c0 += kBlock) {
            for (std::size_t r0 = band; r0 < bandEnd; r0 += kBlock) {
                detail::Transpose8x8(
                    [&](std::size_t g) { return detail::Load64(rows[r0 + g] + c0); },
                    [&](std::size_t j, std::uint64_t column) { detail::Store64(dst + (c0 + j) * n + r0, column); });
            }
        }
    }
    for (std::size_t c = 0; c < width; ++c) {
        for (std::size_t r = c < blockColumns ? blockRows : 0; r < n; ++r) {
            dst[c * n + r] = rows[r][c];
        }
    }
}

std::vector<const char*> RowStarts(const std::vector<Row>& rows) {
    std::vector<const char*> starts;
    starts.reserve(rows.size());
    for (const Row& row : rows) {
        starts.push_back(row.text.data());
    }
    return starts;
}

enum class ColumnPath { TopDown, DownUp };

bool RunsUp(ColumnPath path, std::size_t col) { return path == ColumnPath::DownUp && col % 2 == 1; }

// Row r holds character t of each column, t = r (or n - 1 - r in a column
// that runs up); only the last column can be short.
Outcome<Text> DecodeColumns(std::string_view text, ColumnPath path) {
    const std::vector<Row> rows = SplitRows(text);
    const std::size_t n = rows.size();
    std::size_t length = 0;
    for (const Row& row : rows) {
        length += row.text.size();
    }
    if (n == 0) {
        return Text();
    }
    const std::size_t fullColumns = length / n;
    const std::size_t lastCount = length % n;
    const bool lastUp = RunsUp(path, fullColumns);
    for (std::size_t r = 0; r < n; ++r) {
        const bool inLast = lastUp ? r >= n - lastCount : r < lastCount;
        if (rows[r].text.size() != fullColumns + (inLast ? 1 : 0)) {
            return BadRow(rows[r], "Řádky nemají délky, jaké dává zápis do sloupců čtverce.");
        }
    }
    // The full columns are the rows transposed, a column that runs up reversed.
    Text out(length, '\0');
    Transpose(RowStarts(rows), fullColumns, out.data());
    for (std::size_t col = 1; col < fullColumns && path == ColumnPath::DownUp; col += 2) {
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(col * n),
                     out.begin() + static_cast<std::ptrdiff_t>((col + 1) * n));
    }
    for (std::size_t t = 0; t < lastCount; ++t) {
        out[fullColumns * n + t] = rows[lastUp ? n - 1 - t : t].text[fullColumns];
    }
    return out;
}

// The number of characters a square of side n holds at least: (n - 1)^2 + 1.
std::size_t SmallestForSide(std::size_t n) { return n == 0 ? 0 : (n - 1) * (n - 1) + 1; }

// Rows of n characters, those with index parity `reversedParity` reversed; a
// short reversed last row is padded on the left with spaces, which go again.
Outcome<Text> DecodeRows(std::string_view text, std::size_t reversedParity) {
    const std::vector<Row> rows = SplitRows(text);
    if (rows.empty()) {
        return Text();
    }
    const std::size_t n = rows.front().text.size();
    if (rows.size() > n) {
        return BadRow(rows[n], "Řádků je víc, než kolik jich má čtverec.");
    }
    Text out;
    out.reserve(n * rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::string_view row = rows[k].text;
        const bool last = k + 1 == rows.size();
        const bool reversed = k % 2 == reversedParity;
        if (row.size() != n && !(last && !reversed && !row.empty())) {
            return BadRow(rows[k], "Řádky nemají délky, jaké dává zápis do řádků čtverce.");
        }
        if (!reversed) {
            out.append(row);
            continue;
        }
        std::size_t keep = n;
        if (last) {
            // The padding: leading spaces, as long as the square stays this size.
            const std::size_t padding = std::min(row.find_first_not_of(' '), n - 1);
            const std::size_t before = out.size();
            keep = std::max(n - padding, SmallestForSide(n) > before ? SmallestForSide(n) - before : 1);
            keep = std::min(keep, n);
        }
        out.append(row.rbegin(), row.rbegin() + static_cast<std::ptrdiff_t>(keep));
    }
    return out;
}

}  // namespace

Outcome<Text> DecodeColumnsTopDown(std::string_view text) { return DecodeColumns(text, ColumnPath::TopDown); }

Outcome<Text> DecodeColumnsDownUp(std::string_view text) { return DecodeColumns(text, ColumnPath::DownUp); }

Outcome<Text> DecodeRowsRightLeft(std::string_view text) { return DecodeRows(text, 1); }

Outcome<Text> DecodeRowsLeftRight(std::string_view text) { return DecodeRows(text, 0); }

Outcome<Text> DecodeSpiral(std::string_view text) {
    const std::vector<Row> rows = SplitRows(text);
    if (rows.empty()) {
        return Text();
    }
    const std::size_t size = rows.size();
    for (const Row& row : rows) {
        if (row.text.size() != size) {
            return BadRow(row, "Řádky netvoří čtverec, do jakého se píše spirála.");
        }
    }
    if (size < 2) {
        return BadRow(rows.front(), "Spirála má aspoň dva řádky.");
    }
    // The text of length L fills the first L cells of a (c+1) x (c+1) grid,
    // c = GridSide(L), so at most c * c cells. Legs across are read from the
    // rows, legs down and up from the grid transposed, each as one piece.
    const std::size_t side = size - 1;
    const std::size_t cells = side * side;
    Text columns(size * size, '\0');
    Transpose(RowStarts(rows), size, columns.data());
    Text out;
    out.reserve(cells);
    const std::string_view byColumn = columns;
    std::size_t y = side / 2;
    std::size_t x = side / 2;
    out.push_back(rows[y].text[x]);
    // Leg i runs right, down, left, up in turn, i / 2 + 1 cells long.
    for (std::size_t leg = 0; out.size() < cells; ++leg) {
        const std::size_t length = leg / 2 + 1;
        const std::size_t count = std::min(length, cells - out.size());
        switch (leg % 4) {
            case 0:
                out.append(rows[y].text.substr(x + 1, count));
                x += length;
                break;
            case 1:
                out.append(byColumn.substr(x * size + y + 1, count));
                y += length;
                break;
            case 2: {
                const std::string_view cellsLeft = rows[y].text.substr(x - count, count);
                out.append(cellsLeft.rbegin(), cellsLeft.rend());
                x -= length;
                break;
            }
            default: {
                const std::string_view cellsUp = byColumn.substr(x * size + y - count, count);
                out.append(cellsUp.rbegin(), cellsUp.rend());
                y -= length;
                break;
            }
        }
    }
    // The blank cells after the text, as far as the grid stays this size.
    const std::size_t smallest = SmallestForSide(side);
    std::size_t end = out.size();
    while (end > smallest && out[end - 1] == ' ') {
        --end;
    }
    out.resize(end);
    return out;
}

}  // namespace sifry
