// Decoders of the square-grid transpositions and the outward spiral: the
// rows of the panel read back into the order they were written from.
//
// A grid may come back as people pass it on: blanks at the ends of its lines
// trimmed (every editor and e-mail does that), its last line of blanks gone,
// the text's last line end there or not. What the cipher could have written
// for some text, after those changes, reads back; the shortest such text wins
// (blanks the trimming took are put back, as the grid's shape says). Anything
// else is refused at the place where it stops fitting.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "ciphers/decode_layout.h"
#include "ciphers/decoders.h"
#include "ciphers/grid.h"
#include "ciphers/spiral.h"
#include "ciphers/swar.h"

namespace sifry {
namespace {

struct Row {
    std::string_view text;  // without its trailing blanks
    std::size_t offset;     // of its first byte in the decoder's input
};

std::string_view TrimTrailingSpaces(std::string_view line) {
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// Calls visit(line, offset) for every line; a line end at the very end of
// the text starts no further line.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = detail::FindLineEndByte(text, start);
        if (!visit(text.substr(start, end - start), start)) return;
        if (end == text.size()) return;
        start = end + detail::LineEndLength(text, end);
    }
}

// The pasted grid: its lines without their trailing blanks.
struct Lines {
    std::vector<Row> rows;
    std::size_t withText = 0;  // lines up to the last one that is not empty
    std::size_t longest = 0;   // the longest text a reading may have
};

Failure TooManyLines(std::size_t offset) {
    return Failure{"Řádků je víc, než kolik jich má čtverec s takovým textem.", offset};
}

// A square of side n with at least the text a reading of the lines may have.
std::optional<Failure> TooLarge(const Lines& lines, std::size_t n, std::size_t smallest) {
    if (smallest <= lines.longest) return std::nullopt;
    return TooManyLines(lines.rows[std::min(n, lines.rows.size()) - 1].offset);
}

// The lines, or a failure when there are more of them than any square that
// the text could fill has rows. A square of side n holds more than (n - 1)^2
// characters; the blanks trimming took are at most as many again as the text
// holds, so n stays below about the root of twice the text's size.
Outcome<Lines> ReadLines(std::string_view text) {
    // The grids drop NUL, CR, LF and DEL from their text; only the line
    // ends between the rows come back.
    if (const std::size_t del = text.find('\x7F'); del != std::string_view::npos) {
        return Failure{"Znak s kódem 127 zápis do čtverce nepíše.", del};
    }
    std::size_t lineCount = 0;
    std::size_t withText = 0;
    std::size_t content = 0;
    ForEachLine(text, [&](std::string_view line, std::size_t) {
        const std::size_t length = TrimTrailingSpaces(line).size();
        ++lineCount;
        if (length > 0) withText = lineCount;
        content += length;
        return true;
    });
    Lines lines;
    if (withText == 0) return lines;
    const auto maxRows = static_cast<std::size_t>(std::sqrt(2.0 * static_cast<double>(content) + 64.0)) + 3;
    lines.rows.reserve(std::min(lineCount, maxRows + 1));
    std::optional<Failure> tooMany;
    ForEachLine(text, [&](std::string_view line, std::size_t offset) {
        if (lines.rows.size() > maxRows) {
            tooMany = TooManyLines(offset);
            return false;
        }
        lines.rows.push_back({TrimTrailingSpaces(line), offset});
        return true;
    });
    if (tooMany) return *tooMany;
    lines.withText = withText;
    // The trimmed blanks put back are at most about as many as the text holds.
    lines.longest = 2 * text.size() + 64;
    return lines;
}

// The grid sides to try, as the number of lines the cipher wrote: as many
// as pasted, one more (its last line of blanks was lost), one fewer (an
// empty line follows the grid).
std::vector<std::size_t> RowCounts(const Lines& lines) {
    const std::size_t pasted = lines.rows.size();
    std::vector<std::size_t> counts = {pasted, pasted + 1};
    if (pasted > lines.withText) counts.push_back(pasted - 1);
    return counts;
}

std::size_t ObservedLength(const Lines& lines, std::size_t r) {
    return r < lines.rows.size() ? lines.rows[r].text.size() : 0;
}

Failure TooLong(const Row& row, std::size_t side) {
    return Failure{"Řádek je delší, než kolik znaků má řádek čtverce (" + std::to_string(side) + ").",
                   row.offset + side};
}

// A line longer than `side`, if any.
std::optional<Failure> LineBeyond(const Lines& lines, std::size_t side) {
    for (const Row& row : lines.rows) {
        if (row.text.size() > side) return TooLong(row, side);
    }
    return std::nullopt;
}

// The first reading of the candidates that works, else the failure that
// came farthest into the text.
template <typename Attempt>
Outcome<Text> FirstReading(std::string_view text, Attempt&& attempt) {
    Outcome<Lines> lines = ReadLines(text);
    if (!lines) return lines.failure();
    if (lines.value().withText == 0) return Text();
    std::optional<Failure> farthest;
    for (const std::size_t rowCount : RowCounts(lines.value())) {
        Outcome<Text> reading = attempt(lines.value(), rowCount);
        if (reading && reading.value().size() > lines.value().longest) reading = TooManyLines(0);
        if (reading) return reading;
        const Failure& failure = reading.failure();
        if (!farthest || failure.offset.value_or(0) > farthest->offset.value_or(0)) farthest = failure;
    }
    return *farthest;
}

// The lines padded with spaces to the given lengths (as views into `store`).
std::vector<Row> PaddedRows(const Lines& lines, const std::vector<std::size_t>& lengths, Text& store) {
    std::size_t total = 0;
    for (const std::size_t length : lengths) total += length;
    store.assign(total, ' ');
    std::vector<Row> rows;
    rows.reserve(lengths.size());
    std::size_t at = 0;
    for (std::size_t r = 0; r < lengths.size(); ++r) {
        if (r < lines.rows.size()) lines.rows[r].text.copy(store.data() + at, lines.rows[r].text.size());
        rows.push_back(
            {std::string_view(store).substr(at, lengths[r]), r < lines.rows.size() ? lines.rows[r].offset : 0});
        at += lengths[r];
    }
    return rows;
}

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

// The length of row r of n when the columns hold `length` characters: only
// the last column can be short, its cells at the top (or, running up, at the
// bottom).
std::size_t ColumnRowLength(ColumnPath path, std::size_t n, std::size_t length, std::size_t r) {
    const std::size_t full = length / n;
    const std::size_t lastCount = length % n;
    const bool inLast = RunsUp(path, full) ? r >= n - lastCount : r < lastCount;
    return full + (inLast ? 1 : 0);
}

// Row r holds character t of each column, t = r (or n - 1 - r in a column
// that runs up); every row exactly as long as the layout makes it.
Text ReadColumns(const std::vector<Row>& rows, std::size_t length, ColumnPath path) {
    const std::size_t n = rows.size();
    const std::size_t fullColumns = length / n;
    const std::size_t lastCount = length % n;
    const bool lastUp = RunsUp(path, fullColumns);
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

// The columns of a square of n rows: the shortest text whose rows are at
// least as long as the pasted lines.
Outcome<Text> ColumnsOfSide(const Lines& lines, std::size_t n, ColumnPath path) {
    if (std::optional<Failure> beyond = LineBeyond(lines, n)) return *beyond;
    if (std::optional<Failure> large = TooLarge(lines, n, SmallestForSide(n))) return *large;
    for (std::size_t length = SmallestForSide(n); length <= n * n; ++length) {
        bool fits = true;
        for (std::size_t r = 0; r < n && fits; ++r) {
            fits = ObservedLength(lines, r) <= ColumnRowLength(path, n, length, r);
        }
        if (!fits) continue;
        std::vector<std::size_t> lengths(n);
        for (std::size_t r = 0; r < n; ++r) lengths[r] = ColumnRowLength(path, n, length, r);
        Text padded;
        return ReadColumns(PaddedRows(lines, lengths, padded), length, path);
    }
    return TooLong(lines.rows.front(), n);  // not reached: the full square fits every line
}

Outcome<Text> DecodeColumns(std::string_view text, ColumnPath path) {
    return FirstReading(text, [path](const Lines& lines, std::size_t n) { return ColumnsOfSide(lines, n, path); });
}

// Rows of n characters cut from a text of `length`, those with index parity
// `reversedParity` reversed; a short reversed last row is padded on the left
// with spaces. Does the pasted grid fit that layout?
bool FitsRows(const Lines& lines, std::size_t n, std::size_t length, std::size_t reversedParity) {
    const std::size_t pieces = (length + n - 1) / n;
    const std::size_t lastLength = length - (pieces - 1) * n;
    for (std::size_t r = 0; r < n; ++r) {
        const std::size_t observed = ObservedLength(lines, r);
        if (r >= pieces) {
            if (observed != 0) return false;
        } else if (r + 1 == pieces && r % 2 != reversedParity) {
            if (observed > lastLength) return false;
        } else if (r + 1 == pieces && r < lines.rows.size()) {
            const std::string_view padding = lines.rows[r].text.substr(0, n - lastLength);
            if (padding.find_first_not_of(' ') != std::string_view::npos) return false;
        }
    }
    return true;
}

Outcome<Text> RowsOfSide(const Lines& lines, std::size_t n, std::size_t reversedParity) {
    if (std::optional<Failure> beyond = LineBeyond(lines, n)) return *beyond;
    if (std::optional<Failure> large = TooLarge(lines, n, SmallestForSide(n))) return *large;
    for (std::size_t length = SmallestForSide(n); length <= n * n; ++length) {
        if (!FitsRows(lines, n, length, reversedParity)) continue;
        const std::size_t pieces = (length + n - 1) / n;
        const std::size_t lastLength = length - (pieces - 1) * n;
        std::vector<std::size_t> lengths(n, 0);
        for (std::size_t r = 0; r < pieces; ++r) {
            lengths[r] = r + 1 == pieces && r % 2 != reversedParity ? lastLength : n;
        }
        Text padded;
        const std::vector<Row> rows = PaddedRows(lines, lengths, padded);
        Text out;
        out.reserve(length);
        for (std::size_t r = 0; r < pieces; ++r) {
            const std::string_view row = rows[r].text;
            if (r % 2 != reversedParity) {
                out.append(row);
            } else {
                const std::size_t keep = r + 1 == pieces ? lastLength : n;
                out.append(row.rbegin(), row.rbegin() + static_cast<std::ptrdiff_t>(keep));
            }
        }
        return out;
    }
    // A line where the square leaves none, or a short last row with text in
    // the spaces that pad it.
    for (std::size_t r = 0; r < lines.rows.size(); ++r) {
        if (r >= n && !lines.rows[r].text.empty()) {
            return Failure{"Řádků je víc, než kolik jich má čtverec.", lines.rows[r].offset};
        }
    }
    return Failure{"Řádky nemají délky, jaké dává zápis do řádků čtverce.", lines.rows.back().offset};
}

Outcome<Text> DecodeRows(std::string_view text, std::size_t reversedParity) {
    return FirstReading(
        text, [reversedParity](const Lines& lines, std::size_t n) { return RowsOfSide(lines, n, reversedParity); });
}

// The spiral's cells in its order, from the (c+1) x (c+1) grid of `rows`.
// Legs across are read from the rows, legs down and up from the grid
// transposed, each as one piece.
Text ReadSpiral(const std::vector<Row>& rows) {
    const std::size_t size = rows.size();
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
    return out;
}

// The spiral in a grid of `size` lines: the cells read from the centre, the
// blanks after the text dropped as far as the grid keeps its size, and the
// text written out again to see that it gives the pasted lines (the cells
// the spiral does not reach are blank).
Outcome<Text> SpiralOfSize(const Lines& lines, std::size_t size) {
    if (size < 2) return Failure{"Spirála má aspoň dva řádky.", lines.rows.front().offset};
    if (std::optional<Failure> beyond = LineBeyond(lines, size)) return *beyond;
    if (std::optional<Failure> large = TooLarge(lines, size, SmallestForSide(size - 1))) return *large;
    Text padded;
    Text out = ReadSpiral(PaddedRows(lines, std::vector<std::size_t>(size, size), padded));
    const std::size_t smallest = SmallestForSide(size - 1);
    std::size_t end = out.size();
    while (end > smallest && out[end - 1] == ' ') --end;
    out.resize(end);
    const std::vector<Text> written = OutwardSpiral(out);
    for (std::size_t r = 0; r < std::max(written.size(), lines.rows.size()); ++r) {
        const std::string_view expected = r < written.size() ? TrimTrailingSpaces(written[r]) : std::string_view();
        const std::string_view pasted = r < lines.rows.size() ? lines.rows[r].text : std::string_view();
        if (expected == pasted) continue;
        std::size_t column = 0;
        while (column < pasted.size() && column < expected.size() && pasted[column] == expected[column]) ++column;
        const std::size_t offset = r < lines.rows.size() ? lines.rows[r].offset + column : lines.rows.back().offset;
        return Failure{"Sem spirála z prostředka čtverce nic nepíše.", offset};
    }
    return out;
}

}  // namespace

Outcome<Text> DecodeColumnsTopDown(std::string_view text) { return DecodeColumns(text, ColumnPath::TopDown); }

Outcome<Text> DecodeColumnsDownUp(std::string_view text) { return DecodeColumns(text, ColumnPath::DownUp); }

Outcome<Text> DecodeRowsRightLeft(std::string_view text) { return DecodeRows(text, 1); }

Outcome<Text> DecodeRowsLeftRight(std::string_view text) { return DecodeRows(text, 0); }

Outcome<Text> DecodeSpiral(std::string_view text) { return FirstReading(text, SpiralOfSize); }

}  // namespace sifry
