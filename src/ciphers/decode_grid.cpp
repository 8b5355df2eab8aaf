// Decoders of the square-grid transpositions and the outward spiral: the
// rows of the panel read back into the order they were written from.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "ciphers/decoders.h"
#include "ciphers/grid.h"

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
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        rows.push_back({text.substr(start, i - start), start});
        i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? std::size_t{2} : std::size_t{1};
        start = i;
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
    Text out(length, '\0');
    for (std::size_t r = 0; r < n; ++r) {
        const std::string_view row = rows[r].text;
        for (std::size_t col = 0; col < fullColumns; ++col) {
            const std::size_t t = RunsUp(path, col) ? n - 1 - r : r;
            out[col * n + t] = row[col];
        }
        if (row.size() > fullColumns) {
            const std::size_t t = lastUp ? n - 1 - r : r;
            out[fullColumns * n + t] = row[fullColumns];
        }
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
    // c = GridSide(L), so at most c * c cells.
    const std::size_t side = size - 1;
    const std::size_t cells = side * side;
    Text out;
    out.reserve(cells);
    std::size_t y = side / 2;
    std::size_t x = side / 2;
    auto take = [&] {
        if (out.size() < cells && y < size && x < size) {
            out.push_back(rows[y].text[x]);
        }
    };
    take();
    for (std::size_t length = 1; out.size() < cells; ++length) {
        for (std::size_t s = 0; s < length; ++s) ++x, take();
        for (std::size_t s = 0; s < length; ++s) ++y, take();
        ++length;
        for (std::size_t s = 0; s < length; ++s) --x, take();
        for (std::size_t s = 0; s < length; ++s) --y, take();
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
