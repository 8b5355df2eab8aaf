// Every decoder of the command table on arbitrary bytes and counts.
//
// Input layout (FuzzedDataProvider): the decoder and its count come from the
// input; the rest is the input panel's text X.
//
// Properties:
// - the decoded text stays within a small multiple of X (the grids put back
//   at most about as many trimmed blanks as X holds);
// - a refusal names an offset inside X;
// - what a decoder accepts enciphers back to X, up to the layout it
//   forgives: blanks at the ends of a grid's lines and blank lines after it;
//   for Morse, the way marks and separators are written (the decoder reads
//   the encoder's output of its text as that text again); for the numbers
//   and the neighbours, case and Czech letters (the cipher folds them);
//   for the interleave, blanks it took as layout.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/decoders.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"
#include "fuzz_check.h"

namespace {

using sifry::Text;

int ConsumeCount(FuzzedDataProvider& in) {
    static constexpr int kEdges[] = {INT_MIN, -1, 0, 1, 2, 3, 5, 11, 25, 26, 100, 101, INT_MAX};
    if (in.ConsumeBool()) return kEdges[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdges) - 1)];
    return in.ConsumeIntegralInRange<int>(-30, 300);
}

// A panel's text through the command, as the decoder reads it.
Text Enciphered(const sifry::CipherCommand& command, std::string_view text, const sifry::CommandParams& params) {
    sifry::PanelModel panel;
    sifry::Deliver(sifry::RunCommand(command, text, params), panel);
    return panel.text();
}

// The lines without their trailing spaces, and without the empty lines at
// the end.
std::vector<std::string_view> TrimmedLines(std::string_view panelText) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < panelText.size()) {
        std::size_t end = panelText.find("\r\n", start);
        if (end == std::string_view::npos) end = panelText.size();
        std::string_view line = panelText.substr(start, end - start);
        const std::size_t last = line.find_last_not_of(' ');
        lines.push_back(last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1));
        start = end + 2;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

bool IsGrid(std::string_view name) {
    return name == "columns" || name == "columns-alt" || name == "rows-lr" || name == "rows-rl" || name == "spiral";
}

void CheckEnciphersBack(const sifry::CipherCommand& command, std::string_view panelText, const Text& decoded,
                        const sifry::CommandParams& params, bool unmatched) {
    const std::string_view name = command.cliName;
    if (IsGrid(name)) {
        FUZZ_CHECK(TrimmedLines(Enciphered(command, decoded, params)) == TrimmedLines(panelText));
    } else if (name == "morse") {
        if (!unmatched) FUZZ_CHECK(sifry::DecodeMorse(sifry::LatinToMorse(decoded)).value() == decoded);
    } else if (name == "numbers" || name == "neighbours") {
        const Text again = Enciphered(command, decoded, params);
        FUZZ_CHECK(command.decode(again, params).value() == sifry::UpperAscii(sifry::FoldCzech(decoded)));
    } else if (name == "interleave") {
        sifry::CommandParams kept = params;
        kept.skipBlanks = false;
        const Text again = Enciphered(command, decoded, kept);
        FUZZ_CHECK(again == panelText || again == sifry::NormalizeLineEnds(sifry::StripBlanks(panelText)) ||
                   again == sifry::NormalizeLineEnds(panelText));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<const sifry::CipherCommand*> decoders;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.decode != nullptr) decoders.push_back(&command);
    }
    const sifry::CipherCommand& command = *decoders[in.ConsumeIntegralInRange<std::size_t>(0, decoders.size() - 1)];
    sifry::CommandParams params;
    params.count = ConsumeCount(in);
    bool unmatched = false;
    params.onUnmatched = [&unmatched](std::string_view) { unmatched = true; };
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    // What a panel holds: up to the first NUL, every line end as CR LF.
    const Text panelText = sifry::NormalizeLineEnds(bytes);

    const sifry::Outcome<Text> decoded = command.decode(panelText, params);
    if (!decoded) {
        FUZZ_CHECK(!decoded.failure().reason.empty());
        FUZZ_CHECK(decoded.failure().offset.value_or(0) <= panelText.size());
        return 0;
    }
    FUZZ_CHECK(decoded.value().size() <= 2 * panelText.size() + 64);
    CheckEnciphersBack(command, panelText, decoded.value(), params, unmatched);
    return 0;
}
