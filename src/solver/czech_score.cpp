#include "solver/czech_score.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ciphers/text.h"
#include "solver/czech_model.h"

namespace sifry {
namespace {

using czech_model::kAlphabet;

constexpr std::uint8_t kNotALetter = 0xFF;
// Every letter a reading explains counts for it: of two readings that read
// alike, the one that leaves fewer letters out wins.
constexpr double kLetterBonus = 0.5;

std::array<std::uint8_t, 256> MakeLetterIndex() {
    std::array<std::uint8_t, 256> index{};
    for (std::size_t c = 0; c < 256; ++c) {
        const unsigned char folded = FoldCzechChar(static_cast<unsigned char>(c));
        index[c] = IsAsciiUpper(folded) ? static_cast<std::uint8_t>(folded - 'A') : kNotALetter;
    }
    return index;
}

// Each level as a score against a uniform choice among 26 letters.
std::array<float, czech_model::kLevelCount> MakeLevelScores() {
    std::array<float, czech_model::kLevelCount> scores{};
    const auto uniform = static_cast<float>(std::log(static_cast<double>(kAlphabet)));
    for (std::size_t q = 0; q < scores.size(); ++q) scores[q] = czech_model::kLevels[q] + uniform;
    return scores;
}

}  // namespace

double CzechScore(std::string_view text) {
    static const std::array<std::uint8_t, 256> letterIndex = MakeLetterIndex();
    static const std::array<float, czech_model::kLevelCount> levelScores = MakeLevelScores();
    constexpr std::size_t kContexts = kAlphabet * kAlphabet * kAlphabet;
    std::size_t context = 0;  // the last three letters as a number below 26^3
    std::size_t letters = 0;
    double score = 0;
    for (const char c : text) {
        const std::uint8_t letter = letterIndex[static_cast<unsigned char>(c)];
        if (letter == kNotALetter) continue;
        if (letters >= 3) {
            const std::size_t entry = context * kAlphabet + letter;
            const unsigned packed = czech_model::kPackedLevels[entry / 2];
            score += levelScores[(entry % 2 == 0 ? packed : packed >> 4) & 0x0Fu];
        }
        context = (context * kAlphabet + letter) % kContexts;
        ++letters;
    }
    return score + kLetterBonus * static_cast<double>(letters);
}

}  // namespace sifry
