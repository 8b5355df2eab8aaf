// Characters and pieces of a text as a message quotes them (UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "ciphers/text.h"

namespace sifry {

// „x“ for a visible character, "znak s kódem N" for an invisible one.
std::string QuotedCharacter(unsigned char c);

// „…“ around the start of a piece of text, cut after `limit` bytes.
std::string QuotedPiece(std::string_view piece, std::size_t limit = 12);

}  // namespace sifry
