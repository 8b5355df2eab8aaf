// Finding line ends fast, for the decoders that read a panel's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ciphers/swar.h"
#include "ciphers/text.h"

namespace sifry::detail {

constexpr bool IsLineEndByte(unsigned char c) { return c == kCr || c == kLf; }

// The offset of the first CR or LF at or after `from`, or the text's size;
// eight bytes at a time.
inline std::size_t FindLineEndByte(std::string_view text, std::size_t from) {
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t w = Load64(text.data() + i);
        if ((EqualMask(w, kCr) | EqualMask(w, kLf)) != 0) break;
    }
    while (i < text.size() && !IsLineEndByte(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return i;
}

inline bool HasLineEnds(std::string_view text) { return FindLineEndByte(text, 0) < text.size(); }

}  // namespace sifry::detail
