// What the decoders share about the way people lay out a pasted text: the
// line ends a panel reads, and how a byte is named in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ciphers/cp1250.h"
#include "ciphers/decode_line_ends.h"
#include "ciphers/text.h"

namespace sifry::detail {

// Length of the line end at `i`: 2 for CR LF, 1 for a lone CR or LF.
inline std::size_t LineEndLength(std::string_view text, std::size_t i) {
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

// A byte as a message names it (UTF-8): „x“, or its code when it does not show.
inline std::string QuotedByte(unsigned char c) {
    if (c < 32 || c == kDel) return "s kódem " + std::to_string(c);
    return "„" + Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(&c), 1)) + "“";
}

}  // namespace sifry::detail
