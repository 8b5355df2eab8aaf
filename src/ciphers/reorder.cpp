#include "reorder.h"

#include <cstddef>
#include <cstdint>

#include "swar.h"

namespace sifry {

Text ReverseText(std::string_view text)
{
    const std::size_t n = text.size();
    Text result(n, '\0');
    const char* in = text.data();
    char* out = result.data();
    // Eight bytes at a time from the end of the input to the start of the result.
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        detail::Store64(out + i, detail::ReverseBytes(detail::Load64(in + n - i - 8)));
    }
    for (; i < n; ++i) {
        out[i] = in[n - 1 - i];
    }
    return result;
}

Text SwapPairs(std::string_view stripped)
{
    const std::size_t n = stripped.size();
    Text result(n, '\0');
    const char* in = stripped.data();
    char* out = result.data();
    // Swapping the two bytes of every 16-bit lane, four pairs per word.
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
    return result;
}

}  // namespace sifry
