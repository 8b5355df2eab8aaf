#include "ciphers/morse_marks.h"

#include <cstddef>

#include "ciphers/cp1250.h"

namespace sifry {
namespace {

char AnyAsciiMorseMark(char32_t ch) {
    switch (ch) {
        case U'\u00B7':  // middle dot
        case U'\u2022':  // bullet
        case U'\u2024':  // one dot leader
        case U'\u2219':  // bullet operator
        case U'\u22C5':  // dot operator
        case U'\u25CF':  // black circle
        case U'\u30FB':  // katakana middle dot
        case U'\uFF0E':  // fullwidth full stop
            return '.';
        case U'\u2010':  // hyphen
        case U'\u2011':  // non-breaking hyphen
        case U'\u2012':  // figure dash
        case U'\u2013':  // en dash
        case U'\u2014':  // em dash
        case U'\u2015':  // horizontal bar
        case U'\u2043':  // hyphen bullet
        case U'\u2212':  // minus sign
        case U'\u23AF':  // horizontal line extension
        case U'\u2500':  // box drawings light horizontal
        case U'\uFE63':  // small hyphen-minus
        case U'\uFF0D':  // fullwidth hyphen-minus
        case U'\uFF3F':  // fullwidth low line
            return '-';
        case U'\u2044':  // fraction slash
        case U'\u2215':  // division slash
        case U'\uFF0F':  // fullwidth solidus
            return '/';
        case U'\u2223':  // divides
        case U'\u2502':  // box drawings light vertical
        case U'\uFF5C':  // fullwidth vertical line
            return '|';
        default:
            return 0;
    }
}

// The length of the well-formed UTF-8 sequence at `i` and its character, or
// 0 when the bytes there are not one.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& ch) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) return 0;
    ch = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        ch = (ch << 6) | (next & 0x3Fu);
    }
    return length;
}

}  // namespace

char AsciiMorseMark(char32_t ch, MarkLookAlikes which) {
    const char mark = AnyAsciiMorseMark(ch);
    if (mark == 0 || which == MarkLookAlikes::All) return mark;
    return UnicodeToCp1250(ch) < 0 ? mark : 0;
}

std::string MorseMarksToAscii(std::string_view utf8, MarkLookAlikes which) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t ch = 0;
        const std::size_t length = DecodeUtf8(utf8, i, ch);
        if (length == 0) {
            out.push_back(utf8[i++]);
            continue;
        }
        const char mark = length > 1 ? AsciiMorseMark(ch, which) : 0;
        if (mark != 0) {
            out.push_back(mark);
        } else {
            out.append(utf8, i, length);
        }
        i += length;
    }
    return out;
}

}  // namespace sifry
