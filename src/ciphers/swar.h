// Internal helpers: eight bytes at a time in one 64-bit word ("SIMD within a
// register"), in portable C++. Loads and stores go through memcpy; every
// operation but the transpose acts on each byte alone, so byte order only
// matters there.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace sifry::detail {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

inline std::uint64_t Load64(const void* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline void Store64(void* p, std::uint64_t w)
{
    std::memcpy(p, &w, sizeof w);
}

// The high bit of every byte that lies in [lo, hi] (both below 0x80); bytes
// of 0x80 and above never match. An empty range (lo > hi) matches nothing.
constexpr std::uint64_t InRangeMask(std::uint64_t w, unsigned char lo, unsigned char hi)
{
    if (lo > hi) {
        return 0;
    }
    const std::uint64_t low7 = w & ~kHighBits;
    const std::uint64_t atLeastLo = low7 + kOnes * (0x80u - lo);
    const std::uint64_t aboveHi = low7 + kOnes * (0x7Fu - hi);
    return atLeastLo & ~aboveHi & ~w & kHighBits;
}

// Reverses the order of the eight bytes (compilers turn this into one
// byte-swap instruction).
constexpr std::uint64_t ReverseBytes(std::uint64_t w)
{
    w = ((w & 0x00FF00FF00FF00FFull) << 8) | ((w >> 8) & 0x00FF00FF00FF00FFull);
    w = ((w & 0x0000FFFF0000FFFFull) << 16) | ((w >> 16) & 0x0000FFFF0000FFFFull);
    return (w << 32) | (w >> 32);
}

// Transposes an 8 x 8 block of bytes held as eight loaded words: on return
// byte j of x[i] (in memory order) is what byte i of x[j] was.
inline void Transpose8x8(std::uint64_t (&x)[8])
{
    if constexpr (std::endian::native == std::endian::big) {
        for (auto& w : x) {
            w = ReverseBytes(w);
        }
    }
    const auto swap = [](std::uint64_t& a, std::uint64_t& b, unsigned shift, std::uint64_t mask) {
        const std::uint64_t t = ((a >> shift) ^ b) & mask;
        b ^= t;
        a ^= t << shift;
    };
    for (int i = 0; i < 8; i += 2) {
        swap(x[i], x[i + 1], 8, 0x00FF00FF00FF00FFull);
    }
    for (int i : {0, 1, 4, 5}) {
        swap(x[i], x[i + 2], 16, 0x0000FFFF0000FFFFull);
    }
    for (int i = 0; i < 4; ++i) {
        swap(x[i], x[i + 4], 32, 0x00000000FFFFFFFFull);
    }
    if constexpr (std::endian::native == std::endian::big) {
        for (auto& w : x) {
            w = ReverseBytes(w);
        }
    }
}

}  // namespace sifry::detail
