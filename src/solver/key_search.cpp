#include "solver/key_search.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "solver/key_crack.h"
#include "solver/keyword_alphabet_crack.h"
#include "solver/letter_model.h"
#include "solver/vigenere_crack.h"

namespace sifry {
namespace {

using letter_model::kAlphabet;
using letter_model::Letter;

// The gates read this many letters at most.
constexpr std::size_t kLettersLooked = 2000;
// A cipher of letters keeps them the bulk of what is not blank: a text of
// numbers or marks with a few letters among them is no such cipher.
constexpr double kLettersShareAtLeast = 0.5;
// How often two letters of a text are alike (the index of coincidence):
// about 0.058 for Czech (folded) and for any text whose letters are Czech
// letters moved or replaced one for one, 0.038 for letters in no order,
// between for letters shifted by several key letters in turn. At this much
// or more a text, or each column of a period, is alike as Czech.
constexpr double kCzechAlike = 0.047;
// A text this alike as a whole, its letters where Czech has them, is Czech
// or a transposition of it; a key with a letter A or two among others
// leaves a Vigenère text below.
constexpr double kPlainlyCzechAlike = 0.052;
// A period is looked at when each of its columns holds this many letters.
constexpr std::size_t kColumnLetters = 8;
constexpr std::size_t kLongestPeriod = 24;
// How much better per letter the Czech letter frequencies fit the text's
// when its letters are paired with them by rank than each as itself: under
// 0.1 for Czech and its transpositions, 0.25 and more for a keyword
// alphabet or a key of several letters, which move the frequent letters.
constexpr double kMovedLettersMisfit = 0.15;

struct Look {
    std::vector<Letter> letters;
    std::size_t nonBlank = 0;  // bytes up to the last letter read
};

Look LookAt(std::string_view text) {
    Look look;
    for (const char c : text) {
        if (look.letters.size() >= kLettersLooked) break;
        const auto byte = static_cast<unsigned char>(c);
        if (!IsBlank(byte)) ++look.nonBlank;
        const unsigned char folded = FoldCzechChar(byte);
        if (IsAsciiUpper(folded)) look.letters.push_back(static_cast<Letter>(folded - 'A'));
    }
    return look;
}

// How many letters the text tells: a text that repeats itself (a line
// copied over and over) tells no more than one round of it, which a key of
// a few letters could make read any way. The shortest period of the
// letters, by the longest end that is also a beginning.
std::size_t LettersTold(std::span<const Letter> letters) {
    if (letters.empty()) return 0;
    std::vector<std::size_t> border(letters.size(), 0);
    for (std::size_t i = 1; i < letters.size(); ++i) {
        std::size_t k = border[i - 1];
        while (k > 0 && letters[i] != letters[k]) k = border[k - 1];
        border[i] = letters[i] == letters[k] ? k + 1 : 0;
    }
    return letters.size() - border.back();
}

// Enough letters for a search's answer to count (see ReadsAsCzech), and the
// text mostly letters.
bool LettersEnough(const Look& look) {
    return LettersTold(look.letters) >= kFewestCrackedLetters &&
           static_cast<double>(look.letters.size()) >= kLettersShareAtLeast * static_cast<double>(look.nonBlank);
}

std::array<std::size_t, kAlphabet> Counts(std::span<const Letter> letters, std::size_t period, std::size_t column) {
    std::array<std::size_t, kAlphabet> counts{};
    for (std::size_t i = column; i < letters.size(); i += period) ++counts[letters[i]];
    return counts;
}

// The share of pairs of letters in a column of the period that are alike,
// averaged over its columns.
double Alike(std::span<const Letter> letters, std::size_t period) {
    double sum = 0;
    for (std::size_t column = 0; column < period; ++column) {
        const auto counts = Counts(letters, period, column);
        double pairs = 0;
        double n = 0;
        for (const std::size_t count : counts) {
            pairs += static_cast<double>(count) * static_cast<double>(count > 0 ? count - 1 : 0);
            n += static_cast<double>(count);
        }
        sum += n > 1 ? pairs / (n * (n - 1)) : 0;
    }
    return sum / static_cast<double>(period);
}

// Whether the letters are Czech letters as they stand, only perhaps in
// another order: Czech itself, or a transposition of it.
bool LettersStayed(const Look& look) {
    const auto& czech = letter_model::LetterLogFrequencies();
    const auto counts = Counts(look.letters, 1, 0);
    double asTheyStand = 0;
    for (std::size_t letter = 0; letter < kAlphabet; ++letter) {
        asTheyStand += static_cast<double>(counts[letter]) * czech[letter];
    }
    std::array<double, kAlphabet> byCount{};
    std::array<double, kAlphabet> byCzech{};
    std::copy(counts.begin(), counts.end(), byCount.begin());
    std::copy(czech.begin(), czech.end(), byCzech.begin());
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    std::sort(byCzech.begin(), byCzech.end(), std::greater<>());
    double byRank = 0;
    for (std::size_t rank = 0; rank < kAlphabet; ++rank) byRank += byCount[rank] * byCzech[rank];
    return byRank - asTheyStand < kMovedLettersMisfit * static_cast<double>(look.letters.size());
}

// A text of letters shifted by the letters of a key in turn: the columns of
// some period alike as Czech, and the text no plain Czech (a key whose
// letters shift by nothing, as the A of MAPA, leaves some letters where
// they were).
bool MayBePeriodicShift(const Look& look) {
    if (!LettersEnough(look)) return false;
    if (Alike(look.letters, 1) >= kPlainlyCzechAlike && LettersStayed(look)) return false;
    const std::size_t longest = std::min(kLongestPeriod, look.letters.size() / kColumnLetters);
    for (std::size_t period = 2; period <= longest; ++period) {
        if (Alike(look.letters, period) >= kCzechAlike) return true;
    }
    return false;
}

// A text of letters each replaced by one other: as alike as Czech, but its
// letters moved.
bool MayBeSubstitution(const Look& look) {
    return LettersEnough(look) && Alike(look.letters, 1) >= kCzechAlike && !LettersStayed(look);
}

std::vector<Text> KeysOf(const std::optional<KeyCrack>& crack, std::size_t limit) {
    if (!crack || limit == 0 || !ReadsAsCzech(*crack)) return {};
    return {crack->key};
}

std::vector<Text> SearchPeriodicShift(const CipherCommand&, std::string_view cipherText, std::size_t limit,
                                      const SearchControl& control) {
    if (!KeySearchMayFind(KeySearch::PeriodicShift, cipherText)) return {};
    return KeysOf(CrackVigenere(cipherText, control), limit);
}

std::vector<Text> SearchSubstitutionAlphabet(const CipherCommand&, std::string_view cipherText, std::size_t limit,
                                             const SearchControl& control) {
    if (!KeySearchMayFind(KeySearch::SubstitutionAlphabet, cipherText)) return {};
    return KeysOf(CrackKeywordAlphabet(cipherText, control), limit);
}

}  // namespace

KeySearchFn FindKeySearch(KeySearch kind) {
    switch (kind) {
        case KeySearch::None:
            return nullptr;
        case KeySearch::PeriodicShift:
            return &SearchPeriodicShift;
        case KeySearch::SubstitutionAlphabet:
            return &SearchSubstitutionAlphabet;
    }
    return nullptr;
}

bool KeySearchMayFind(KeySearch kind, std::string_view cipherText) {
    switch (kind) {
        case KeySearch::None:
            return false;
        case KeySearch::PeriodicShift:
            return MayBePeriodicShift(LookAt(cipherText));
        case KeySearch::SubstitutionAlphabet:
            return MayBeSubstitution(LookAt(cipherText));
    }
    return false;
}

}  // namespace sifry
