// Code page 1250 <-> UTF-8 on arbitrary bytes.
//
// Properties:
// - Any bytes read as code page 1250 give valid UTF-8 that converts back to
//   the same bytes (every byte value round-trips, the undefined five too).
// - Any bytes read as UTF-8: the strict conversion succeeds exactly when the
//   input is valid UTF-8 of characters the code page has, and then converts
//   back to the input; when it fails, it names a position inside the input.
// - The lossy conversion gives one byte per character and agrees with the
//   strict one whenever that succeeds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ciphers/cp1250.h"
#include "fuzz_check.h"

namespace {

void CheckAllBytesOnce() {
    static const bool checked = [] {
        for (int b = 0; b < 256; ++b) {
            const char32_t ch = sifry::Cp1250ToUnicode(static_cast<unsigned char>(b));
            FUZZ_CHECK(sifry::UnicodeToCp1250(ch) == b);
        }
        return true;
    }();
    (void)checked;
}

void CheckAsCp1250(std::string_view bytes) {
    const std::string utf8 = sifry::Cp1250ToUtf8(bytes);
    FUZZ_CHECK(sifry::IsValidUtf8(utf8));
    sifry::Utf8Error error;
    const std::optional<sifry::Text> back = sifry::Utf8ToCp1250(utf8, &error);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == bytes);
    FUZZ_CHECK(sifry::Utf8ToCp1250Lossy(utf8) == bytes);
}

void CheckAsUtf8(std::string_view bytes) {
    sifry::Utf8Error error;
    const std::optional<sifry::Text> strict = sifry::Utf8ToCp1250(bytes, &error);
    const sifry::Text lossy = sifry::Utf8ToCp1250Lossy(bytes);
    FUZZ_CHECK(lossy.size() <= bytes.size());
    if (strict) {
        FUZZ_CHECK(sifry::IsValidUtf8(bytes));
        FUZZ_CHECK(sifry::Cp1250ToUtf8(*strict) == bytes);
        FUZZ_CHECK(lossy == *strict);
        return;
    }
    // The failing character lies inside the input.
    FUZZ_CHECK(error.line >= 1);
    FUZZ_CHECK(error.column >= 1);
    FUZZ_CHECK(error.column <= bytes.size());
    FUZZ_CHECK(error.line <= bytes.size());
    if (error.character != 0) {
        // A valid character the code page lacks.
        FUZZ_CHECK(sifry::UnicodeToCp1250(error.character) < 0);
    }
    if (sifry::IsValidUtf8(bytes)) {
        FUZZ_CHECK(error.character != 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckAllBytesOnce();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckAsCp1250(bytes);
    CheckAsUtf8(bytes);
    return 0;
}
