#include "frontend/panel_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "ciphers/cp1250.h"
#include "ciphers/morse_marks.h"
#include "ciphers/panel_model.h"

namespace sifry::frontend {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Line and column of `offset` as a panel counts them: each CR LF, lone CR and
// lone LF ends a line; columns count characters. The text before `offset`
// is valid UTF-8, so its characters are the bytes that start a sequence.
std::pair<std::size_t, std::size_t> PanelPosition(std::string_view utf8, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        const char c = utf8[i];
        if (c == '\n' || (c == '\r' && (i + 1 == utf8.size() || utf8[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

// Where the complete characters of a piece end, such that the rest may be
// continued by the next piece: not inside a character (the next byte does
// not continue a sequence) and not after a CR (the next piece may start with
// its LF). An invalid sequence is cut where the whole input would find it
// invalid too.
std::size_t CompleteCharactersEnd(std::string_view utf8) {
    const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    std::size_t end = utf8.size();
    if (end > 0 && static_cast<unsigned char>(utf8[end - 1]) < 0x80 && utf8[end - 1] != '\r') return end;
    while (end > 0 && (end == utf8.size() || continues(utf8[end]) || utf8[end - 1] == '\r')) --end;
    return end;
}

// Drops the CR of every CR LF pair, in place.
void CrLfToLf(std::string& text) {
    char* const begin = text.data();
    char* const end = begin + text.size();
    char* cr = static_cast<char*>(std::memchr(begin, '\r', text.size()));
    if (cr == nullptr) return;
    char* out = cr;
    for (char* p = cr; p < end;) {
        // p is at a CR: drop it when an LF follows, then copy up to the next CR.
        if (p + 1 < end && p[1] == '\n') ++p;
        char* next = static_cast<char*>(std::memchr(p + 1, '\r', static_cast<std::size_t>(end - p - 1)));
        if (next == nullptr) next = end;
        std::memmove(out, p, static_cast<std::size_t>(next - p));
        out += next - p;
        p = next;
    }
    text.resize(static_cast<std::size_t>(out - begin));
}

}  // namespace

std::string PositionError(std::size_t line, std::size_t column, char32_t character) {
    std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    if (character == 0) return where + "invalid UTF-8";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return where + "character " + code + " has no code-page-1250 form";
}

Outcome<Text> Utf8ToPanelText(std::string_view utf8, bool morseMarks) {
    Utf8PanelReader reader;
    if (morseMarks) reader.ReadMorseMarks();
    reader.Add(utf8);
    return reader.Finish();
}

bool Utf8PanelReader::Add(std::string_view piece) {
    if (failed_ || ended_) return !failed_;
    const std::size_t nul = piece.find('\0');
    if (nul != std::string_view::npos) {
        piece = piece.substr(0, nul);
        ended_ = true;
    }
    if (pending_.empty()) {
        Take(piece, ended_);
    } else {
        std::string joined = std::move(pending_);
        pending_.clear();
        joined.append(piece);
        Take(joined, ended_);
    }
    return !failed_;
}

Outcome<Text> Utf8PanelReader::Finish() {
    if (!failed_ && !ended_) {
        std::string rest = std::move(pending_);
        pending_.clear();
        ended_ = true;
        Take(rest, true);
    }
    if (failed_) return Failure{error_, std::nullopt};
    return std::move(text_);
}

void Utf8PanelReader::Take(std::string_view utf8, bool last) {
    if (!started_) {
        if (utf8.size() < kUtf8Bom.size() && !last) {
            pending_.assign(utf8);
            return;
        }
        if (utf8.starts_with(kUtf8Bom)) utf8.remove_prefix(kUtf8Bom.size());
        started_ = true;
    }
    const std::size_t cut = last ? utf8.size() : CompleteCharactersEnd(utf8);
    Convert(utf8.substr(0, cut));
    pending_.assign(utf8.substr(cut));
}

void Utf8PanelReader::Convert(std::string_view utf8) {
    if (failed_ || utf8.empty()) return;
    // One character for one: lines and columns of a failure stay the same.
    const std::string marks = morseMarks_ ? MorseMarksToAscii(utf8, *morseMarks_) : std::string();
    if (morseMarks_) utf8 = marks;
    Utf8Error error;
    std::optional<Text> bytes = Utf8ToCp1250(utf8, &error);
    if (!bytes) {
        // The converted text so far (one byte a character, CR LF line ends)
        // tells where this piece starts.
        const std::size_t linesBefore = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
        const std::size_t lastLf = text_.rfind('\n');
        const std::size_t columnsBefore = lastLf == Text::npos ? text_.size() : text_.size() - lastLf - 1;
        auto [line, column] = PanelPosition(utf8, error.offset);
        if (line == 1) column += columnsBefore;
        failed_ = true;
        error_ = PositionError(linesBefore + line, column, error.character);
        Text().swap(text_);
        return;
    }
    // CR and LF are single bytes either way, so the line ends are made CR LF
    // after the conversion.
    sifry::AppendWithCrLf(text_, *bytes);
}

Outcome<Text> DocumentToPanelText(const std::u32string& text) {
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
        if (byte < 0) return Failure{PositionError(line, column, ch), std::nullopt};
        bytes += static_cast<char>(byte);
        ++column;
    }
    return NormalizeLineEnds(bytes);
}

std::string PanelTextToUtf8(std::string_view panelText) {
    // CR and LF are single bytes in UTF-8 too, so each CR LF pair becomes LF
    // in the converted text, without another copy of it.
    std::string utf8 = Cp1250ToUtf8(panelText);
    CrLfToLf(utf8);
    return utf8;
}

bool PanelTextToUtf8Pieces(std::string_view panelText, std::size_t pieceSize,
                           const std::function<bool(std::string_view)>& take) {
    while (!panelText.empty()) {
        std::size_t size = std::min(std::max<std::size_t>(pieceSize, 1), panelText.size());
        // A CR LF pair stays in one piece, so that it becomes one LF.
        while (size < panelText.size() && panelText[size - 1] == '\r') ++size;
        if (!take(PanelTextToUtf8(panelText.substr(0, size)))) return false;
        panelText.remove_prefix(size);
    }
    return true;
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

}  // namespace sifry::frontend
