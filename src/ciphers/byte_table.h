// Internal helpers: 256-entry byte tables, and a builder that writes a result
// once, through a small staging buffer, instead of zero-filling it first.
// Not part of the library's interface.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "ciphers/text.h"

namespace sifry::detail {

using ByteMap = std::array<unsigned char, 256>;
// 1 for a byte that is kept, 0 for one that is dropped.
using ByteSet = std::array<unsigned char, 256>;

constexpr ByteMap IdentityMap() {
    ByteMap map{};
    for (std::size_t i = 0; i < map.size(); ++i) {
        map[i] = static_cast<unsigned char>(i);
    }
    return map;
}

// The set of the bytes `drop` does not name.
constexpr ByteSet KeepSet(bool (*drop)(unsigned char)) {
    ByteSet set{};
    for (std::size_t c = 0; c < set.size(); ++c) {
        set[c] = drop(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return set;
}

// Every byte but the blanks (space, CR, LF); every byte but the controls.
inline constexpr ByteSet kKeepNonBlank = KeepSet(IsBlank);
inline constexpr ByteSet kKeepNonControl = KeepSet(IsControl);

// For every byte, how many bytes it becomes.
using LengthTable = std::array<unsigned char, 256>;

// The total of lengths[byte] over the text. Four running totals let the
// additions overlap; the table is dense (256 bytes) so it stays in the L1 cache.
inline std::size_t SumLengths(std::string_view text, const LengthTable& lengths) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t sums[4] = {};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        sums[0] += lengths[in[i]];
        sums[1] += lengths[in[i + 1]];
        sums[2] += lengths[in[i + 2]];
        sums[3] += lengths[in[i + 3]];
    }
    for (; i < n; ++i) {
        sums[0] += lengths[in[i]];
    }
    return sums[0] + sums[1] + sums[2] + sums[3];
}

// Input bytes handled per staging round; the buffer stays in the L1 cache.
constexpr std::size_t kChunk = 4096;

// Runs `kernel(in, length, out)` over the text in chunks of kChunk bytes and
// appends what it writes. `kernel` returns the number of bytes it wrote, at
// most kChunk * kMaxGrowth + kSlack (kSlack: room for kernels that store a
// few bytes past their output). `capacity` is the result's expected size.
template <std::size_t kMaxGrowth, std::size_t kSlack = 8, typename Kernel>
Text BuildInChunks(std::string_view text, std::size_t capacity, Kernel&& kernel) {
    static_assert(kChunk * kMaxGrowth + kSlack <= 64 * 1024, "staging buffer too large for the stack");
    Text result;
    result.reserve(capacity);
    alignas(64) unsigned char staging[kChunk * kMaxGrowth + kSlack];
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = 0; at < text.size(); at += kChunk) {
        const std::size_t length = std::min(kChunk, text.size() - at);
        const std::size_t written = kernel(in + at, length, staging);
        result.append(reinterpret_cast<const char*>(staging), written);
    }
    return result;
}

// The text with every byte replaced by map[byte].
inline Text MapBytes(std::string_view text, const ByteMap& map) {
    return BuildInChunks<1>(text, text.size(), [&](const unsigned char* in, std::size_t n, unsigned char* out) {
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = map[in[i]];
        }
        return n;
    });
}

// The text with every byte replaced by map[byte], dropping each byte b with
// keep[b] == 0. Branch-free: every byte is stored, the write position only
// advances for kept bytes.
inline Text MapAndFilterBytes(std::string_view text, const ByteMap& map, const ByteSet& keep) {
    return BuildInChunks<1>(text, text.size(), [&](const unsigned char* in, std::size_t n, unsigned char* out) {
        std::size_t j = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = in[i];
            out[j] = map[c];
            j += keep[c];
        }
        return j;
    });
}

inline Text FilterBytes(std::string_view text, const ByteSet& keep) {
    static constexpr ByteMap kIdentity = IdentityMap();
    return MapAndFilterBytes(text, kIdentity, keep);
}

}  // namespace sifry::detail
