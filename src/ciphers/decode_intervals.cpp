// Decoder of the interval interleave.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "ciphers/decode_line_ends.h"
#include "ciphers/decoders.h"
#include "ciphers/intervals.h"
#include "ciphers/panel_model.h"

namespace sifry {
namespace {

// The inverse of InterleaveIntervals for 1 < n < length: pass i took the
// i-th character of each interval in turn.
Text Deinterleave(std::string_view mixed, std::size_t n) {
    const std::size_t length = mixed.size();
    if (n <= 1 || n >= length) {
        return Text(mixed);
    }
    const std::size_t q = length / n;
    const std::size_t r = length % n;
    Text result(length, '\0');
    char* out = result.data();
    const char* in = mixed.data();
    for (std::size_t i = 0; i < q; ++i) {
        std::size_t start = i;
        for (std::size_t k = 0; k < n; ++k) {
            out[start] = *in++;
            start += q + (k < r ? 1 : 0);
        }
    }
    std::size_t start = q;
    for (std::size_t k = 0; k < r; ++k) {
        out[start] = *in++;
        start += q + 1;
    }
    return result;
}

// One reading of the panel's text: which of its line ends stand for a CR LF
// pair the cipher wrote side by side (the others for a lone CR or LF).
// Line-end bytes go in as CR; their kind follows from where they land: in
// the text they come in CR LF pairs. Empty when the reading does not fit.
std::optional<Text> TryReading(std::string_view panelText, const std::vector<std::size_t>& lineEnds,
                               const std::vector<bool>& pair, std::size_t n) {
    Text mixed;
    mixed.reserve(panelText.size());
    std::size_t from = 0;
    for (std::size_t u = 0; u < lineEnds.size(); ++u) {
        mixed.append(panelText.substr(from, lineEnds[u] - from));
        mixed.append(pair[u] ? 2 : 1, '\r');
        from = lineEnds[u] + 2;
    }
    mixed.append(panelText.substr(from));
    Text text = Deinterleave(mixed, n);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') continue;
        if (i + 1 >= text.size() || text[i + 1] != '\r') return std::nullopt;
        text[++i] = '\n';
    }
    // The reading holds when the cipher gives this panel text back.
    if (NormalizeLineEnds(InterleaveIntervals(text, static_cast<int>(n))) != panelText) {
        return std::nullopt;
    }
    return text;
}

// Steps to the next choice of `chosen` among pair.size() places, in
// lexicographic order of the chosen places; false after the last.
bool NextChoice(std::vector<std::size_t>& places, std::size_t total) {
    const std::size_t k = places.size();
    for (std::size_t i = k; i > 0; --i) {
        if (places[i - 1] < total - (k - i + 1)) {
            ++places[i - 1];
            for (std::size_t j = i; j < k; ++j) places[j] = places[j - 1] + 1;
            return true;
        }
    }
    return false;
}

}  // namespace

Outcome<Text> DecodeInterleave(std::string_view text, int count) {
    // About 2^26 bytes of work at most.
    return DecodeInterleaveWithin(text, count, std::max<std::size_t>(64, (std::size_t{1} << 26) / (text.size() + 1)));
}

Outcome<Text> DecodeInterleaveWithin(std::string_view text, int count, std::size_t maxReadings) {
    if (count <= 1) {
        return Text(text);
    }
    const auto n = static_cast<std::size_t>(count);
    if (!detail::HasLineEnds(text)) {
        return Deinterleave(text, n);
    }
    const Text panelText = NormalizeLineEnds(text);
    std::vector<std::size_t> lineEnds;
    for (std::size_t i = panelText.find('\r'); i != Text::npos; i = panelText.find('\r', i + 2)) {
        lineEnds.push_back(i);
    }
    // Fewest merged pairs first; a reading costs a pass over the text.
    const std::size_t units = lineEnds.size();
    std::size_t budget = maxReadings;
    std::vector<bool> pair(units, false);
    for (std::size_t pairs = units % 2; pairs <= units; pairs += 2) {
        std::vector<std::size_t> places(pairs);
        for (std::size_t i = 0; i < pairs; ++i) places[i] = i;
        do {
            if (budget-- == 0) {
                return Failure{"Konce řádků se při proložení slily a text se nepodařilo složit zpět.", std::nullopt};
            }
            std::fill(pair.begin(), pair.end(), false);
            for (std::size_t place : places) pair[place] = true;
            if (auto reading = TryReading(panelText, lineEnds, pair, n)) {
                return std::move(*reading);
            }
        } while (NextChoice(places, units));
    }
    return Failure{"Text nevznikl proložením znaků s tímto počtem intervalů.", std::nullopt};
}

}  // namespace sifry
