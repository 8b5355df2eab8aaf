/*
 * Scores how Czech a text reads by two independent routes. One adds up four-letter scores from a
 * packed table, the other looks for frequent Czech words among the folded letters. Both pass each
 * byte through one lookup table that yields 0 to 25 or a skip mark, so blanks and digits never
 * break a word or a context. The tables and the word set are built on first use and only read
 * afterwards.
 */
#include "solver/czech_score.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "ciphers/text.h"
#include "solver/czech_model.h"

namespace sifry {
namespace {

using czech_model::kAlphabet;

// Lies outside 0..25, so it cannot be confused with a letter.
constexpr std::uint8_t kNotALetter = 0xFF;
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
    // Adding log 26 is the same as subtracting log(1/26): a level equal to the uniform chance,
    // about -3.26, becomes 0, and likelier letters come out positive.
    for (std::size_t q = 0; q < scores.size(); ++q) scores[q] = czech_model::kLevels[q] + uniform;
    return scores;
}

// Letters a word cover looks at, so that a long text costs no more than this.
constexpr std::size_t kWordWindow = 4000;
constexpr std::size_t kShortestWord = 3;

struct WordList {
    // These views point into the text of kWords and own nothing, so that text must outlive the
    // set.
    std::unordered_set<std::string_view> words;
    std::size_t longest = 0;
};

const WordList& Words() {
    static const WordList list = [] {
        WordList l;
        std::string_view rest = czech_model::kWords;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view word = rest.substr(0, end);
            l.words.insert(word);
            l.longest = std::max(l.longest, word.size());
            // A last word without a newline gives npos: substr has then taken all that is left,
            // and dropping it all ends the loop.
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        return l;
    }();
    return list;
}

const std::array<std::uint8_t, 256>& LetterIndex() {
    static const std::array<std::uint8_t, 256> index = MakeLetterIndex();
    return index;
}

}  // namespace

std::size_t CzechWordLetters(std::string_view text) {
    const auto& letterIndex = LetterIndex();
    std::string letters;
    for (const char c : text) {
        const std::uint8_t letter = letterIndex[static_cast<unsigned char>(c)];
        if (letter == kNotALetter) continue;
        letters.push_back(static_cast<char>('A' + letter));
        if (letters.size() == kWordWindow) break;
    }
    const WordList& list = Words();
    // covered[i]: the most letters of the first i that words take in.
    std::vector<std::size_t> covered(letters.size() + 1, 0);
    const std::string_view view = letters;
    for (std::size_t i = 1; i <= letters.size(); ++i) {
        // Letter i may stay uncovered. Otherwise a word ending at i adds its length to the best
        // cover before it: in XDEN, if DEN is listed, covered[4] = covered[1] + 3 = 3.
        covered[i] = covered[i - 1];
        for (std::size_t length = kShortestWord; length <= list.longest && length <= i; ++length) {
            if (list.words.count(view.substr(i - length, length)) != 0) {
                covered[i] = std::max(covered[i], covered[i - length] + length);
            }
        }
    }
    return covered.back();
}

std::size_t CzechWordEdges(std::string_view text) {
    const auto& letterIndex = LetterIndex();
    const WordList& list = Words();
    // The first and the last few letters, enough for the longest word.
    std::string head;
    std::string tail;
    for (std::size_t i = 0; i < text.size() && head.size() < list.longest; ++i) {
        const std::uint8_t letter = letterIndex[static_cast<unsigned char>(text[i])];
        if (letter != kNotALetter) head.push_back(static_cast<char>('A' + letter));
    }
    for (std::size_t i = text.size(); i > 0 && tail.size() < list.longest; --i) {
        const std::uint8_t letter = letterIndex[static_cast<unsigned char>(text[i - 1])];
        // The scan runs backwards, so putting each letter in front keeps the tail in reading
        // order.
        if (letter != kNotALetter) tail.insert(tail.begin(), static_cast<char>('A' + letter));
    }
    auto wordAt = [&list](std::string_view letters, bool atStart) {
        for (std::size_t length = kShortestWord; length <= letters.size(); ++length) {
            const std::string_view word =
                atStart ? letters.substr(0, length) : letters.substr(letters.size() - length, length);
            if (list.words.count(word) != 0) return true;
        }
        return false;
    };
    // In a short text head and tail can hold the same letters, so a single word may count at both
    // ends.
    return (wordAt(head, true) ? 1u : 0u) + (wordAt(tail, false) ? 1u : 0u);
}

double CzechScore(std::string_view text) { return ScoreLetters(text).score; }

LetterScore ScoreLetters(std::string_view text) {
    const auto& letterIndex = LetterIndex();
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
            // Two levels share a byte, the even entry in the low four bits: entry 5 is the high
            // half of byte 2.
            const unsigned packed = czech_model::kPackedLevels[entry / 2];
            score += levelScores[(entry % 2 == 0 ? packed : packed >> 4) & 0x0Fu];
        }
        // The remainder drops the oldest letter: after BAA (676), an A gives 17576 % 17576 = 0,
        // which is AAA.
        context = (context * kAlphabet + letter) % kContexts;
        ++letters;
    }
    // The first three letters earn only the bonus, so a text of three letters scores 1.5.
    return {score + kLetterBonus * static_cast<double>(letters), letters};
}

}  // namespace sifry
