#include "solver/keyword_alphabet_crack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <span>
#include <vector>

namespace sifry {
namespace {

using letter_model::kAlphabet;
using letter_model::Letter;

// The search reads this many letters at most: a few hundred settle every
// letter that occurs often enough to be told, and each climb scores the
// text thousands of times.
constexpr std::size_t kLettersRead = 1000;
// Climbs, each from the best reading so far with a few letters swapped
// (every so often from a random one): at most this many, and no more once
// this many in a row found nothing better.
constexpr int kMostClimbs = 200;
constexpr int kClimbsWithoutGain = 30;
constexpr int kFreshStartEvery = 10;
constexpr int kMostShakes = 4;
// Scores closer than this are the same reading.
constexpr double kSameScore = 1e-6;
// What each letter of a key word costs: the score a longer key must gain to
// be preferred, about the log of the letters one has to choose from. A
// letter that occurs once or not at all could sit anywhere in a free
// alphabet; among key words the shortest that reads as well is the one.
const double kKeyLetterCost = std::log(static_cast<double>(kAlphabet));
// A fixed seed, so that a text always gives the same key.
constexpr std::uint32_t kSeed = 20261218;

// Which plain letter each cipher letter stands for: the inverse of an
// alphabet.
using Reading = std::array<Letter, kAlphabet>;

Reading ReadingOf(const Alphabet& alphabet) {
    Reading reading{};
    for (std::size_t plain = 0; plain < kAlphabet; ++plain) reading[alphabet[plain]] = static_cast<Letter>(plain);
    return reading;
}

Alphabet AlphabetOf(const Reading& reading) {
    Alphabet alphabet{};
    for (std::size_t cipher = 0; cipher < kAlphabet; ++cipher) alphabet[reading[cipher]] = static_cast<Letter>(cipher);
    return alphabet;
}

// How Czech the cipher letters read under a reading.
class ReadingScorer {
public:
    explicit ReadingScorer(std::span<const Letter> cipher)
        : cipher_(cipher), scores_(letter_model::QuadgramScores().data()) {}

    double operator()(const Reading& reading) const {
        constexpr std::size_t kContexts = kAlphabet * kAlphabet * kAlphabet;
        double score = 0;
        std::size_t context = 0;
        for (std::size_t i = 0; i < cipher_.size(); ++i) {
            const std::size_t entry = context * kAlphabet + reading[cipher_[i]];
            if (i >= 3) score += scores_[entry];
            context = entry % kContexts;
        }
        return score;
    }

private:
    std::span<const Letter> cipher_;
    const float* scores_;
};

// Swaps the plain letters of two cipher letters while that reads better,
// until no swap does; returns the score reached.
double Climb(const ReadingScorer& score, const std::array<bool, kAlphabet>& occurs, Reading& reading) {
    double best = score(reading);
    for (bool improved = true; improved;) {
        improved = false;
        for (std::size_t a = 0; a < kAlphabet; ++a) {
            for (std::size_t b = a + 1; b < kAlphabet; ++b) {
                if (!occurs[a] && !occurs[b]) continue;
                std::swap(reading[a], reading[b]);
                const double swapped = score(reading);
                if (swapped > best + kSameScore) {
                    best = swapped;
                    improved = true;
                } else {
                    std::swap(reading[a], reading[b]);
                }
            }
        }
    }
    return best;
}

// Each cipher letter read as the Czech letter of the same rank by frequency.
Reading FrequencyReading(std::span<const Letter> cipher) {
    std::array<std::size_t, kAlphabet> counts{};
    for (const Letter letter : cipher) ++counts[letter];
    const auto& czech = letter_model::LetterLogFrequencies();
    std::array<Letter, kAlphabet> byCount{};
    std::array<Letter, kAlphabet> byCzech{};
    std::iota(byCount.begin(), byCount.end(), Letter{0});
    std::iota(byCzech.begin(), byCzech.end(), Letter{0});
    std::stable_sort(byCount.begin(), byCount.end(), [&](Letter a, Letter b) { return counts[a] > counts[b]; });
    std::stable_sort(byCzech.begin(), byCzech.end(), [&](Letter a, Letter b) { return czech[a] > czech[b]; });
    Reading reading{};
    for (std::size_t rank = 0; rank < kAlphabet; ++rank) reading[byCount[rank]] = byCzech[rank];
    return reading;
}

Reading RandomReading(std::mt19937& random) {
    Reading reading{};
    std::iota(reading.begin(), reading.end(), Letter{0});
    std::shuffle(reading.begin(), reading.end(), random);
    return reading;
}

// The reading with one to a few of the letters that occur swapped with
// other letters.
Reading Shaken(Reading reading, const std::array<bool, kAlphabet>& occurs, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> anyLetter(0, kAlphabet - 1);
    const int shakes = std::uniform_int_distribution<int>(1, kMostShakes)(random);
    for (int shake = 0; shake < shakes; ++shake) {
        std::size_t a = anyLetter(random);
        while (!occurs[a]) a = anyLetter(random);
        std::swap(reading[a], reading[anyLetter(random)]);
    }
    return reading;
}

// The alphabet a key word's distinct letters give.
Alphabet AlphabetAfter(std::span<const Letter> prefix) {
    Alphabet alphabet{};
    std::array<bool, kAlphabet> used{};
    std::size_t next = 0;
    for (const Letter letter : prefix) {
        if (used[letter]) continue;
        used[letter] = true;
        alphabet[next++] = letter;
    }
    for (std::size_t letter = 0; letter < kAlphabet; ++letter) {
        if (!used[letter]) alphabet[next++] = static_cast<Letter>(letter);
    }
    return alphabet;
}

struct KeyFit {
    std::vector<Letter> prefix;  // the key word's distinct letters
    double score = -1e300;       // how Czech its alphabet reads
    double worth = -1e300;       // the score less what the key's letters cost
};

KeyFit FitKey(const ReadingScorer& score, std::vector<Letter> prefix) {
    const double fit = score(ReadingOf(AlphabetAfter(prefix)));
    const double worth = fit - kKeyLetterCost * static_cast<double>(prefix.size());
    return {std::move(prefix), fit, worth};
}

// Every key word one edit away: a letter replaced, two swapped, one
// dropped or one put in.
std::vector<std::vector<Letter>> Neighbours(const std::vector<Letter>& prefix) {
    std::array<bool, kAlphabet> used{};
    for (const Letter letter : prefix) used[letter] = true;
    std::vector<std::vector<Letter>> neighbours;
    const std::size_t length = prefix.size();
    for (std::size_t i = 0; i <= length; ++i) {
        for (std::size_t x = 0; x < kAlphabet; ++x) {
            if (used[x]) continue;
            const auto letter = static_cast<Letter>(x);
            std::vector<Letter> inserted = prefix;
            inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(i), letter);
            neighbours.push_back(std::move(inserted));
            if (i < length) {
                std::vector<Letter> replaced = prefix;
                replaced[i] = letter;
                neighbours.push_back(std::move(replaced));
            }
        }
        if (i == length) break;
        std::vector<Letter> dropped = prefix;
        dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(i));
        neighbours.push_back(std::move(dropped));
        for (std::size_t j = i + 1; j < length; ++j) {
            std::vector<Letter> swapped = prefix;
            std::swap(swapped[i], swapped[j]);
            neighbours.push_back(std::move(swapped));
        }
    }
    return neighbours;
}

