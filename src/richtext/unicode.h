// Internal helpers of the richtext library: UTF-8 in both directions over
// char32_t text. Not part of the library's interface.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ciphers/cp1250.h"

namespace sifry::detail {

constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Appends one character; surrogates and values above U+10FFFF become U+FFFD.
using ::sifry::AppendUtf8;

// Decodes UTF-8. Each byte that does not start a well-formed sequence (overlong
// forms, surrogates and values above U+10FFFF included) becomes one U+FFFD.
inline std::u32string DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b0 = at(i);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        std::size_t need = 0;
        char32_t c = 0;
        char32_t min = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            c = b0 & 0x1F;
            min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            c = b0 & 0x0F;
            min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            c = b0 & 0x07;
            min = 0x10000;
        }
        bool ok = need > 0 && i + need < bytes.size();
        for (std::size_t k = 1; ok && k <= need; ++k) {
            const unsigned char b = at(i + k);
            ok = (b & 0xC0) == 0x80;
            c = (c << 6) | (b & 0x3F);
        }
        if (ok && c >= min && c <= 0x10FFFF && !IsSurrogate(c)) {
            out.push_back(c);
            i += need + 1;
        } else {
            out.push_back(kReplacementCharacter);
            ++i;
        }
    }
    return out;
}

}  // namespace sifry::detail
