/*
 * Converts CP1250 bytes to UTF-8 within quotation marks; only the single-character form gives
 * control bytes as a number.
 */
#include "ciphers/quoted.h"

#include "ciphers/cp1250.h"

namespace sifry {

std::string QuotedCharacter(unsigned char c) {
    if (c < 32 || c == kDel) return "znak s kódem " + std::to_string(c);
    const char byte = static_cast<char>(c);
    return "„" + Cp1250ToUtf8(std::string_view(&byte, 1)) + "“";
}

std::string QuotedPiece(std::string_view piece, std::size_t limit) {
    const bool cut = piece.size() > limit;
    // Cut before the conversion, so no UTF-8 sequence is split.
    return "„" + Cp1250ToUtf8(piece.substr(0, limit)) + (cut ? "…" : "") + "“";
}

}  // namespace sifry
