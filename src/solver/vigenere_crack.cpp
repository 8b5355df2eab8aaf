#include "solver/vigenere_crack.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "solver/letter_model.h"

namespace sifry {
namespace {

using letter_model::kAlphabet;
using letter_model::Letter;

constexpr std::size_t kLongestPeriod = 24;
// A period is tried when its columns hold at least this many letters each.
constexpr std::size_t kLettersPerColumn = 4;
// The search reads this many letters at most: enough for any key it tries.
constexpr std::size_t kLettersRead = 2000;
// Rounds of refining the columns one by one; they settle in two or three.
constexpr int kRefineRounds = 8;

// What each column costs a period: the score a longer key must gain to be
// preferred, the log of the 26 shifts one has to name for it. A multiple of
// the true period reads as well as the period itself, and a little better
// by chance; this keeps the shortest key.
const double kColumnCost = std::log(static_cast<double>(kAlphabet));

struct PeriodFit {
    std::vector<Letter> shifts;  // one per column
    double score = 0;            // QuadgramScore of the deciphered letters
};

Letter Unshift(Letter cipher, Letter shift) { return static_cast<Letter>((cipher + kAlphabet - shift) % kAlphabet); }

void DecipherColumn(std::span<const Letter> cipher, std::size_t period, std::size_t column, Letter shift,
                    std::vector<Letter>& plain) {
    for (std::size_t i = column; i < cipher.size(); i += period) plain[i] = Unshift(cipher[i], shift);
}

// Each column's shift on its own: the one under which its letters are most
// likely Czech letters.
std::vector<Letter> ShiftsByFrequency(std::span<const Letter> cipher, std::size_t period) {
    const auto& logFrequencies = letter_model::LetterLogFrequencies();
    std::vector<Letter> shifts(period, 0);
    for (std::size_t column = 0; column < period; ++column) {
        std::array<std::size_t, kAlphabet> counts{};
        for (std::size_t i = column; i < cipher.size(); i += period) ++counts[cipher[i]];
        double bestFit = -1e300;
        for (std::size_t shift = 0; shift < kAlphabet; ++shift) {
            double fit = 0;
            for (std::size_t c = 0; c < kAlphabet; ++c) {
                fit += static_cast<double>(counts[c]) *
                       logFrequencies[Unshift(static_cast<Letter>(c), static_cast<Letter>(shift))];
            }
            if (fit > bestFit) {
                bestFit = fit;
                shifts[column] = static_cast<Letter>(shift);
            }
        }
    }
    return shifts;
}

// The shifts of one period: by the letter frequencies first, then each
// column in turn set to the shift under which the whole text reads best by
// the 4-gram model, until no column changes.
PeriodFit FitPeriod(std::span<const Letter> cipher, std::size_t period) {
    PeriodFit fit{ShiftsByFrequency(cipher, period), 0};
    std::vector<Letter> plain(cipher.size());
    for (std::size_t column = 0; column < period; ++column) {
        DecipherColumn(cipher, period, column, fit.shifts[column], plain);
    }
    fit.score = letter_model::QuadgramScore(plain);
    for (int round = 0; round < kRefineRounds; ++round) {
        bool changed = false;
        for (std::size_t column = 0; column < period; ++column) {
            const Letter was = fit.shifts[column];
            for (std::size_t s = 0; s < kAlphabet; ++s) {
                const auto shift = static_cast<Letter>(s);
                if (shift == was) continue;
                DecipherColumn(cipher, period, column, shift, plain);
                const double score = letter_model::QuadgramScore(plain);
                if (score > fit.score) {
                    fit.score = score;
                    fit.shifts[column] = shift;
                }
            }
            DecipherColumn(cipher, period, column, fit.shifts[column], plain);
            changed = changed || fit.shifts[column] != was;
        }
        if (!changed) break;
    }
    return fit;
}

// The shortest word that repeats into the shifts.
std::vector<Letter> ShortestRepeat(const std::vector<Letter>& shifts) {
    for (std::size_t length = 1; length < shifts.size(); ++length) {
        if (shifts.size() % length != 0) continue;
        bool repeats = true;
        for (std::size_t i = length; i < shifts.size() && repeats; ++i) repeats = shifts[i] == shifts[i % length];
        if (repeats) return {shifts.begin(), shifts.begin() + static_cast<std::ptrdiff_t>(length)};
    }
    return shifts;
}

}  // namespace

std::optional<KeyCrack> CrackVigenere(std::string_view cipherText, const SearchControl& control) {
    const std::vector<Letter> cipher = letter_model::Letters(cipherText, kLettersRead);
    if (cipher.empty()) return std::nullopt;
    const std::size_t longest = std::clamp<std::size_t>(cipher.size() / kLettersPerColumn, 1, kLongestPeriod);
    PeriodFit best;
    double bestWorth = -1e300;
    for (std::size_t period = 1; period <= longest; ++period) {
        if (control.Cancelled()) return std::nullopt;
        PeriodFit fit = FitPeriod(cipher, period);
        const double worth = fit.score - kColumnCost * static_cast<double>(period);
        if (worth > bestWorth) {
            bestWorth = worth;
            best = std::move(fit);
        }
        control.Report(static_cast<double>(period) / static_cast<double>(longest));
    }
    KeyCrack crack;
    for (const Letter shift : ShortestRepeat(best.shifts)) crack.key.push_back(letter_model::Capital(shift));
    crack.score = best.score;
    crack.letters = cipher.size();
    return crack;
}

}  // namespace sifry
