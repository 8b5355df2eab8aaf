#include "ciphers/panel_model.h"

#include <algorithm>
#include <cstring>

namespace sifry {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string_view UpToNul(std::string_view text) {
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

void AppendWithCrLf(Text& out, std::string_view text) {
    if (text.empty()) return;  // memchr must not see the null data of an empty view
    // The runs between line ends are found by memchr and copied whole; most
    // texts have no CR at all, so it is looked for once, not at every byte.
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto find = [&end](const char* from, char c) {
        const void* at = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return at != nullptr ? static_cast<const char*>(at) : end;
    };
    const char* cr = find(p, '\r');
    while (p < end) {
        if (cr < p) cr = find(p, '\r');
        const char* lineEnd = std::min(cr, find(p, '\n'));
        out.append(p, static_cast<std::size_t>(lineEnd - p));
        if (lineEnd == end) break;
        out += kLineEnd;
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p < end && *p == '\n') ++p;
    }
}

Text NormalizeLineEnds(std::string_view text) {
    text = UpToNul(text);
    Text out;
    out.reserve(text.size() + text.size() / 32 + 2);
    AppendWithCrLf(out, text);
    return out;
}

bool NormalizesTo(std::string_view text, std::string_view normalized) {
    text = UpToNul(text);
    std::size_t at = 0;  // in `normalized`
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            if (at >= normalized.size() || normalized[at] != c) return false;
            ++at;
            continue;
        }
        if (normalized.substr(at, kLineEnd.size()) != kLineEnd) return false;
        at += kLineEnd.size();
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return at == normalized.size();
}

void PanelModel::SetText(std::string_view s) {
    text_ = NormalizeLineEnds(s);
    hintLine_ = 0;
    hintOffset_ = 0;
}

void PanelModel::Append(std::string_view s) {
    // The stored text never ends in a lone CR, so the appended part can be
    // normalised on its own; earlier line starts keep their offsets.
    if (text_.empty()) {
        text_ = NormalizeLineEnds(s);  // moved in: no second copy of a big text
        return;
    }
    text_ += NormalizeLineEnds(s);
}

void PanelModel::Clear() { SetText({}); }

void PanelModel::LinesAdd(std::string_view s) {
    const bool endsInLineEnd = text_.size() >= 2 && text_.compare(text_.size() - 2, 2, kLineEnd) == 0;
    if (!text_.empty() && !endsInLineEnd) text_ += kLineEnd;
    text_ += NormalizeLineEnds(s);
    text_ += kLineEnd;
}

std::size_t PanelModel::LineStart(std::size_t index) {
    std::size_t line = 0;
    std::size_t offset = 0;
    if (index >= hintLine_ && hintOffset_ <= text_.size()) {
        line = hintLine_;
        offset = hintOffset_;
    }
    // Every stored line end is CR LF, so the LF marks where the next line starts.
    while (line < index) {
        const void* lf =
            offset < text_.size() ? std::memchr(text_.data() + offset, '\n', text_.size() - offset) : nullptr;
        if (lf == nullptr) return Text::npos;
        offset = static_cast<std::size_t>(static_cast<const char*>(lf) - text_.data()) + 1;
        ++line;
    }
    hintLine_ = line;
    hintOffset_ = offset;
    return offset;
}

void PanelModel::SetLine(std::size_t index, std::string_view s) {
    const std::size_t start = LineStart(index);
    if (start == Text::npos) return;
    std::size_t end = text_.find('\r', start);
    if (end == Text::npos) end = text_.size();
    text_.replace(start, end - start, NormalizeLineEnds(s));
}

std::size_t PanelModel::LineCount() const {
    return static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
}

}  // namespace sifry
