// The key searches: for a decoder that takes a key word, the likeliest key
// words found from the cipher text alone. A command row says which kind of
// search its key needs (KeySearch in ciphers/commands.h); each search lives
// in a file of its own here and is listed in key_search.cpp.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/text.h"
#include "solver/search_control.h"

namespace sifry {

// The likeliest keys for `command`'s decoder on `cipherText`, best first, at
// most `limit` of them (folded capitals A..Z); only keys whose reading reads
// as Czech, none where the text cannot be such a cipher. A search reports its
// progress and stops early, with no keys, when `control` is cancelled.
using KeySearchFn = std::vector<Text> (*)(const CipherCommand& command, std::string_view cipherText, std::size_t limit,
                                          const SearchControl& control);

// The search for a kind of key; none while no search is written for it (the
// solver then leaves the rows that need it out).
KeySearchFn FindKeySearch(KeySearch kind);

// Whether the text may be a cipher of that kind at all, by its letter
// statistics: quick, so that a text that cannot be one (too few letters, its
// letters as often alike as in plain Czech or in no language) does not pay
// for the search. The search asks it first as well.
bool KeySearchMayFind(KeySearch kind, std::string_view cipherText);

}  // namespace sifry
