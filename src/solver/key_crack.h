// What a key search from the cipher text alone finds, and whether it is
// worth offering.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>

namespace sifry {

struct KeyCrack {
    std::string key;          // capitals A..Z
    double score = 0;         // QuadgramScore of the letters the key decodes
    std::size_t letters = 0;  // how many letters the search read
};

// A key search finds some key for any text, and the letters it decodes read
// a little like Czech even where the text was made otherwise (random
// letters, a transposition, a text too short to tell): at least this many
// letters, each reading at least this well on average, make a reading.
inline constexpr std::size_t kFewestCrackedLetters = 100;
inline constexpr double kCrackedReadsAtLeast = 0.35;
// What each letter of the key costs the reading: the log of the letters it
// was chosen from. A long key fits any text a little (one letter to a
// column of a long period, a free alphabet); it must read better by as
// much as it takes to name it.
inline const double kCrackedKeyLetterCost = std::log(26.0);

inline bool ReadsAsCzech(const KeyCrack& crack) {
    const double keyCost = kCrackedKeyLetterCost * static_cast<double>(crack.key.size());
    return crack.letters >= kFewestCrackedLetters &&
           crack.score - keyCost >= kCrackedReadsAtLeast * static_cast<double>(crack.letters);
}

}  // namespace sifry
