#include "spiral.h"

#include <algorithm>
#include <cstddef>

#include "grid.h"

namespace sifry {
namespace {

enum class Direction { Right, Down, Left, Up };

// Writes the text cell by cell along the outward spiral: legs of lengths
// 1, 1, 2, 2, 3, 3, ... turning right, down, left, up, each leg starting next
// to the last cell of the one before. Whole legs are copied at once.
class SpiralWriter {
public:
    SpiralWriter(std::vector<Text>& rows, std::string_view text, std::size_t start)
        : text_(text), y_(start), x_(start)
    {
        out_.reserve(rows.size());
        for (Text& row : rows) {
            out_.push_back(row.data());
        }
    }

    void Run()
    {
        out_[y_][x_] = text_[next_++];
        for (std::size_t length = 1; next_ < text_.size(); ++length) {
            Leg(Direction::Right, length);
            Leg(Direction::Down, length);
            ++length;
            Leg(Direction::Left, length);
            Leg(Direction::Up, length);
        }
    }

private:
    // One leg of at most `length` cells, cut short when the text runs out.
    void Leg(Direction direction, std::size_t length)
    {
        const std::size_t count = std::min(length, text_.size() - next_);
        if (count == 0) {
            return;  // the text has run out; the remaining legs write nothing
        }
        const char* in = text_.data() + next_;
        switch (direction) {
        case Direction::Right:
            std::copy(in, in + count, out_[y_] + x_ + 1);
            x_ += length;
            break;
        case Direction::Down:
            for (std::size_t i = 0; i < count; ++i) {
                out_[y_ + 1 + i][x_] = in[i];
            }
            y_ += length;
            break;
        case Direction::Left:
            std::reverse_copy(in, in + count, out_[y_] + x_ - count);
            x_ -= length;
            break;
        case Direction::Up:
            for (std::size_t i = 0; i < count; ++i) {
                out_[y_ - 1 - i][x_] = in[i];
            }
            y_ -= length;
            break;
        }
        next_ += count;
    }

    std::string_view text_;
    std::vector<char*> out_;
    std::size_t next_ = 0;
    std::size_t y_;
    std::size_t x_;
};

}  // namespace

std::vector<Text> OutwardSpiral(std::string_view prepared)
{
    if (prepared.empty()) {
        return {};
    }
    const std::size_t side = GridSide(prepared.size());
    std::vector<Text> rows(side + 1, Text(side + 1, ' '));
    SpiralWriter(rows, prepared, side / 2).Run();
    return rows;
}

}  // namespace sifry
