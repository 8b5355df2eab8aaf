#include "ciphers/substitutions.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "ciphers/byte_table.h"
#include "ciphers/swar.h"

namespace sifry {
namespace {

using detail::ByteMap;
using detail::ByteSet;

constexpr int kAlphabet = 26;

// The byte a letter becomes under a shift of `count`: 65 + ((c - 65 + count)
// rem 26) with truncating division, computed in 64 bits so that no count
// overflows. A negative sum gives one of the bytes 40..64.
constexpr unsigned char ShiftedLetter(unsigned char c, int count) {
    const std::int64_t sum = std::int64_t{c - 'A'} + count;
    return static_cast<unsigned char>('A' + sum % kAlphabet);
}

ByteMap MakeShiftMap(int count) {
    ByteMap map = detail::IdentityMap();
    for (unsigned char c = 'A'; c <= 'Z'; ++c) {
        map[c] = ShiftedLetter(c, count);
    }
    return map;
}

// The replacement of one byte, at most 4 bytes, stored so that it can be
// written with one 4-byte copy.
struct Piece {
    char bytes[4];
    std::uint8_t length;
};

using PieceTable = std::array<Piece, 256>;

constexpr PieceTable IdentityPieces() {
    PieceTable table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c] = Piece{{static_cast<char>(c), 0, 0, 0}, 1};
    }
    return table;
}

constexpr PieceTable MakeNeighbourPieces() {
    PieceTable table = IdentityPieces();
    for (unsigned char c = 'A'; c <= 'Z'; ++c) {
        const char left = c == 'A' ? 'Z' : static_cast<char>(c - 1);
        const char right = c == 'Z' ? 'A' : static_cast<char>(c + 1);
        table[c] = Piece{{left, right, 0, 0}, 2};
    }
    return table;
}

constexpr PieceTable MakeNumberPieces() {
    PieceTable table = IdentityPieces();
    for (unsigned char c = 'A'; c <= 'Z'; ++c) {
        const int position = c - 'A' + 1;
        if (position < 10) {
            table[c] = Piece{{static_cast<char>('0' + position), ',', 0, 0}, 2};
        } else {
            table[c] =
                Piece{{static_cast<char>('0' + position / 10), static_cast<char>('0' + position % 10), ',', 0}, 3};
        }
    }
    for (unsigned char c = '0'; c <= '9'; ++c) {
        table[c] = Piece{{static_cast<char>(c + 17), ',', 0, 0}, 2};
    }
    return table;
}

constexpr detail::LengthTable PieceLengths(const PieceTable& table) {
    detail::LengthTable lengths{};
    for (std::size_t c = 0; c < lengths.size(); ++c) {
        lengths[c] = table[c].length;
    }
    return lengths;
}

constexpr PieceTable kNeighbourPieces = MakeNeighbourPieces();
constexpr PieceTable kNumberPieces = MakeNumberPieces();
constexpr detail::LengthTable kNeighbourLengths = PieceLengths(kNeighbourPieces);
constexpr detail::LengthTable kNumberLengths = PieceLengths(kNumberPieces);

// Replaces every byte by its piece: one pass to size the result, one to fill it.
Text ReplacePieces(std::string_view text, const PieceTable& table, const detail::LengthTable& lengths) {
    const std::size_t size = detail::SumLengths(text, lengths);
    // Each piece is stored as 4 bytes; the staging slack takes the overhang.
    constexpr std::size_t kMaxPiece = 3;
    return detail::BuildInChunks<kMaxPiece, sizeof(Piece::bytes)>(
        text, size, [&](const unsigned char* in, std::size_t n, unsigned char* out) {
            unsigned char* const begin = out;
            for (std::size_t i = 0; i < n; ++i) {
                const Piece& piece = table[in[i]];
                std::memcpy(out, piece.bytes, sizeof piece.bytes);
                out += piece.length;
            }
            return static_cast<std::size_t>(out - begin);
        });
}

// The shift as a plain byte offset for every letter, when it is one: counts
// of 0 and more add count mod 26 and wrap past "Z"; counts from -25 to -1
// never wrap (the truncating remainder of a negative sum is the sum itself).
struct UniformShift {
    bool uniform;
    int offset;  // -25..25
};

UniformShift AsUniformShift(int count) {
    if (count >= 0) {
        return {true, count % kAlphabet};
    }
    if (count > -kAlphabet) {
        return {true, count};
    }
    return {false, 0};
}

// Adds `offset` to every letter A..Z, eight bytes at a time; a non-negative
// offset wraps past "Z" back to "A".
Text AddToLetters(std::string_view folded, int offset) {
    const auto magnitude = static_cast<std::uint64_t>(offset < 0 ? -offset : offset);
    const auto wrapFrom = static_cast<unsigned char>('Z' + 1 - (offset > 0 ? offset : 0));
    return detail::BuildInChunks<1>(
        folded, folded.size(), [=](const unsigned char* in, std::size_t n, unsigned char* out) {
            std::size_t i = 0;
            for (; i + 8 <= n; i += 8) {
                const std::uint64_t w = detail::Load64(in + i);
                const std::uint64_t letters = detail::InRangeMask(w, 'A', 'Z') >> 7;  // 0x01 per letter
                const std::uint64_t wraps = detail::InRangeMask(w, wrapFrom, 'Z') >> 7;
                // No byte carries into its neighbour: letters stay within 40..115.
                detail::Store64(out + i,
                                offset >= 0 ? w + letters * magnitude - wraps * kAlphabet : w - letters * magnitude);
            }
            for (; i < n; ++i) {
                out[i] = IsAsciiUpper(in[i]) ? ShiftedLetter(in[i], offset) : in[i];
            }
            return n;
        });
}

}  // namespace

Text ShiftLetters(std::string_view folded, int count, bool skipBlanks) {
    if (skipBlanks) {
        return detail::MapAndFilterBytes(folded, MakeShiftMap(count), detail::kKeepNonBlank);
    }
    const UniformShift shift = AsUniformShift(count);
    if (shift.uniform) {
        return AddToLetters(folded, shift.offset);
    }
    return detail::MapBytes(folded, MakeShiftMap(count));
}

Text NeighbourLetters(std::string_view folded) { return ReplacePieces(folded, kNeighbourPieces, kNeighbourLengths); }

Text LettersToNumbers(std::string_view folded) { return ReplacePieces(folded, kNumberPieces, kNumberLengths); }

}  // namespace sifry
