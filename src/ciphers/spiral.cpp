#include "ciphers/spiral.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "ciphers/grid.h"
#include "ciphers/swar.h"

namespace sifry {
namespace {

constexpr std::size_t kBlock = 8;
// Rows written together, a multiple of kBlock.
constexpr std::size_t kRowBand = 128;

// A vertical leg: `count` cells of column x from row `top` down. A leg that
// runs down holds text[src], text[src+1], ... from the top; one that runs up
// holds them from the bottom.
struct VerticalLeg {
    std::size_t x;
    std::size_t top;
    std::size_t count;
    std::size_t src;
    bool down;
};

// Character for row y of a leg (y within the leg).
char LegChar(std::string_view text, const VerticalLeg& leg, std::size_t y) {
    const std::size_t offset = y - leg.top;
    return text[leg.src + (leg.down ? offset : leg.count - 1 - offset)];
}

// The eight characters of rows y..y+7 of a leg, in row order, as a word.
std::uint64_t LegWord(std::string_view text, const VerticalLeg& leg, std::size_t y) {
    const std::size_t offset = y - leg.top;
    if (leg.down) {
        return detail::Load64(text.data() + leg.src + offset);
    }
    return detail::ReverseBytes(detail::Load64(text.data() + leg.src + leg.count - kBlock - offset));
}

// Walks the outward spiral: legs of lengths 1, 1, 2, 2, 3, 3, ... turning
// right, down, left, up, each starting next to the last cell of the one
// before, cut short when the text runs out. Horizontal legs are copied into
// their row at once; vertical legs are collected and written by WriteColumns,
// eight neighbouring columns at a time, so that the grid is not walked one
// row per character.
class SpiralLayout {
public:
    SpiralLayout(std::vector<Text>& rows, std::string_view text, std::size_t start)
        : text_(text), y_(start), x_(start) {
        out_.reserve(rows.size());
        for (Text& row : rows) {
            out_.push_back(row.data());
        }
    }

    void Run() {
        out_[y_][x_] = text_[next_++];
        for (std::size_t length = 1; next_ < text_.size(); ++length) {
            Right(length);
            Down(length);
            ++length;
            Left(length);
            Up(length);
        }
        WriteColumns(downLegs_, true);
        WriteColumns(upLegs_, false);
    }

private:
    // How many cells of a leg of `length` the remaining text fills.
    std::size_t Take(std::size_t length) const { return std::min(length, text_.size() - next_); }

    void Right(std::size_t length) {
        const std::size_t count = Take(length);
        if (count > 0) {
            std::copy_n(text_.data() + next_, count, out_[y_] + x_ + 1);
            next_ += count;
        }
        x_ += length;
    }

    void Left(std::size_t length) {
        const std::size_t count = Take(length);
        if (count > 0) {
            const char* in = text_.data() + next_;
            std::reverse_copy(in, in + count, out_[y_] + x_ - count);
            next_ += count;
        }
        x_ -= length;
    }

    void Down(std::size_t length) {
        const std::size_t count = Take(length);
        if (count > 0) {
            downLegs_.push_back({x_, y_ + 1, count, next_, true});
            next_ += count;
        }
        y_ += length;
    }

    void Up(std::size_t length) {
        const std::size_t count = Take(length);
        if (count > 0) {
            upLegs_.push_back({x_, y_ - count, count, next_, false});
            next_ += count;
        }
        y_ -= length;
    }

    // Eight neighbouring legs and the rows where all eight have cells, cut to
    // whole blocks of eight rows.
    struct LegGroup {
        const VerticalLeg* legs;
        bool rightwards;
        std::size_t leftmost;  // column of the group's leftmost leg
        std::size_t top;
        std::size_t end;  // top == end: written cell by cell only
    };

    // Legs in order of the walk: down legs step one column to the right each
    // time, up legs one to the left. The shared rows of eight legs side by
    // side are written as 8 x 8 blocks, band of rows by band of rows so that
    // the rows being written stay few; every other cell is written alone.
    void WriteColumns(const std::vector<VerticalLeg>& legs, bool rightwards) {
        std::vector<LegGroup> groups;
        std::size_t first = 0;
        for (; first + kBlock <= legs.size(); first += kBlock) {
            groups.push_back(MakeGroup(legs.data() + first, rightwards));
        }
        for (const LegGroup& group : groups) {
            for (std::size_t g = 0; g < kBlock; ++g) {
                WriteCells(group.legs[g], group.top, group.end);
            }
        }
        for (; first < legs.size(); ++first) {
            WriteCells(legs[first], 0, 0);
        }
        for (std::size_t band = 0; band < out_.size(); band += kRowBand) {
            const std::size_t bandEnd = band + kRowBand;
            for (const LegGroup& group : groups) {
                const std::size_t from = std::max(band, group.top);
                const std::size_t to = std::min(bandEnd, group.end);
                for (std::size_t y = from; y < to; y += kBlock) {
                    WriteBlock(group, y);
                }
            }
        }
    }

    static LegGroup MakeGroup(const VerticalLeg* legs, bool rightwards) {
        bool adjacent = true;
        std::size_t top = 0;
        std::size_t end = static_cast<std::size_t>(-1);
        for (std::size_t g = 0; g < kBlock; ++g) {
            adjacent = adjacent && legs[g].x == (rightwards ? legs[0].x + g : legs[0].x - g);
            top = std::max(top, legs[g].top);
            end = std::min(end, legs[g].top + legs[g].count);
        }
        const std::size_t leftmost = rightwards ? legs[0].x : legs[0].x - (kBlock - 1);
        if (!adjacent || end <= top) {
            return {legs, rightwards, leftmost, top, top};
        }
        // Blocks start at a multiple of eight rows so that they never straddle a band.
        const std::size_t alignedTop = (top + kBlock - 1) / kBlock * kBlock;
        const std::size_t alignedEnd = std::max(alignedTop, end / kBlock * kBlock);
        return {legs, rightwards, leftmost, alignedTop, alignedEnd};
    }

    // Rows y..y+7 of a group: one word per leg, transposed into one word per row.
    void WriteBlock(const LegGroup& group, std::size_t y) {
        detail::Transpose8x8([&](std::size_t g) { return LegWord(text_, group.legs[g], y); },
                             [&](std::size_t j, std::uint64_t row) {
                                 // Byte g belongs to leg g; leftwards legs run right to left.
                                 detail::Store64(out_[y + j] + group.leftmost,
                                                 group.rightwards ? row : detail::ReverseBytes(row));
                             });
    }

    // The cells of a leg outside rows [skipFrom, skipTo).
    void WriteCells(const VerticalLeg& leg, std::size_t skipFrom, std::size_t skipTo) {
        for (std::size_t y = leg.top; y < leg.top + leg.count; ++y) {
            if (y < skipFrom || y >= skipTo) {
                out_[y][leg.x] = LegChar(text_, leg, y);
            }
        }
    }

    std::string_view text_;
    std::vector<char*> out_;
    std::vector<VerticalLeg> downLegs_;
    std::vector<VerticalLeg> upLegs_;
    std::size_t next_ = 0;
    std::size_t y_;
    std::size_t x_;
};

}  // namespace

std::vector<Text> OutwardSpiral(std::string_view prepared) {
    if (prepared.empty()) {
        return {};
    }
    const std::size_t side = GridSide(prepared.size());
    std::vector<Text> rows(side + 1, Text(side + 1, ' '));
    SpiralLayout(rows, prepared, side / 2).Run();
    return rows;
}

}  // namespace sifry
