// Invariants every RichDocument must keep, whatever bytes it was read from.
#pragma once

#include <cstddef>

#include "fuzz_check.h"
#include "richtext/rich_document.h"

// Runs are consecutive, non-overlapping, in text order and inside the text.
inline void CheckRuns(const sifry::RichDocument& document) {
    std::size_t end = 0;
    for (const sifry::FormatRun& run : document.runs) {
        FUZZ_CHECK(run.start >= end);
        FUZZ_CHECK(run.length <= document.text.size());
        FUZZ_CHECK(run.start <= document.text.size() - run.length);
        end = run.start + run.length;
    }
}
