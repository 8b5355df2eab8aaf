// The Vigenère key from the cipher text alone: the period by how often
// letters coincide, each column's shift by the Czech letter frequencies,
// then every column refined by the Czech 4-gram model.
#pragma once

#include <optional>
#include <string_view>

#include "solver/key_crack.h"
#include "solver/search_control.h"

namespace sifry {

// The key (each letter a shift: A by 0, B by 1, ...; the cipher adds it to
// the plain letter, letters A..Z after folding only, every other byte
// skipped) that makes the text read most like Czech, as its shortest
// repeating word. Nothing when the text has no letters or the search was
// cancelled.
std::optional<KeyCrack> CrackVigenere(std::string_view cipherText, const SearchControl& control = {});

}  // namespace sifry