// Single edits of a key word while they make it worth more.
KeyFit ImproveKey(const ReadingScorer& score, KeyFit key) {
    for (bool improved = true; improved;) {
        improved = false;
        for (std::vector<Letter>& prefix : Neighbours(key.prefix)) {
            KeyFit fit = FitKey(score, std::move(prefix));
            if (fit.worth > key.worth + kSameScore) {
                key = std::move(fit);
                improved = true;
                break;
            }
        }
    }
    return key;
}

// From the best free alphabet to the best alphabet of a key word: each of
// its beginnings taken as the key and improved by single edits. A letter
// that occurs rarely may sit in the wrong place of the free alphabet, so the
// key that starts worst may end best.
KeyFit BestKeyNear(const ReadingScorer& score, const Alphabet& free) {
    KeyFit best;
    for (std::size_t length = 0; length <= kAlphabet; ++length) {
        KeyFit fit =
            ImproveKey(score, FitKey(score, {free.begin(), free.begin() + static_cast<std::ptrdiff_t>(length)}));
        if (fit.worth > best.worth + kSameScore) best = std::move(fit);
    }
    return best;
}

}  // namespace

Alphabet KeywordAlphabet(std::string_view key) { return AlphabetAfter(letter_model::Letters(key)); }

std::string KeyWordOf(const Alphabet& alphabet) {
    std::size_t ordered = kAlphabet - 1;  // where the run in order to the end starts
    while (ordered > 0 && alphabet[ordered - 1] < alphabet[ordered]) --ordered;
    if (ordered == 0) return "A";
    std::string key;
    for (std::size_t i = 0; i < ordered; ++i) key.push_back(letter_model::Capital(alphabet[i]));
    return key;
}

std::optional<KeyCrack> CrackKeywordAlphabet(std::string_view cipherText, const SearchControl& control) {
    const std::vector<Letter> cipher = letter_model::Letters(cipherText, kLettersRead);
    if (cipher.empty()) return std::nullopt;
    const ReadingScorer score(cipher);
    std::array<bool, kAlphabet> occurs{};
    for (const Letter letter : cipher) occurs[letter] = true;

    std::mt19937 random(kSeed);
    Reading best = FrequencyReading(cipher);
    double bestScore = Climb(score, occurs, best);
    int withoutGain = 0;
    for (int climb = 1; climb < kMostClimbs && withoutGain < kClimbsWithoutGain; ++climb) {
        if (control.Cancelled()) return std::nullopt;
        Reading reading = climb % kFreshStartEvery == 0 ? RandomReading(random) : Shaken(best, occurs, random);
        const double reached = Climb(score, occurs, reading);
        ++withoutGain;
        if (reached > bestScore + kSameScore) {
            best = reading;
            bestScore = reached;
            withoutGain = 0;
        }
        control.Report(0.9 * static_cast<double>(climb) / kMostClimbs);
    }
    if (control.Cancelled()) return std::nullopt;
    const KeyFit key = BestKeyNear(score, AlphabetOf(best));
    control.Report(1.0);
    return KeyCrack{KeyWordOf(AlphabetAfter(key.prefix)), key.score, cipher.size()};
}

}  // namespace sifry
