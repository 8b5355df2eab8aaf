#include "ciphers/reorder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "ciphers/byte_table.h"
#include "ciphers/swar.h"

namespace sifry {
namespace {

// Writes in[0..n) backwards into out, eight bytes at a time.
void ReverseInto(const unsigned char* in, std::size_t n, unsigned char* out) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        detail::Store64(out + i, detail::ReverseBytes(detail::Load64(in + n - i - 8)));
    }
    for (; i < n; ++i) {
        out[i] = in[n - 1 - i];
    }
}

}  // namespace

Text ReverseText(std::string_view text) {
    Text result;
    result.reserve(text.size());
    alignas(64) unsigned char staging[detail::kChunk];
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    // The last chunk of the input, reversed, is the first of the result.
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t length = std::min(detail::kChunk, end);
        ReverseInto(in + end - length, length, staging);
        result.append(reinterpret_cast<const char*>(staging), length);
        end -= length;
    }
    return result;
}

Text SwapPairs(std::string_view stripped) {
    // Chunks hold an even number of bytes, so no pair is cut in two.
    static_assert(detail::kChunk % 2 == 0);
    return detail::BuildInChunks<1>(
        stripped, stripped.size(), [](const unsigned char* in, std::size_t n, unsigned char* out) {
            // The two bytes of every 16-bit lane change places, four pairs per word.
            std::size_t i = 0;
            for (; i + 8 <= n; i += 8) {
                const std::uint64_t w = detail::Load64(in + i);
                detail::Store64(out + i, ((w & 0x00FF00FF00FF00FFull) << 8) | ((w >> 8) & 0x00FF00FF00FF00FFull));
            }
            for (; i + 1 < n; i += 2) {
                out[i] = in[i + 1];
                out[i + 1] = in[i];
            }
            if (i < n) {
                out[i] = in[i];  // an odd last byte has no partner
            }
            return n;
        });
}

}  // namespace sifry
