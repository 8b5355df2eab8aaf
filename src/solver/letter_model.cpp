#include "solver/letter_model.h"

#include <algorithm>
#include <cmath>

#include "ciphers/text.h"
#include "solver/czech_model.h"

namespace sifry::letter_model {
namespace {

constexpr std::size_t kTrigrams = kAlphabet * kAlphabet * kAlphabet;
// Rounds of the power iteration that finds how often each three letters
// follow one another; the shares settle long before.
constexpr int kStationaryRounds = 40;

unsigned QuadgramLevel(std::size_t entry) {
    const unsigned packed = czech_model::kPackedLevels[entry / 2];
    return (entry % 2 == 0 ? packed : packed >> 4) & 0x0Fu;
}

std::vector<float> MakeQuadgramScores() {
    const double uniform = std::log(static_cast<double>(kAlphabet));
    std::vector<float> scores(kQuadgrams);
    for (std::size_t entry = 0; entry < kQuadgrams; ++entry) {
        scores[entry] = static_cast<float>(czech_model::kLevels[QuadgramLevel(entry)] + uniform);
    }
    return scores;
}

// The letter shares of the Markov chain the 4-gram model describes: start
// from equal shares of every three letters and let the chain run.
std::array<double, kAlphabet> MakeLetterLogFrequencies() {
    std::vector<double> next(kQuadgrams);  // P(d | a b c), each context's row summing to one
    for (std::size_t context = 0; context < kTrigrams; ++context) {
        double sum = 0;
        for (std::size_t d = 0; d < kAlphabet; ++d) {
            next[context * kAlphabet + d] = std::exp(czech_model::kLevels[QuadgramLevel(context * kAlphabet + d)]);
            sum += next[context * kAlphabet + d];
        }
        for (std::size_t d = 0; d < kAlphabet; ++d) next[context * kAlphabet + d] /= sum;
    }
    std::vector<double> shares(kTrigrams, 1.0 / static_cast<double>(kTrigrams));
    std::vector<double> following(kTrigrams);
    for (int round = 0; round < kStationaryRounds; ++round) {
        std::fill(following.begin(), following.end(), 0.0);
        for (std::size_t context = 0; context < kTrigrams; ++context) {
            const std::size_t tail = context % (kAlphabet * kAlphabet);  // b c of a b c
            for (std::size_t d = 0; d < kAlphabet; ++d) {
                following[tail * kAlphabet + d] += shares[context] * next[context * kAlphabet + d];
            }
        }
        shares.swap(following);
    }
    std::array<double, kAlphabet> frequencies{};
    for (std::size_t context = 0; context < kTrigrams; ++context) frequencies[context % kAlphabet] += shares[context];
    for (double& f : frequencies) f = std::log(std::max(f, 1e-9));
    return frequencies;
}

}  // namespace

std::vector<Letter> Letters(std::string_view text, std::size_t limit) {
    std::vector<Letter> letters;
    for (const char c : text) {
        if (letters.size() >= limit) break;
        const unsigned char folded = FoldCzechChar(static_cast<unsigned char>(c));
        if (IsAsciiUpper(folded)) letters.push_back(static_cast<Letter>(folded - 'A'));
    }
    return letters;
}

const std::vector<float>& QuadgramScores() {
    static const std::vector<float> scores = MakeQuadgramScores();
    return scores;
}

double QuadgramScore(std::span<const Letter> letters) {
    const float* scores = QuadgramScores().data();
    double score = 0;
    std::size_t context = 0;  // the last three letters as a number below 26^3
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::size_t entry = context * kAlphabet + letters[i];
        if (i >= 3) score += scores[entry];
        context = entry % kTrigrams;
    }
    return score;
}

const std::array<double, kAlphabet>& LetterLogFrequencies() {
    static const std::array<double, kAlphabet> frequencies = MakeLetterLogFrequencies();
    return frequencies;
}

}  // namespace sifry::letter_model
