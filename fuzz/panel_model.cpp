// Sequences of panel operations (Text :=, append, Clear, Lines.Add,
// Lines[i] :=) with arbitrary texts, against a plain model that looks every
// line up from the start instead of using the panel's cached line start.
//
// Properties: after every operation the panel's text equals the model's, it
// holds no NUL and only CR LF line ends, and LineCount is its line ends + 1.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ciphers/panel_model.h"
#include "ciphers/text.h"
#include "fuzz_check.h"

namespace {

using sifry::Text;

class PlainPanel {
public:
    const Text& text() const { return text_; }
    void SetText(std::string_view s) { text_ = sifry::NormalizeLineEnds(s); }
    void Append(std::string_view s) { text_ += sifry::NormalizeLineEnds(s); }
    void Clear() { text_.clear(); }
    void LinesAdd(std::string_view s) {
        if (!text_.empty() && !(text_.size() >= 2 && text_.compare(text_.size() - 2, 2, "\r\n") == 0)) {
            text_ += "\r\n";
        }
        text_ += sifry::NormalizeLineEnds(s);
        text_ += "\r\n";
    }
    void SetLine(std::size_t index, std::string_view s) {
        std::size_t start = 0;
        for (std::size_t line = 0; line < index; ++line) {
            const std::size_t lf = text_.find('\n', start);
            if (lf == Text::npos) return;
            start = lf + 1;
        }
        std::size_t end = text_.find('\r', start);
        if (end == Text::npos) end = text_.size();
        text_.replace(start, end - start, sifry::NormalizeLineEnds(s));
    }

private:
    Text text_;
};

void CheckShape(const sifry::PanelModel& panel) {
    const Text& text = panel.text();
    FUZZ_CHECK(text.find('\0') == Text::npos);
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
        if (text[i] == '\n') {
            FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
            ++lineEnds;
        }
    }
    FUZZ_CHECK(panel.LineCount() == lineEnds + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    sifry::PanelModel panel;
    PlainPanel model;
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const int op = in.ConsumeIntegralInRange<int>(0, 5);
        const std::string s = in.ConsumeRandomLengthString(64);
        switch (op) {
            case 0:
                panel.SetText(s);
                model.SetText(s);
                break;
            case 1:
                panel.Append(s);
                model.Append(s);
                break;
            case 2:
                panel.Clear();
                model.Clear();
                break;
            case 3:
                panel.LinesAdd(s);
                model.LinesAdd(s);
                break;
            default: {
                const std::size_t line = in.ConsumeIntegralInRange<std::size_t>(0, 12);
                panel.SetLine(line, s);
                model.SetLine(line, s);
                break;
            }
        }
        FUZZ_CHECK(panel.text() == model.text());
        CheckShape(panel);
    }
    return 0;
}
