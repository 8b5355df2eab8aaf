// Test helper: writes code-page-1250 texts as readable UTF-8 literals.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "ciphers/cp1250.h"

namespace sifry_test {

// The UTF-8 literal as code-page-1250 bytes; every character must exist there.
inline sifry::Text Cp(std::string_view utf8) {
    auto text = sifry::Utf8ToCp1250(utf8);
    if (!text) {
        throw std::invalid_argument("not representable in code page 1250: " + std::string(utf8));
    }
    return *text;
}

}  // namespace sifry_test
