// The RTF reader on arbitrary bytes, and the writer's output read back.
//
// Properties:
// - reading never crashes or hangs, and a refusal says why;
// - a document that was read keeps its runs inside its text, in order;
// - writing it and reading the result gives the same text back (what the
//   panel saved, it opens again), with the runs still valid.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "rich_document_check.h"
#include "richtext/rich_document.h"
#include "richtext/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sifry::Outcome<sifry::RichDocument> read = sifry::ReadRtf(bytes);
    if (!read) {
        FUZZ_CHECK(!read.failure().reason.empty());
        return 0;
    }
    const sifry::RichDocument& document = read.value();
    CheckRuns(document);

    sifry::CharFormat defaults;
    defaults.fontFamily = "Courier New";
    defaults.halfPoints = 20;
    const std::string written = sifry::WriteRtf(document, defaults);
    const sifry::Outcome<sifry::RichDocument> readAgain = sifry::ReadRtf(written);
    FUZZ_CHECK(readAgain.ok());
    const sifry::RichDocument& again = readAgain.value();
    CheckRuns(again);
    FUZZ_CHECK(again.text == document.text);
    return 0;
}
