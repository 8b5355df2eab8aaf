/*
 * Builds tables from bytes to Unicode characters for the code pages a document may name, and keeps
 * them for later calls. ByteTableOf is the way in: it folds unlisted numbers to 1252, then under a
 * lock finds the table in a map or has BuildTable make it. BuildTable picks the source: constant
 * arrays for the symbol fonts and 1252, Cp1250ToUnicode for 1250, and iconv through Converter for
 * the rest. The other public functions turn font charsets and names into page numbers, and look up
 * private-use characters in the symbol tables.
 */
#include "richtext/code_pages.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ciphers/cp1250.h"

namespace sifry::detail {
namespace {

// Stands for a byte or pair that has no character. Convert also returns it with a failure, so its
// caller may store the character without looking at the result.
constexpr char32_t kReplacement = 0xFFFD;

// Bytes 0x80..0x9F of code page 1252 (0xA0..0xFF are Latin-1). Undefined
// bytes map to the C1 control with the same number.
constexpr char16_t kCp1252Low[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The Symbol font from 0x20 on: Greek letters and mathematical signs.
// Positions the font leaves empty are U+FFFD.
constexpr char16_t kSymbol[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,  // 20..2B
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 2C..37
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,  // 38..43
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,  // 44..4F
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,  // 50..5B
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,  // 5C..67
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,  // 68..73
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0xFFFD,  // 74..7F
    0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD,  // 80..8B
    0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD,  // 8C..97
    0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x20AC, 0x03D2, 0x2032, 0x2264,  // 98..A3
    0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,  // A4..AF
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,  // B0..BB
    0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,  // BC..C7
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9,  // C8..D3
    0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,  // D4..DF
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3,  // E0..EB
    0x23A7, 0x23A8, 0x23A9, 0x23AA, 0xFFFD, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,  // EC..F7
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0xFFFD,                                  // F8..FF
};

// Wingdings: the signs word processors use for list bullets and check
// boxes. The font's pictures (hands, clocks, zodiac signs, ...) are U+FFFD.
struct WingdingsSign {
    unsigned char byte;
    char32_t character;
};
constexpr WingdingsSign kWingdings[] = {
    {0x20, 0x0020}, {0x22, 0x2702}, {0x23, 0x2701}, {0x28, 0x260E}, {0x29, 0x2706}, {0x2A, 0x2709}, {0x36, 0x231B},
    {0x37, 0x2328}, {0x41, 0x270C}, {0x45, 0x261C}, {0x46, 0x261E}, {0x47, 0x261D}, {0x48, 0x261F}, {0x4A, 0x263A},
    {0x4C, 0x2639}, {0x4E, 0x2620}, {0x51, 0x2708}, {0x52, 0x263C}, {0x54, 0x2744}, {0x56, 0x271E}, {0x58, 0x2720},
    {0x59, 0x2721}, {0x5A, 0x262A}, {0x5B, 0x262F}, {0x5D, 0x2638}, {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1},
    {0x71, 0x2751}, {0x72, 0x2752}, {0x75, 0x25C6}, {0x76, 0x2756}, {0x9E, 0x00B7}, {0x9F, 0x2022}, {0xA7, 0x25AA},
    {0xA8, 0x25FB}, {0xAB, 0x2605}, {0xD8, 0x27A2}, {0xE8, 0x2794}, {0xF0, 0x21E8}, {0xFB, 0x2717}, {0xFC, 0x2713},
    {0xFD, 0x2612}, {0xFE, 0x2611},
};

// What iconv makes of one short byte sequence.
enum class Conversion { Character, Incomplete, Invalid };

struct Converted {
    Conversion result = Conversion::Invalid;
    char32_t character = kReplacement;
};

// Owns one iconv descriptor and cannot be copied, as two owners would close it twice. Check ok()
// before calling Convert: a name iconv does not know leaves no descriptor to convert with.
class Converter {
public:
    explicit Converter(const std::string& name) : cd_(iconv_open("UTF-32LE", name.c_str())) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, not as null.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The first character of `bytes`, which must convert whole.
    Converted Convert(const char* bytes, std::size_t size) {
        // Without the reset, shift state left by one call could change what the next call's bytes
        // mean.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh state each time
        // Holds four bytes, so `size` must not exceed 4; IconvTable passes 1 or 2.
        char input[4] = {};
        std::copy(bytes, bytes + size, input);
        unsigned char output[32] = {};
        char* in = input;
        std::size_t inLeft = size;
        char* out = reinterpret_cast<char*>(output);
        std::size_t outLeft = sizeof output;
        // EINVAL means that the input ends inside a multi-byte character, which is how a lone lead
        // byte shows itself. Any other error counts as bytes that stand for nothing.
        if (iconv(cd_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            return {errno == EINVAL ? Conversion::Incomplete : Conversion::Invalid, kReplacement};
        }
        // A code page that combines letters with accents holds the last one back.
        iconv(cd_, nullptr, nullptr, &out, &outLeft);
        // Less than four bytes of output is no whole UTF-32 character; the default Converted says
        // Invalid with U+FFFD.
        if (sizeof output - outLeft < 4) return {};
        // Put together from little-endian bytes by hand, so the host's byte order does not matter:
        // 42 30 00 00 gives U+3042.
        const char32_t c =
            char32_t{output[0]} | char32_t{output[1]} << 8 | char32_t{output[2]} << 16 | char32_t{output[3]} << 24;
        return {Conversion::Character, c};
    }

private:
    iconv_t cd_;
};

// The name iconv knows a Windows or Mac code page by.
std::string IconvName(int codePage) {
    switch (codePage) {
        case 10000:
            return "MACINTOSH";
        case 10007:
            return "MAC-CYRILLIC";
        case 10017:
            return "MAC-UK";
        case 10029:
            return "MAC-CENTRALEUROPE";
        case 10079:
            return "MAC-IS";
        default:
            return "CP" + std::to_string(codePage);
    }
}

// The base the other builders start from; they then overwrite the upper half, or everything from
// 0x20 on for the symbol fonts.
std::unique_ptr<ByteTable> AsciiTable() {
    auto table = std::make_unique<ByteTable>();
    for (unsigned i = 0; i < 256; ++i) table->characters[i] = i < 0x80 ? char32_t{i} : kReplacement;
    return table;
}

std::unique_ptr<ByteTable> Cp1252Table() {
    auto table = AsciiTable();
    // Only 0x80..0x9F needs the array. From 0xA0 on the byte's number is the character's, so 0xE9
    // becomes U+00E9.
    for (unsigned i = 0x80; i < 256; ++i) table->characters[i] = i < 0xA0 ? kCp1252Low[i - 0x80] : char32_t{i};
    return table;
}

// In both fonts the control bytes below 0x20 keep their ASCII meaning.
std::unique_ptr<ByteTable> SymbolTable(int codePage) {
    auto table = AsciiTable();
    if (codePage == kSymbolFont) {
        for (unsigned i = 0x20; i < 256; ++i) table->characters[i] = kSymbol[i - 0x20];
    } else {
        // Cleared first because kWingdings lists only some of the bytes; an unlisted one would
        // otherwise show as the ASCII character with its number.
        for (unsigned i = 0x20; i < 256; ++i) table->characters[i] = kReplacement;
        for (const WingdingsSign& sign : kWingdings) table->characters[sign.byte] = sign.character;
    }
    return table;
}

// A table through iconv, or nothing when the system does not know the code page.
std::unique_ptr<ByteTable> IconvTable(int codePage) {
    Converter converter(IconvName(codePage));
    if (!converter.ok()) return nullptr;
    auto table = AsciiTable();
    // Only the upper half is put to iconv; bytes below 0x80 stay ASCII whatever the code page
    // makes of them.
    for (unsigned i = 0x80; i < 256; ++i) {
        const char byte = static_cast<char>(i);
        const Converted one = converter.Convert(&byte, 1);
        // Incomplete, unlike Invalid, means that a second byte could finish the character, so the
        // byte is marked as a lead byte and its pairs are worked out below.
        if (one.result == Conversion::Incomplete) {
            table->characters[i] = kLeadByte;
            table->hasLeadBytes = true;
        } else {
            table->characters[i] = one.character;
        }
    }
    if (!table->hasLeadBytes) return table;
    // 65,536 characters of four bytes make 256 KiB, which is why a single-byte code page returns
    // before this with `pairs` empty.
    table->pairs.assign(256 * 256, kReplacement);
    for (unsigned lead = 0x80; lead < 256; ++lead) {
        if (table->characters[lead] != kLeadByte) continue;
        // Every trail value is tried, as a trail byte may lie in the ASCII range. The pair 0x82
        // 0xA0 has its place at 0x82 * 256 + 0xA0 = 33440; a pair that does not convert keeps the
        // U+FFFD from the fill.
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const Converted two = converter.Convert(pair, 2);
            if (two.result == Conversion::Character) table->pairs[lead * 256 + trail] = two.character;
        }
    }
    return table;
}

// Never returns null, which ByteTableOf relies on when it dereferences the result: if iconv does
// not know the page, control falls through to the built-in 1252 table.
std::unique_ptr<ByteTable> BuildTable(int codePage) {
    if (codePage == kSymbolFont || codePage == kWingdingsFont) return SymbolTable(codePage);
    if (codePage == 1250) {
        auto table = AsciiTable();
        for (unsigned i = 0x80; i < 256; ++i) table->characters[i] = Cp1250ToUnicode(static_cast<unsigned char>(i));
        return table;
    }
    // 1252 itself skips iconv, so the fallback works the same whatever the system supports.
    if (codePage != 1252) {
        if (auto table = IconvTable(codePage)) return table;
    }
    return Cp1252Table();
}

// The code pages documents are written in: Windows, DOS and Mac ones. Any
// other number reads as 1252, so a document cannot make the reader build
// (and keep) a table for each of a million numbers.
bool KnownCodePage(int codePage) {
    constexpr int kKnown[] = {437,  737,  775,  850,  852,  855,  857,   860,   861,   862,   863,  864,
                              865,  866,  869,  874,  932,  936,  949,   950,   1250,  1251,  1252, 1253,
                              1254, 1255, 1256, 1257, 1258, 1361, 10000, 10007, 10017, 10029, 10079};
    for (const int known : kKnown) {
        if (codePage == known) return true;
    }
    return codePage == kSymbolFont || codePage == kWingdingsFont;
}

// Folds only A to Z, so the result does not depend on the locale; bytes outside ASCII must match
// exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

const ByteTable& ByteTableOf(int codePage) {
    // Has to come before the map lookup, or each unlisted number would get an entry and a table of
    // its own.
    if (!KnownCodePage(codePage)) codePage = 1252;
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<ByteTable>> tables;
    // Held while the table is built too, so a second thread asking for the same page waits instead
    // of building it again or seeing it half filled.
    const std::lock_guard<std::mutex> lock(mutex);
    // The first request for a page inserts a null pointer here, which the next line replaces.
    // Entries are never erased and the table lives behind a pointer, so returned references stay
    // valid as the map grows. A finished table no longer changes and can be read without the lock.
    std::unique_ptr<ByteTable>& table = tables[codePage];
    if (!table) table = BuildTable(codePage);
    return *table;
}

int CodePageOfCharset(int charset) {
    switch (charset) {
        case 0:
            return 1252;
        case 2:
            return kSymbolFont;
        case 77:
            return 10000;  // Mac Roman
        case 88:
            return 10029;  // Mac Central European
        case 89:
            return 10007;  // Mac Cyrillic
        case 128:
            return 932;  // Shift-JIS
        case 129:
            return 949;  // Korean
        case 130:
            return 1361;  // Johab
        case 134:
            return 936;  // GBK
        case 136:
            return 950;  // Big5
        case 161:
            return 1253;  // Greek
        case 162:
            return 1254;  // Turkish
        case 163:
            return 1258;  // Vietnamese
        case 177:
        case 181:
            return 1255;  // Hebrew
        case 178:
        case 179:
        case 180:
            return 1256;  // Arabic
        case 186:
            return 1257;  // Baltic
        case 204:
            return 1251;  // Cyrillic
        case 222:
            return 874;  // Thai
        case 238:
            return 1250;  // Central European
        case 254:
            return 437;  // PC
        case 255:
            return 850;  // OEM
        default:
            // Also the answer for charsets not listed. The caller has to put the document's own
            // code page in its place, since ByteTableOf would read 0 as 1252.
            return 0;
    }
}

// The whole name must match apart from case: "WINGDINGS" is found, while "Wingdings 2" gives 0.
int CodePageOfFontName(std::string_view name) {
    if (EqualIgnoringCase(name, "Symbol")) return kSymbolFont;
    if (EqualIgnoringCase(name, "Wingdings")) return kWingdingsFont;
    return 0;
}

char32_t SymbolFontCharacter(int codePage, char32_t c) {
    if (c < 0xF020 || c > 0xF0FF) return c;
    // Any code page but Wingdings, even an ordinary one such as 1250, reads the character as
    // Symbol.
    const int font = codePage == kWingdingsFont ? kWingdingsFont : kSymbolFont;
    // The low byte is the font's own byte: U+F0FC gives 0xFC, which in Wingdings is U+2713. The
    // range check above keeps the index within 0x20..0xFF.
    return ByteTableOf(font).characters[c - 0xF000];
}

}  // namespace sifry::detail
