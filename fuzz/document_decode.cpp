// Opening a panel file: arbitrary bytes as RTF or plain text.
//
// Properties:
// - decoding never fails, crashes or hangs, and the runs stay valid;
// - bytes that read as RTF give the RTF reader's text;
// - anything else is plain text with every line end (CR LF, CR, LF) as one
//   LF: UTF-8 when the bytes (without a leading BOM) are valid UTF-8, decoded
//   character by character; code page 1250 otherwise, one character per byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ciphers/cp1250.h"
#include "fuzz_check.h"
#include "rich_document_check.h"
#include "richtext/document_file.h"
#include "richtext/rich_document.h"
#include "richtext/rtf.h"
#include "richtext/unicode.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// CR LF, lone CR and lone LF each as one LF.
std::u32string WithLfLineEnds(const std::u32string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r') {
            out.push_back(U'\n');
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::u32string FromCp1250(std::string_view bytes) {
    std::u32string out;
    for (const char c : bytes) out.push_back(sifry::Cp1250ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const sifry::FileKind kind = sifry::KindOfDocument(bytes);
    const sifry::RichDocument document = sifry::DecodeDocument(bytes);
    CheckRuns(document);

    const sifry::Outcome<sifry::RichDocument> asRtf = sifry::ReadRtf(bytes);
    FUZZ_CHECK(asRtf.ok() == (kind == sifry::FileKind::Rtf));
    if (asRtf) {
        FUZZ_CHECK(document.text == asRtf.value().text);
        return 0;
    }

    if (kind == sifry::FileKind::NotText) {
        FUZZ_CHECK(sifry::SniffFileStart(bytes) == sifry::FileStart::NotText);
        FUZZ_CHECK(document.text.empty());
        return 0;
    }
    if (kind == sifry::FileKind::Utf16) {
        const bool bigEndian = sifry::SniffFileStart(bytes) == sifry::FileStart::Utf16BigEndian;
        FUZZ_CHECK(document.text == WithLfLineEnds(sifry::DecodeUtf16(bytes.substr(2), bigEndian)));
        return 0;
    }
    std::string_view plain = bytes;
    if (plain.substr(0, kBom.size()) == kBom) plain.remove_prefix(kBom.size());
    const bool utf8 = sifry::IsValidUtf8(plain);
    if (kind == sifry::FileKind::Utf8) {
        FUZZ_CHECK(utf8);
        FUZZ_CHECK(document.text == WithLfLineEnds(sifry::detail::DecodeUtf8(plain)));
    } else {
        FUZZ_CHECK(kind == sifry::FileKind::Cp1250);
        FUZZ_CHECK(!utf8);
        FUZZ_CHECK(document.text == WithLfLineEnds(FromCp1250(bytes)));
    }
    return 0;
}
