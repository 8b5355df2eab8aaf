// What a key search from the cipher text alone finds.
#pragma once

#include <string>

namespace sifry {

struct KeyCrack {
    std::string key;   // capitals A..Z
    double score = 0;  // QuadgramScore of the letters the key decodes
};

}  // namespace sifry
