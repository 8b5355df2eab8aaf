// Writes a RichDocument as RTF that word processors open with Czech letters
// intact: code page 1250 declared for the document and every font, \'hh for
// the letters of that code page, \uN with a '?' fallback for the rest.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ciphers/cp1250.h"
#include "richtext/rtf.h"
#include "richtext/unicode.h"

namespace sifry {
namespace {

// A stretch of text with its complete format (run fields merged with the defaults).
struct Segment {
    std::size_t start = 0;
    std::size_t end = 0;
    CharFormat format;
};

CharFormat WithDefaults(const CharFormat& own, const CharFormat& defaults) {
    CharFormat format = own;
    if (format.fontFamily.empty()) {
        format.fontFamily = defaults.fontFamily;
    }
    if (format.halfPoints <= 0) {
        format.halfPoints = defaults.halfPoints;
    }
    if (!format.color) {
        format.color = defaults.color;
    }
    return format;
}

void AddSegment(std::vector<Segment>& segments, std::size_t start, std::size_t end, CharFormat format) {
    if (start >= end) {
        return;
    }
    if (!segments.empty() && segments.back().end == start && segments.back().format == format) {
        segments.back().end = end;
        return;
    }
    segments.push_back({start, end, std::move(format)});
}

// Splits the text by its runs. Runs are clipped to the text and to each other,
// so a malformed run list still covers every character exactly once.
std::vector<Segment> Segments(const RichDocument& document, const CharFormat& defaults) {
    const std::size_t size = document.text.size();
    std::vector<Segment> segments;
    std::size_t cursor = 0;
    for (const FormatRun& run : document.runs) {
        const std::size_t start = std::max(std::min(run.start, size), cursor);
        const std::size_t end = std::min(run.start, size) + std::min(run.length, size - std::min(run.start, size));
        if (end <= start) {
            continue;
        }
        AddSegment(segments, cursor, start, defaults);
        AddSegment(segments, start, end, WithDefaults(run.format, defaults));
        cursor = end;
    }
    AddSegment(segments, cursor, size, defaults);
    return segments;
}

// Distinct values numbered in order of first use.
template <typename T>
class IndexTable {
public:
    int IndexOf(const T& value) {
        const auto [it, added] = index_.emplace(value, static_cast<int>(values_.size()));
        if (added) {
            values_.push_back(value);
        }
        return it->second;
    }
    const std::vector<T>& Values() const { return values_; }

private:
    std::map<T, int> index_;
    std::vector<T> values_;
};

void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\'";
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 15]);
}

void AppendUnicodeUnit(std::string& out, char32_t unit) {
    // \u takes a signed 16-bit number; '?' is the fallback for old readers.
    const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u";
    out += std::to_string(value);
    out.push_back('?');
}

// One character of text (or of a font name, where ';' ends the entry).
void AppendCharacter(std::string& out, char32_t c, bool inFontName) {
    if (c == '\\' || c == '{' || c == '}') {
        out.push_back('\\');
        out.push_back(static_cast<char>(c));
        return;
    }
    if (c == ';' && inFontName) {
        AppendHexByte(out, ';');
        return;
    }
    if (c >= 0x20 && c < 0x7F) {
        out.push_back(static_cast<char>(c));
        return;
    }
    if (c == 0) {
        return;  // RTF has no way to carry a NUL
    }
    const int byte = UnicodeToCp1250(c);
    if (byte >= 0) {
        AppendHexByte(out, static_cast<unsigned char>(byte));
        return;
    }
    if (detail::IsSurrogate(c) || c > 0x10FFFF) {
        c = detail::kReplacementCharacter;
    }
    if (c > 0xFFFF) {
        const char32_t v = c - 0x10000;
        AppendUnicodeUnit(out, 0xD800 + (v >> 10));
        AppendUnicodeUnit(out, 0xDC00 + (v & 0x3FF));
    } else {
        AppendUnicodeUnit(out, c);
    }
}

void AppendText(std::string& out, const std::u32string& text, std::size_t start, std::size_t end) {
    for (std::size_t i = start; i < end; ++i) {
        const char32_t c = text[i];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                continue;  // CR LF is one line end
            }
            out += "\\par\n";
        } else if (c == '\t') {
            out += "\\tab ";
        } else {
            AppendCharacter(out, c, false);
        }
    }
}

void AppendFontTable(std::string& out, const std::vector<std::string>& fonts) {
    out += "{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset238 ";
        for (const char32_t c : detail::DecodeUtf8(fonts[i])) {
            AppendCharacter(out, c, true);
        }
        out += ";}";
    }
    out += "}\n";
}

void AppendColorTable(std::string& out, const std::vector<std::uint32_t>& colors) {
    out += "{\\colortbl;";  // entry 0: the default colour
    for (const std::uint32_t color : colors) {
        out += "\\red" + std::to_string((color >> 16) & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) +
               "\\blue" + std::to_string(color & 0xFF) + ";";
    }
    out += "}\n";
}

}  // namespace

std::string WriteRtf(const RichDocument& document, const CharFormat& defaults) {
    const std::vector<Segment> segments = Segments(document, defaults);

    IndexTable<std::string> fonts;
    if (!defaults.fontFamily.empty()) {
        fonts.IndexOf(defaults.fontFamily);  // \deff0
    }
    IndexTable<std::uint32_t> colors;
    for (const Segment& segment : segments) {
        if (!segment.format.fontFamily.empty()) {
            fonts.IndexOf(segment.format.fontFamily);
        }
        if (segment.format.color) {
            colors.IndexOf(*segment.format.color & 0xFFFFFF);
        }
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n";
    AppendFontTable(out, fonts.Values());
    AppendColorTable(out, colors.Values());
    out += "\\pard\\plain\n";
    for (const Segment& segment : segments) {
        const CharFormat& f = segment.format;
        std::string words;
        if (!f.fontFamily.empty()) {
            words += "\\f" + std::to_string(fonts.IndexOf(f.fontFamily));
        }
        if (f.halfPoints > 0) {
            words += "\\fs" + std::to_string(f.halfPoints);
        }
        if (f.bold) words += "\\b";
        if (f.italic) words += "\\i";
        if (f.underline) words += "\\ul";
        if (f.color) {
            words += "\\cf" + std::to_string(colors.IndexOf(*f.color & 0xFFFFFF) + 1);
        }
        if (!words.empty()) {
            out += "{" + words + " ";
        }
        AppendText(out, document.text, segment.start, segment.end);
        if (!words.empty()) {
            out += "}";
        }
    }
    out += "}\n";
    return out;
}

}  // namespace sifry
