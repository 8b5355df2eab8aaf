// Internal helpers: eight bytes at a time in one 64-bit word ("SIMD within a
// register"), in portable C++. Loads and stores go through memcpy; every
// operation but the transpose acts on each byte alone, so byte order only
// matters there.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sifry::detail {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

inline std::uint64_t Load64(const void* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline void Store64(void* p, std::uint64_t w) { std::memcpy(p, &w, sizeof w); }

// The high bit of every byte that lies in [lo, hi] (both below 0x80); bytes
// of 0x80 and above never match. An empty range (lo > hi) matches nothing.
constexpr std::uint64_t InRangeMask(std::uint64_t w, unsigned char lo, unsigned char hi) {
    if (lo > hi) {
        return 0;
    }
    const std::uint64_t low7 = w & ~kHighBits;
    const std::uint64_t atLeastLo = low7 + kOnes * (0x80u - lo);
    const std::uint64_t aboveHi = low7 + kOnes * (0x7Fu - hi);
    return atLeastLo & ~aboveHi & ~w & kHighBits;
}

// The high bit of every byte equal to v.
constexpr std::uint64_t EqualMask(std::uint64_t w, unsigned char v) {
    const std::uint64_t x = w ^ (kOnes * v);  // zero where equal
    const std::uint64_t nonZero = ((x & ~kHighBits) + ~kHighBits) | x;
    return ~nonZero & kHighBits;
}

// How many bytes of a mask from the functions above have their high bit set
// (a multiply adds up the eight flags; no population-count instruction needed).
constexpr std::size_t CountFlagged(std::uint64_t highBits) {
    return static_cast<std::size_t>(((highBits >> 7) * kOnes) >> 56);
}

// How many bytes of the text are blanks (space, CR, LF).
inline std::size_t CountBlanks(std::string_view text) {
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t w = Load64(text.data() + i);
        count += CountFlagged(EqualMask(w, ' ') | EqualMask(w, '\r') | EqualMask(w, '\n'));
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        count += (c == ' ' || c == '\r' || c == '\n') ? 1 : 0;
    }
    return count;
}

// Reverses the order of the eight bytes (compilers turn this into one
// byte-swap instruction).
constexpr std::uint64_t ReverseBytes(std::uint64_t w) {
    w = ((w & 0x00FF00FF00FF00FFull) << 8) | ((w >> 8) & 0x00FF00FF00FF00FFull);
    w = ((w & 0x0000FFFF0000FFFFull) << 16) | ((w >> 16) & 0x0000FFFF0000FFFFull);
    return (w << 32) | (w >> 32);
}

// Swaps the bits of `mask` in b with the bits of `mask << shift` in a.
constexpr void SwapMasked(std::uint64_t& a, std::uint64_t& b, unsigned shift, std::uint64_t mask) {
    const std::uint64_t t = ((a >> shift) ^ b) & mask;
    b ^= t;
    a ^= t << shift;
}

// Transposes an 8 x 8 block of bytes: word i comes from load(i), and
// store(j, w) receives the word whose byte i (in memory order) was byte j of
// word i. The words live in locals from load to store, so that they stay in
// registers.
template <typename Load, typename Store>
[[gnu::always_inline]] inline void Transpose8x8(Load&& load, Store&& store) {
    std::uint64_t x0 = load(0), x1 = load(1), x2 = load(2), x3 = load(3);
    std::uint64_t x4 = load(4), x5 = load(5), x6 = load(6), x7 = load(7);
    if constexpr (std::endian::native == std::endian::big) {
        x0 = ReverseBytes(x0), x1 = ReverseBytes(x1), x2 = ReverseBytes(x2), x3 = ReverseBytes(x3);
        x4 = ReverseBytes(x4), x5 = ReverseBytes(x5), x6 = ReverseBytes(x6), x7 = ReverseBytes(x7);
    }
    constexpr std::uint64_t kBytes = 0x00FF00FF00FF00FFull;
    constexpr std::uint64_t kPairs = 0x0000FFFF0000FFFFull;
    constexpr std::uint64_t kQuads = 0x00000000FFFFFFFFull;
    SwapMasked(x0, x1, 8, kBytes);
    SwapMasked(x2, x3, 8, kBytes);
    SwapMasked(x4, x5, 8, kBytes);
    SwapMasked(x6, x7, 8, kBytes);
    SwapMasked(x0, x2, 16, kPairs);
    SwapMasked(x1, x3, 16, kPairs);
    SwapMasked(x4, x6, 16, kPairs);
    SwapMasked(x5, x7, 16, kPairs);
    SwapMasked(x0, x4, 32, kQuads);
    SwapMasked(x1, x5, 32, kQuads);
    SwapMasked(x2, x6, 32, kQuads);
    SwapMasked(x3, x7, 32, kQuads);
    if constexpr (std::endian::native == std::endian::big) {
        x0 = ReverseBytes(x0), x1 = ReverseBytes(x1), x2 = ReverseBytes(x2), x3 = ReverseBytes(x3);
        x4 = ReverseBytes(x4), x5 = ReverseBytes(x5), x6 = ReverseBytes(x6), x7 = ReverseBytes(x7);
    }
    store(0, x0), store(1, x1), store(2, x2), store(3, x3);
    store(4, x4), store(5, x5), store(6, x6), store(7, x7);
}

}  // namespace sifry::detail
