#include "ciphers/cp1250.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "ciphers/swar.h"

namespace sifry {
namespace {

// Unicode for the bytes 0x80..0xFF of code page 1250. The five bytes the code
// page leaves undefined map to the C1 control with the same number.
constexpr char16_t kHighHalf[128] = {
    // 0x80
    0x20AC,
    0x0081,
    0x201A,
    0x0083,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x0088,
    0x2030,
    0x0160,
    0x2039,
    0x015A,
    0x0164,
    0x017D,
    0x0179,
    // 0x90
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x0098,
    0x2122,
    0x0161,
    0x203A,
    0x015B,
    0x0165,
    0x017E,
    0x017A,
    // 0xA0
    0x00A0,
    0x02C7,
    0x02D8,
    0x0141,
    0x00A4,
    0x0104,
    0x00A6,
    0x00A7,
    0x00A8,
    0x00A9,
    0x015E,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x017B,
    // 0xB0
    0x00B0,
    0x00B1,
    0x02DB,
    0x0142,
    0x00B4,
    0x00B5,
    0x00B6,
    0x00B7,
    0x00B8,
    0x0105,
    0x015F,
    0x00BB,
    0x013D,
    0x02DD,
    0x013E,
    0x017C,
    // 0xC0
    0x0154,
    0x00C1,
    0x00C2,
    0x0102,
    0x00C4,
    0x0139,
    0x0106,
    0x00C7,
    0x010C,
    0x00C9,
    0x0118,
    0x00CB,
    0x011A,
    0x00CD,
    0x00CE,
    0x010E,
    // 0xD0
    0x0110,
    0x0143,
    0x0147,
    0x00D3,
    0x00D4,
    0x0150,
    0x00D6,
    0x00D7,
    0x0158,
    0x016E,
    0x00DA,
    0x0170,
    0x00DC,
    0x00DD,
    0x0162,
    0x00DF,
    // 0xE0
    0x0155,
    0x00E1,
    0x00E2,
    0x0103,
    0x00E4,
    0x013A,
    0x0107,
    0x00E7,
    0x010D,
    0x00E9,
    0x0119,
    0x00EB,
    0x011B,
    0x00ED,
    0x00EE,
    0x010F,
    // 0xF0
    0x0111,
    0x0144,
    0x0148,
    0x00F3,
    0x00F4,
    0x0151,
    0x00F6,
    0x00F7,
    0x0159,
    0x016F,
    0x00FA,
    0x0171,
    0x00FC,
    0x00FD,
    0x0163,
    0x02D9,
};

struct ReverseEntry {
    char16_t unicode;
    unsigned char byte;
};

// The high half sorted by Unicode, for the way back.
constexpr std::array<ReverseEntry, 128> MakeReverseTable() {
    std::array<ReverseEntry, 128> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    }
    std::sort(table.begin(), table.end(),
              [](const ReverseEntry& a, const ReverseEntry& b) { return a.unicode < b.unicode; });
    return table;
}

constexpr std::array<ReverseEntry, 128> kReverse = MakeReverseTable();

// The byte of every two-byte UTF-8 character (U+0080..U+07FF), 0 when the
// code page has none (no such character maps to byte 0). Nearly every
// non-ASCII character of a Czech text is one of these.
constexpr unsigned kTwoByteFirst = 0x80;
constexpr unsigned kTwoByteEnd = 0x800;

constexpr std::array<unsigned char, kTwoByteEnd - kTwoByteFirst> MakeTwoByteTable() {
    std::array<unsigned char, kTwoByteEnd - kTwoByteFirst> table{};
    for (int i = 0; i < 128; ++i) {
        const char16_t u = kHighHalf[i];
        if (u >= kTwoByteFirst && u < kTwoByteEnd) {
            table[u - kTwoByteFirst] = static_cast<unsigned char>(0x80 + i);
        }
    }
    return table;
}

constexpr auto kTwoByte = MakeTwoByteTable();

// The UTF-8 form of every byte, padded to four bytes so that it is copied
// with one fixed-size store; `length` is how many of them count.
struct Utf8Form {
    char bytes[3];
    unsigned char length;
};
static_assert(sizeof(Utf8Form) == 4);

constexpr std::array<Utf8Form, 256> MakeUtf8Forms() {
    std::array<Utf8Form, 256> forms{};
    for (std::size_t b = 0; b < forms.size(); ++b) {
        const char32_t ch = b < 0x80 ? static_cast<char32_t>(b) : char32_t{kHighHalf[b - 0x80]};
        Utf8Form& f = forms[b];
        if (ch < 0x80) {
            f = {{static_cast<char>(ch), 0, 0}, 1};
        } else if (ch < 0x800) {
            f = {{static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F)), 0}, 2};
        } else {
            f = {{static_cast<char>(0xE0 | (ch >> 12)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (ch & 0x3F))},
                 3};
        }
    }
    return forms;
}

