#include "cp1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace sifry {
namespace {

// Unicode for the bytes 0x80..0xFF of code page 1250. The five bytes the code
// page leaves undefined map to the C1 control with the same number.
constexpr char16_t kHighHalf[128] = {
    // 0x80
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    // 0x90
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    // 0xA0
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    // 0xB0
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    // 0xC0
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    // 0xD0
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    // 0xE0
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    // 0xF0
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

struct ReverseEntry {
    char16_t unicode;
    unsigned char byte;
};

// The high half sorted by Unicode, for the way back.
constexpr std::array<ReverseEntry, 128> MakeReverseTable()
{
    std::array<ReverseEntry, 128> table{};
    for (int i = 0; i < 128; ++i) {
        table[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    }
    std::sort(table.begin(), table.end(),
              [](const ReverseEntry& a, const ReverseEntry& b) { return a.unicode < b.unicode; });
    return table;
}

constexpr std::array<ReverseEntry, 128> kReverse = MakeReverseTable();

// One step of strict UTF-8 decoding (no overlong forms, no surrogates,
// nothing above U+10FFFF). A malformed sequence reports the length of its
// maximal valid prefix (at least 1), so that each one is replaced once.
struct Decoded {
    char32_t ch;
    std::size_t length;
    bool valid;
};

Decoded DecodeOne(std::string_view s, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        return {b0, 1, true};
    }
    std::size_t need = 0;
    char32_t ch = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        ch = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        ch = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        ch = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return {0, 1, false};
    }
    std::size_t i = pos + 1;
    for (std::size_t k = 0; k < need; ++k, ++i) {
        if (i >= s.size()) {
            return {0, i - pos, false};
        }
        const unsigned char b = byte(i);
        const unsigned char low = k == 0 ? lo : 0x80;
        const unsigned char high = k == 0 ? hi : 0xBF;
        if (b < low || b > high) {
            return {0, i - pos, false};
        }
        ch = (ch << 6) | (b & 0x3F);
    }
    return {ch, need + 1, true};
}

}  // namespace

void AppendUtf8(std::string& out, char32_t ch)
{
    if ((ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) ch = 0xFFFD;
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

char32_t Cp1250ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

int UnicodeToCp1250(char32_t ch)
{
    if (ch < 0x80) {
        return static_cast<int>(ch);
    }
    if (ch > 0xFFFF) {
        return -1;
    }
    const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), ch,
                                     [](const ReverseEntry& e, char32_t c) { return e.unicode < c; });
    if (it == kReverse.end() || it->unicode != ch) {
        return -1;
    }
    return it->byte;
}

std::string Cp1250ToUtf8(std::string_view text)
{
    std::size_t size = 0;
    for (const char c : text) {
        const char32_t ch = Cp1250ToUnicode(static_cast<unsigned char>(c));
        size += ch < 0x80 ? 1 : ch < 0x800 ? 2 : 3;
    }
    std::string out;
    out.reserve(size);
    for (const char c : text) {
        AppendUtf8(out, Cp1250ToUnicode(static_cast<unsigned char>(c)));
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Decoded d = DecodeOne(bytes, pos);
        if (!d.valid) {
            return false;
        }
        pos += d.length;
    }
    return true;
}

std::optional<Text> Utf8ToCp1250(std::string_view utf8, Utf8Error* error)
{
    Text out;
    out.reserve(utf8.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = DecodeOne(utf8, pos);
        const int byte = d.valid ? UnicodeToCp1250(d.ch) : -1;
        if (byte < 0) {
            if (error) {
                *error = Utf8Error{line, column, d.valid ? d.ch : 0};
            }
            return std::nullopt;
        }
        out.push_back(static_cast<char>(byte));
        if (byte == kLf) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        pos += d.length;
    }
    return out;
}

Text Utf8ToCp1250Lossy(std::string_view utf8)
{
    Text out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = DecodeOne(utf8, pos);
        const int byte = d.valid ? UnicodeToCp1250(d.ch) : -1;
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
        pos += d.length;
    }
    return out;
}

}  // namespace sifry
