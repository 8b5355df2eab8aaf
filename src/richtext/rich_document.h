// A document as the panels hold it: Unicode text with character formatting
// runs. No widget dependency, so the readers and writers can be tested and
// fuzzed on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sifry {

struct CharFormat {
    std::string fontFamily;  // UTF-8; empty: the panel's own font
    int halfPoints = 0;      // font size in half points; 0: the panel's own size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<std::uint32_t> color;  // 0xRRGGBB; none: the default text colour

    bool operator==(const CharFormat&) const = default;
};

struct FormatRun {
    std::size_t start = 0;  // index into RichDocument::text
    std::size_t length = 0;
    CharFormat format;

    bool operator==(const FormatRun&) const = default;
};

struct RichDocument {
    // Line ends are '\n' (one per paragraph or line break); tabs are '\t'.
    std::u32string text;
    // Consecutive, non-overlapping runs in text order. Characters not covered
    // by a run use the default format. May be empty.
    std::vector<FormatRun> runs;
};

}  // namespace sifry