constexpr auto kUtf8Forms = MakeUtf8Forms();

// One step of strict UTF-8 decoding (no overlong forms, no surrogates,
// nothing above U+10FFFF). A malformed sequence reports the length of its
// maximal valid prefix (at least 1), so that each one is replaced once.
struct Decoded {
    char32_t ch;
    std::size_t length;
    bool valid;
};

Decoded DecodeOne(std::string_view s, std::size_t pos) {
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

// How many leading bytes of a word (in memory order) have a clear high bit,
// given its high bits and at least one of them set.
inline std::size_t LeadingAscii(std::uint64_t highBits) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(highBits)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(highBits)) / 8;
    }
}

// Whether p starts a valid two-byte sequence (U+0080..U+07FF). p[1] must exist.
inline bool IsTwoByteSequence(const unsigned char* p) {
    return p[0] - 0xC2u <= 0xDFu - 0xC2u && (p[1] & 0xC0u) == 0x80u;
}

// The code-page-1250 byte of the valid two-byte sequence at p, or 0 when p
// does not start one (or the code page lacks its character). p[1] must exist.
inline unsigned char TwoByteCharacter(const unsigned char* p) {
    if (!IsTwoByteSequence(p)) {
        return 0;
    }
    return kTwoByte[(((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu)) - kTwoByteFirst];
}

// UTF-8 into code page 1250, one byte per character, written from `out`
// (room for utf8.size() bytes). ASCII goes eight bytes at a time and the
// two-byte characters through a table; every other sequence goes to
// `slow(position, out)`, which writes the byte and returns how many input
// bytes it took, or returns 0 to stop. Returns the bytes written, or
// nothing when `slow` stopped.
template <typename Slow>
std::optional<std::size_t> DecodeUtf8(std::string_view utf8, char* out, Slow&& slow) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = begin + utf8.size();
    const unsigned char* p = begin;
    char* o = out;
    // Each character writes one byte and reads at least one, so o never runs
    // ahead of p: an eight-byte store at o fits whenever eight input bytes remain.
    while (p < end) {
        if (end - p >= 8) {
            const std::uint64_t word = detail::Load64(p);
            const std::uint64_t high = word & detail::kHighBits;
            detail::Store64(o, word);
            if (high == 0) {
                p += 8;
                o += 8;
                continue;
            }
            const std::size_t ascii = LeadingAscii(high);
            p += ascii;
            o += ascii;
        } else if (*p < 0x80) {
            *o++ = static_cast<char>(*p++);
            continue;
        }
        if (end - p >= 2) {
            const unsigned char byte = TwoByteCharacter(p);
            if (byte != 0) {
                *o++ = static_cast<char>(byte);
                p += 2;
                continue;
            }
        }
        const std::size_t used = slow(static_cast<std::size_t>(p - begin), o);
        if (used == 0) {
            return std::nullopt;
        }
        ++o;
        p += used;
    }
    return static_cast<std::size_t>(o - out);
}

// The error record for a sequence at `offset`. Only an error needs the
// position: everything before it is valid, so its characters are the bytes
// that start a sequence.
Utf8Error ErrorAt(std::string_view utf8, std::size_t offset, char32_t character) {
    const std::string_view before = utf8.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n') + 1;  // 0 when there is none
    const auto startsCharacter = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    Utf8Error error;
    error.line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    error.column = static_cast<std::size_t>(std::count_if(before.begin() + static_cast<std::ptrdiff_t>(lineStart),
                                                          before.end(), startsCharacter)) +
                   1;
    error.character = character;
    error.offset = offset;
    return error;
}

