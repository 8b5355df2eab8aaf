// Saving a panel and opening the file again: arbitrary documents (any
// character values, any run list, odd font names) written as RTF and read
// back.
//
// Properties:
// - the writer's output reads as RTF;
// - the text comes back, except what RTF cannot carry and the writer says it
//   drops or replaces: NUL is dropped, CR LF and a lone CR come back as one
//   LF, surrogates and values above U+10FFFF come back as U+FFFD;
// - every other character keeps its bold, italic, underline and colour, and
//   its size where the size is one the reader accepts (1..3276 half points).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "rich_document_check.h"
#include "richtext/rich_document.h"
#include "richtext/rtf.h"
#include "richtext/unicode.h"

namespace {

using sifry::CharFormat;
using sifry::FormatRun;
using sifry::RichDocument;

constexpr int kMaxReadableHalfPoints = 3276;

std::string ConsumeFontName(FuzzedDataProvider& in) {
    static const char* const kNames[] = {
        "", "Courier New", "Times New Roman", "Arial CE", "Příliš žluťoučký", "a;b", "{\\}", "日本"};
    if (in.ConsumeBool()) return in.ConsumeRandomLengthString(24);
    return kNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
}

CharFormat ConsumeFormat(FuzzedDataProvider& in) {
    CharFormat f;
    f.fontFamily = ConsumeFontName(in);
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            f.halfPoints = 0;
            break;
        case 1:
            f.halfPoints = in.ConsumeIntegralInRange<int>(1, 200);
            break;
        default:
            f.halfPoints = in.ConsumeIntegral<int>();
            break;
    }
    f.bold = in.ConsumeBool();
    f.italic = in.ConsumeBool();
    f.underline = in.ConsumeBool();
    if (in.ConsumeBool()) f.color = in.ConsumeIntegral<std::uint32_t>();
    return f;
}

std::u32string ConsumeText(FuzzedDataProvider& in) {
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    if (bytes.empty() || (static_cast<unsigned char>(bytes[0]) & 1) == 0) {
        return sifry::detail::DecodeUtf8(bytes);
    }
    // Raw 32-bit values: surrogates, NUL and values past U+10FFFF included.
    std::u32string text;
    for (std::size_t i = 1; i + 4 <= bytes.size(); i += 4) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v |= std::uint32_t(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
        // Mostly small values, now and then anything.
        text.push_back((v & 0x80000000u) != 0 ? char32_t{v & 0x7FFFFFFFu} : char32_t{v % 0x2100});
    }
    return text;
}

// The format each character is shown with: its run's fields, else the defaults.
std::vector<CharFormat> FormatsByCharacter(const RichDocument& document, const CharFormat& defaults) {
    std::vector<CharFormat> formats(document.text.size(), defaults);
    for (const FormatRun& run : document.runs) {
        for (std::size_t i = run.start; i < run.start + run.length && i < formats.size(); ++i) {
            CharFormat f = run.format;
            if (f.fontFamily.empty()) f.fontFamily = defaults.fontFamily;
            if (f.halfPoints <= 0) f.halfPoints = defaults.halfPoints;
            if (!f.color) f.color = defaults.color;
            formats[i] = f;
        }
    }
    return formats;
}

bool IsLineEnd(char32_t c) { return c == U'\n' || c == U'\r'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const CharFormat defaults = ConsumeFormat(in);
    const std::size_t runCount = in.ConsumeIntegralInRange<std::size_t>(0, 6);
    std::vector<FormatRun> runs;
    std::size_t cursor = 0;
    for (std::size_t r = 0; r < runCount; ++r) {
        FormatRun run;
        run.start = cursor + in.ConsumeIntegralInRange<std::size_t>(0, 8);
        run.length = in.ConsumeIntegralInRange<std::size_t>(0, 40);
        run.format = ConsumeFormat(in);
        cursor = run.start + run.length;
        runs.push_back(run);
    }
    RichDocument document;
    document.text = ConsumeText(in);
    // Keep the documented invariant: runs inside the text.
    for (FormatRun& run : runs) {
        if (run.start >= document.text.size()) break;
        run.length = std::min(run.length, document.text.size() - run.start);
        document.runs.push_back(run);
    }

    const std::string written = sifry::WriteRtf(document, defaults);
    const sifry::Outcome<RichDocument> readBack = sifry::ReadRtf(written);
    FUZZ_CHECK(readBack.ok());
    const RichDocument& read = readBack.value();
    CheckRuns(read);

    // The text and the per-character formats the file should give back.
    const std::vector<CharFormat> formats = FormatsByCharacter(document, defaults);
    std::u32string expected;
    std::vector<std::optional<CharFormat>> expectedFormats;
    const std::u32string& text = document.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == 0) continue;
        if (c == U'\r') {
            if (i + 1 < text.size() && text[i + 1] == U'\n') continue;
            c = U'\n';
        }
        if (sifry::detail::IsSurrogate(c) || c > 0x10FFFF) c = sifry::detail::kReplacementCharacter;
        expected.push_back(c);
        expectedFormats.push_back(IsLineEnd(c) ? std::nullopt : std::optional<CharFormat>(formats[i]));
    }
    FUZZ_CHECK(read.text == expected);

    const std::vector<CharFormat> got = FormatsByCharacter(read, CharFormat{});
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!expectedFormats[i]) continue;
        const CharFormat& want = *expectedFormats[i];
        const CharFormat& have = got[i];
        FUZZ_CHECK(have.bold == want.bold);
        FUZZ_CHECK(have.italic == want.italic);
        FUZZ_CHECK(have.underline == want.underline);
        FUZZ_CHECK(have.color.has_value() == want.color.has_value());
        if (want.color) FUZZ_CHECK(*have.color == (*want.color & 0xFFFFFFu));
        if (want.halfPoints > 0 && want.halfPoints <= kMaxReadableHalfPoints) {
            FUZZ_CHECK(have.halfPoints == want.halfPoints);
        }
    }
    return 0;
}
