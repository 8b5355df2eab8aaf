#include "cli_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "panel_model.h"

namespace sifry::cli {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The code-page-1250 byte of every two-byte UTF-8 character (U+0080..U+07FF),
// or -1, taken once from the code page's own mapping. Nearly every non-ASCII
// character of a Czech text is one of these, so the input needs no search.
const std::array<std::int16_t, 0x800 - 0x80>& TwoByteCharacters() {
    static const auto table = [] {
        std::array<std::int16_t, 0x800 - 0x80> t{};
        for (char32_t ch = 0x80; ch < 0x800; ++ch) t[ch - 0x80] = static_cast<std::int16_t>(UnicodeToCp1250(ch));
        return t;
    }();
    return table;
}

// The UTF-8 form of every byte, taken once from the code page's own mapping.
struct Utf8Form {
    unsigned char length;
    char bytes[3];
};

const std::array<Utf8Form, 256>& Utf8Forms() {
    static const auto table = [] {
        std::array<Utf8Form, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::string utf8 = Cp1250ToUtf8(std::string(1, static_cast<char>(b)));
            t[b].length = static_cast<unsigned char>(utf8.size());
            std::memcpy(t[b].bytes, utf8.data(), std::min<std::size_t>(utf8.size(), 3));
        }
        return t;
    }();
    return table;
}

// Whether the eight bytes at p are all ASCII other than CR and LF, the bytes
// both directions copy unchanged, so long plain stretches go eight at a time.
bool PlainWord(const unsigned char* p) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    auto hasZeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return ((v & kHighs) | hasZeroByte(v ^ (kOnes * '\r')) | hasZeroByte(v ^ (kOnes * '\n'))) == 0;
}

// memchr skips whole lines at a time, where a plain counting loop would not.
std::size_t CountByte(std::string_view text, char byte) {
    std::size_t count = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, byte, static_cast<std::size_t>(end - p)))) != nullptr) {
        ++count;
        ++p;
    }
    return count;
}

// Characters from `from` to `to` in UTF-8 already found valid: the bytes that
// do not continue a sequence.
std::size_t CharactersBetween(const unsigned char* from, const unsigned char* to) {
    std::size_t count = 0;
    for (; from < to; ++from) count += (*from & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string PositionError(std::size_t line, std::size_t column, char32_t character) {
    std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    if (character == 0) return where + "invalid UTF-8";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return where + "character " + code + " has no code-page-1250 form";
}

Converted Utf8ToPanelText(std::string_view utf8) {
    if (utf8.starts_with(kUtf8Bom)) utf8.remove_prefix(kUtf8Bom.size());
    utf8 = UpToNul(utf8);

    // One pass does the decoding and the line ends. Each line end grows by at
    // most one byte; every character shrinks or stays.
    std::size_t lineEnds = CountByte(utf8, '\n') + CountByte(utf8, '\r');
    Text out;
    out.resize(utf8.size() + lineEnds);
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* end = p + utf8.size();
    const unsigned char* lineStart = p;
    std::size_t line = 1;
    const auto& twoByte = TwoByteCharacters();

    while (p < end) {
        if (end - p >= 8 && PlainWord(p)) {
            std::memcpy(o, p, 8);
            o += 8;
            p += 8;
            continue;
        }
        unsigned char c = *p;
        if (c < 0x80 && c != '\r' && c != '\n') {
            *o++ = static_cast<char>(c);
            ++p;
            continue;
        }
        if (c == '\r' || c == '\n') {
            *o++ = '\r';
            *o++ = '\n';
            p += (c == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
            ++line;
            lineStart = p;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF && p + 1 < end && (p[1] & 0xC0) == 0x80) {
            int byte = twoByte[(((c & 0x1F) << 6) | (p[1] & 0x3F)) - 0x80];
            if (byte >= 0) {
                *o++ = static_cast<char>(byte);
                p += 2;
                continue;
            }
        }
        // Anything else goes to the full decoder, one run of non-ASCII bytes
        // at a time: a valid sequence never spans an ASCII byte, and the run
        // holds no line end, so an error's column is offset within the line.
        const unsigned char* runEnd = p;
        while (runEnd < end && *runEnd >= 0x80) ++runEnd;
        Utf8Error error;
        std::optional<Text> run =
            Utf8ToCp1250(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(runEnd - p)), &error);
        if (!run) {
            std::size_t column = CharactersBetween(lineStart, p) + error.column;
            return {std::nullopt, PositionError(line, column, error.character)};
        }
        std::memcpy(o, run->data(), run->size());
        o += run->size();
        p = runEnd;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return {std::move(out), {}};
}

Converted DocumentToPanelText(const std::u32string& text) {
    Text bytes;
    bytes.reserve(text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (char32_t ch : text) {
        if (ch == U'\n') {
            bytes += '\n';
            ++line;
            column = 1;
            continue;
        }
        // The panel's text ends at a NUL; what follows it is never stored.
        if (ch == 0) break;
        int byte = UnicodeToCp1250(ch);
        if (byte < 0) return {std::nullopt, PositionError(line, column, ch)};
        bytes += static_cast<char>(byte);
        ++column;
    }
    return {NormalizeLineEnds(bytes), {}};
}

std::string PanelTextToUtf8(std::string_view panelText) {
    const auto& forms = Utf8Forms();
    std::size_t size = 0;
    for (char c : panelText) size += forms[static_cast<unsigned char>(c)].length;
    std::string out;
    out.resize(size + 2);  // room for a whole three-byte copy at the end
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(panelText.data());
    const unsigned char* end = p + panelText.size();
    while (p < end) {
        if (end - p >= 8 && PlainWord(p)) {
            std::memcpy(o, p, 8);
            o += 8;
            p += 8;
            continue;
        }
        unsigned char c = *p++;
        if (c < 0x80) {
            if (c != kCr || p == end || *p != kLf) *o++ = static_cast<char>(c);
            continue;
        }
        const Utf8Form& form = forms[c];
        std::memcpy(o, form.bytes, 3);
        o += form.length;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

RichDocument PanelTextToDocument(std::string_view panelText) {
    RichDocument document;
    document.text.reserve(panelText.size());
    for (std::size_t i = 0; i < panelText.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(panelText[i]);
        if (c == kCr) {
            document.text += U'\n';
            if (i + 1 < panelText.size() && panelText[i + 1] == '\n') ++i;
        } else if (c == kLf) {
            document.text += U'\n';
        } else {
            document.text += Cp1250ToUnicode(c);
        }
    }
    return document;
}

}  // namespace sifry::cli