// The byte for a decoded sequence, or -1 when it is malformed or the code
// page lacks its character.
int ByteFor(const Decoded& d) { return d.valid ? UnicodeToCp1250(d.ch) : -1; }

}  // namespace

void AppendUtf8(std::string& out, char32_t ch) {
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

char32_t Cp1250ToUnicode(unsigned char byte) { return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]}; }

int UnicodeToCp1250(char32_t ch) {
    if (ch < 0x80) {
        return static_cast<int>(ch);
    }
    if (ch < kTwoByteEnd) {
        const unsigned char byte = kTwoByte[ch - kTwoByteFirst];
        return byte != 0 ? byte : -1;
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

std::string Cp1250ToUtf8(std::string_view text) {
    const auto* const in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();

    // Room for the longest result, so that it is allocated once: each byte
    // from 0x80 up takes at most two more. Counting those goes eight bytes at
    // a time, where an exact count would look every one up.
    std::size_t highBytes = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        highBytes += detail::CountFlagged(detail::Load64(in + i) & detail::kHighBits);
    }
    for (; i < n; ++i) {
        highBytes += in[i] >> 7;
    }
    const std::size_t room = n + 2 * highBytes;

    // Every form is stored as four bytes and the position advances by its
    // length, so the buffer has three bytes to spare at the end. Each byte
    // becomes at least one, so an eight-byte store fits while eight remain.
    std::string out;
    out.resize(room + 3);
    char* o = out.data();
    i = 0;
    while (i + 8 <= n) {
        const std::uint64_t word = detail::Load64(in + i);
        const std::uint64_t high = word & detail::kHighBits;
        detail::Store64(o, word);
        if (high == 0) {
            o += 8;
            i += 8;
            continue;
        }
        const std::size_t ascii = LeadingAscii(high);
        o += ascii;
        i += ascii;
        const Utf8Form& form = kUtf8Forms[in[i]];
        std::memcpy(o, &form, sizeof form);
        o += form.length;
        ++i;
    }
    for (; i < n; ++i) {
        const Utf8Form& form = kUtf8Forms[in[i]];
        std::memcpy(o, &form, sizeof form);
        o += form.length;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    const auto* const in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t pos = 0;
    while (pos < n) {
        if (n - pos >= 8) {
            const std::uint64_t high = detail::Load64(in + pos) & detail::kHighBits;
            if (high == 0) {
                pos += 8;
                continue;
            }
            pos += LeadingAscii(high);
        } else if (in[pos] < 0x80) {
            ++pos;
            continue;
        }
        if (n - pos >= 2 && IsTwoByteSequence(in + pos)) {
            pos += 2;
            continue;
        }
        const Decoded d = DecodeOne(bytes, pos);
        if (!d.valid) {
            return false;
        }
        pos += d.length;
    }
    return true;
}

std::optional<Text> Utf8ToCp1250(std::string_view utf8, Utf8Error* error) {
    Text out;
    out.resize(utf8.size());
    std::size_t failedAt = 0;
    char32_t failedCharacter = 0;
    const std::optional<std::size_t> written =
        DecodeUtf8(utf8, out.data(), [&](std::size_t pos, char* o) -> std::size_t {
            const Decoded d = DecodeOne(utf8, pos);
            const int byte = ByteFor(d);
            if (byte < 0) {
                failedAt = pos;
                failedCharacter = d.valid ? d.ch : 0;
                return 0;
            }
            *o = static_cast<char>(byte);
            return d.length;
        });
    if (!written) {
        if (error) {
            *error = ErrorAt(utf8, failedAt, failedCharacter);
        }
        return std::nullopt;
    }
    out.resize(*written);
    return out;
}

Text Utf8ToCp1250Lossy(std::string_view utf8) {
    Text out;
    out.resize(utf8.size());
    const std::optional<std::size_t> written = DecodeUtf8(utf8, out.data(), [&](std::size_t pos, char* o) {
        const Decoded d = DecodeOne(utf8, pos);
        const int byte = ByteFor(d);
        *o = byte < 0 ? '?' : static_cast<char>(byte);
        return d.length;
    });
    out.resize(*written);
    return out;
}

}  // namespace sifry
