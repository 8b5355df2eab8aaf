#include "richtext/file_type.h"

#include <array>

#include "richtext/rtf.h"

namespace sifry {
namespace {

using namespace std::string_view_literals;

// The first bytes of files that are never text.
constexpr std::array kNotTextMarks = {
    "PK\x03\x04"sv,                        // zip: .docx, .xlsx, .pptx, .odt, .ods, .epub, .jar
    "PK\x05\x06"sv,                        // an empty zip
    "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv,  // compound file: .doc, .xls, .ppt, .msg
    "%PDF-"sv,                             // PDF
    "\x7F"
    "ELF"sv,                 // a Linux program or library
    "\x1F\x8B"sv,            // gzip
    "7z\xBC\xAF\x27\x1C"sv,  // 7-Zip
    "Rar!\x1A\x07"sv,        // RAR
};

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

FileStart SniffFileStart(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"sv)) return FileStart::Utf16LittleEndian;
    if (bytes.starts_with("\xFE\xFF"sv)) return FileStart::Utf16BigEndian;
    for (const std::string_view mark : kNotTextMarks) {
        if (bytes.starts_with(mark)) return FileStart::NotText;
    }
    if (LooksLikeRtf(bytes)) return FileStart::Readable;
    // Data goes on after a NUL at least twice: a text ends at its NUL, or is
    // padded with NULs to its end; binary data has them all over.
    const std::string_view start = bytes.substr(0, kSniffedBytes);
    int dataAfterNul = 0;
    for (std::size_t i = 1; i < start.size() && dataAfterNul < 2; ++i) {
        if (start[i - 1] == '\0' && start[i] != '\0') ++dataAfterNul;
    }
    return dataAfterNul >= 2 ? FileStart::NotText : FileStart::Readable;
}

std::u32string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u32string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.push_back(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        out.push_back(c >= 0xD800 && c <= 0xDFFF ? kReplacement : c);
    }
    return out;
}

}  // namespace sifry
