#include "ciphers/text.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ciphers/byte_table.h"
#include "ciphers/swar.h"

namespace sifry {
namespace {

using detail::ByteMap;
using detail::ByteSet;

struct CzechPair {
    unsigned char capital;
    unsigned char small;
    char plain;
};

// The 15 Czech accented letters, capital and small, and their plain capital.
constexpr CzechPair kCzechLetters[] = {
    {0xC1, 0xE1, 'A'},  // Á á
    {0xC8, 0xE8, 'C'},  // Č č
    {0xCF, 0xEF, 'D'},  // Ď ď
    {0xC9, 0xE9, 'E'},  // É é
    {0xCC, 0xEC, 'E'},  // Ě ě
    {0xCD, 0xED, 'I'},  // Í í
    {0xD2, 0xF2, 'N'},  // Ň ň
    {0xD3, 0xF3, 'O'},  // Ó ó
    {0xD8, 0xF8, 'R'},  // Ř ř
    {0x8A, 0x9A, 'S'},  // Š š
    {0x8D, 0x9D, 'T'},  // Ť ť
    {0xDA, 0xFA, 'U'},  // Ú ú
    {0xD9, 0xF9, 'U'},  // Ů ů
    {0xDD, 0xFD, 'Y'},  // Ý ý
    {0x8E, 0x9E, 'Z'},  // Ž ž
};

constexpr ByteSet MakeCzechSet() {
    ByteSet set{};
    for (const auto& pair : kCzechLetters) {
        set[pair.capital] = 1;
        set[pair.small] = 1;
    }
    return set;
}

constexpr ByteMap MakeFoldMap() {
    ByteMap map = detail::IdentityMap();
    for (unsigned char c = 'a'; c <= 'z'; ++c) {
        map[c] = static_cast<unsigned char>(c - 32);
    }
    for (const auto& pair : kCzechLetters) {
        map[pair.capital] = static_cast<unsigned char>(pair.plain);
        map[pair.small] = static_cast<unsigned char>(pair.plain);
    }
    return map;
}

constexpr ByteSet kCzechSet = MakeCzechSet();
constexpr ByteMap kFoldMap = MakeFoldMap();

// Flips the case bit (0x20) of every byte in [first, last] (ASCII letters
// only), eight bytes at a time.
Text FlipCase(std::string_view text, unsigned char first, unsigned char last) {
    return detail::BuildInChunks<1>(text, text.size(), [=](const unsigned char* in, std::size_t n, unsigned char* out) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t w = detail::Load64(in + i);
            detail::Store64(out + i, w ^ (detail::InRangeMask(w, first, last) >> 2));
        }
        for (; i < n; ++i) {
            const unsigned char c = in[i];
            out[i] = static_cast<unsigned char>(c >= first && c <= last ? c ^ 0x20 : c);
        }
        return n;
    });
}

// The folding table for two bytes at once, indexed by a 16-bit piece of a
// loaded word: accented letters are common enough in Czech text that
// per-byte branches cost more than this 128 KiB table.
const std::uint16_t* PairFoldTable() {
    static const std::vector<std::uint16_t> table = [] {
        std::vector<std::uint16_t> pairs(1u << 16);
        for (unsigned v = 0; v < pairs.size(); ++v) {
            pairs[v] = static_cast<std::uint16_t>(kFoldMap[v & 0xFF] | (kFoldMap[v >> 8] << 8));
        }
        return pairs;
    }();
    return table.data();
}

Text FoldText(std::string_view text) {
    const std::uint16_t* pairs = PairFoldTable();
    return detail::BuildInChunks<1>(text, text.size(), [=](const unsigned char* in, std::size_t n, unsigned char* out) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t w = detail::Load64(in + i);
            detail::Store64(
                out + i, std::uint64_t{pairs[w & 0xFFFF]} | (std::uint64_t{pairs[(w >> 16) & 0xFFFF]} << 16) |
                             (std::uint64_t{pairs[(w >> 32) & 0xFFFF]} << 32) | (std::uint64_t{pairs[w >> 48]} << 48));
        }
        for (; i < n; ++i) {
            out[i] = kFoldMap[in[i]];
        }
        return n;
    });
}

}  // namespace

bool IsCzechLetter(unsigned char c) { return kCzechSet[c] != 0; }

unsigned char FoldCzechChar(unsigned char c) { return kFoldMap[c]; }

Text StripBlanks(std::string_view text) { return detail::FilterBytes(text, detail::kKeepNonBlank); }

Text StripControls(std::string_view text) { return detail::FilterBytes(text, detail::kKeepNonControl); }

Text FoldCzech(std::string_view text) { return FoldText(text); }

Text UpperAscii(std::string_view text) { return FlipCase(text, 'a', 'z'); }

Text LowerAscii(std::string_view text) { return FlipCase(text, 'A', 'Z'); }

}  // namespace sifry
