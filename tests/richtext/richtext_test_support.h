// Shared helpers of the richtext tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "ciphers/cp1250.h"
#include "richtext/rich_document.h"
#include "richtext/rtf.h"

namespace sifry {

// Readable failure messages for formats (found by argument-dependent lookup).
inline void PrintTo(const CharFormat& f, std::ostream* os) {
    *os << "{\"" << f.fontFamily << "\", " << f.halfPoints << (f.bold ? ", bold" : "") << (f.italic ? ", italic" : "")
        << (f.underline ? ", underline" : "");
    if (f.color) {
        *os << ", #" << std::hex << *f.color << std::dec;
    }
    *os << "}";
}

inline void PrintTo(const FormatRun& r, std::ostream* os) {
    *os << "[" << r.start << ", +" << r.length << "] ";
    PrintTo(r.format, os);
}

}  // namespace sifry

namespace sifry::test {

// Runs must be consecutive, non-empty, inside the text and in order.
inline ::testing::AssertionResult RunsAreWellFormed(const RichDocument& document) {
    std::size_t cursor = 0;
    for (const FormatRun& run : document.runs) {
        if (run.start < cursor || run.length == 0 || run.start + run.length > document.text.size()) {
            return ::testing::AssertionFailure()
                   << "bad run at " << run.start << " length " << run.length << " (text size " << document.text.size()
                   << ", previous end " << cursor << ")";
        }
        cursor = run.start + run.length;
    }
    return ::testing::AssertionSuccess();
}

// The format of one character; the default format where no run covers it.
inline CharFormat FormatAt(const RichDocument& document, std::size_t index) {
    for (const FormatRun& run : document.runs) {
        if (index >= run.start && index < run.start + run.length) {
            return run.format;
        }
    }
    return {};
}

// The format of the first occurrence of `word` (which must be present).
inline CharFormat FormatOf(const RichDocument& document, std::u32string_view word) {
    const auto at = document.text.find(word);
    EXPECT_NE(at, std::u32string::npos) << "word not in the text";
    return at == std::u32string::npos ? CharFormat{} : FormatAt(document, at);
}

inline RichDocument ReadOrFail(std::string_view rtf) {
    Outcome<RichDocument> read = ReadRtf(rtf);
    EXPECT_TRUE(read.ok()) << (read ? "" : read.failure().reason);
    if (!read) return {};
    EXPECT_TRUE(RunsAreWellFormed(read.value()));
    return std::move(read).value();
}

// UTF-8 for readable failure messages.
inline std::string Utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

}  // namespace sifry::test
