#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <unordered_set>

#include "ciphers/commands.h"
#include "solver/czech_score.h"
#include "solver/key_crack.h"
#include "solver/key_search.h"

namespace sifry {
namespace {

// A chain must read better than a single decoder by this much when one of
// its steps tried many counts that only move letters (an interleave's, a
// rail fence's): of many orders of the same letters, one reads a little
// better by chance (a right reading with a few letters moved).
constexpr double kChainPenalty = 10.0;
// Any other chain has few others like it to win by chance, and pays this
// much: two steps in their order (reverse, then the rows of a grid; a
// shift, then the rows) must beat one that gives the rows in another order.
constexpr double kFewOrdersChainPenalty = 5.0;
// Any decoding must read better than the text as it stands by this much: a
// decoder that moves only a few letters of a plain text (an interleave with
// nearly as many intervals as letters) can make it read a little better.
constexpr double kStepPenalty = 3.0;
// What each of the first few wide gaps between letters costs: see WideGaps.
constexpr double kWideGap = 2.0;
constexpr std::size_t kWideGapsCounted = 3;
// What a letter taken in by a frequent word adds to the score.
constexpr double kWordWeight = 1.0;
// A text that ends like a sentence, or starts with a comma or a full stop,
// gains or loses this much: the letter model cannot tell a text from the
// same text rotated (which two steps in the wrong order can give), but its
// punctuation can.
constexpr double kSentenceEdge = 3.0;
// A frequent word at either end of a reading adds this much: a text rotated
// out of its order (which two steps in the wrong order can give) starts and
// ends inside words.
constexpr double kWordEdge = 2.0;
// The best this many by letter score are scored by their words as well.
constexpr std::size_t kWordScored = 32;
// Texts longer than this are tried with single decoders only.
constexpr std::size_t kLongestChained = 20000;
// Readings up to this size are kept whole while the ranking runs; of longer
// ones only the beginning, so that the ranking never holds many big texts.
constexpr std::size_t kKeptWhole = 64 * 1024;
// Of a longer reading only its beginning is scored: that ranks it as well
// as the whole, and a step of the search on a big text stays short enough to
// answer a cancel at once.
constexpr std::size_t kScoredBytes = 256 * 1024;
// How many keys a key search hands over for each keyed decoder.
constexpr std::size_t kKeysTried = 3;
// A reading of this many letters or more that reads at least this well per
// letter (Czech prose: about 0.8, a rare text as a pangram 0.5; a key
// search's find counts from 0.35) leaves the key searches nothing to find:
// they are not run.
constexpr std::size_t kReadAlreadyLetters = kFewestCrackedLetters;
constexpr double kReadAlreadyPerLetter = 0.4;
// The share of the progress the key searches take where they may run: they
// take far longer than every other step together.
constexpr double kKeySearchShare = 0.8;

// Fewer letters than this cannot make a sure answer.
constexpr std::size_t kFewestSure = 12;
// A text with fewer letters than this (its own or its best reading's) is
// too short to call unreadable: it is answered, with the warning. Short
// Czech with a name or a rare word reads no better than random letters.
constexpr std::size_t kFewestRefused = 20;
// A reading reads as Czech with this much evidence in all: its `reads`
// times its letters after the first three. A few letters that read well by
// chance (a padding's every sixth letter) do not make it.
constexpr double kReadableEvidence = 8.0;
// Nor do many letters that each read hardly better than random ones.
constexpr double kReadableAtLeast = 0.4;
// Unless the reading leads every other by this much: a rare text (a
// pangram) reads poorly, but far better than anything else.
constexpr double kClearLead = 15.0;
// A reading that leads so reads better than random letters; and one picked
// from many (a chain, one of many orders of the letters) at least half as
// well as one that reads as Czech on its own: of random letters, one of
// their many orders, or the few a padding's decoder keeps, can lead by as
// much.
constexpr double kClearLeadReadsAtLeast = kReadableAtLeast / 2;
// The next different reading within this share of the best one's score
// per letter makes the answer unsure.
constexpr double kCloseShare = 0.12;

// What the planner knows about a text from one look, so that decoders that
// cannot apply are not run.
struct Shape {
    std::size_t length = 0;  // bytes, line ends as one
    std::size_t nonBlank = 0;
    std::size_t letters = 0;
    bool morse = false;    // Morse marks and their separators only, some marks
    bool numbers = false;  // letter numbers: a digit and a comma, or digits with separators only
    bool grid = false;     // lines about as many as the longest is long
};

bool IsMorseMark(unsigned char c) {
    // The dots and dashes people write: . • · and - – — _
    return c == '.' || c == '-' || c == '_' || c == 0x95 || c == 0xB7 || c == 0x96 || c == 0x97;
}

bool IsNumberSeparator(unsigned char c) { return c == ',' || c == '-' || c == '/' || c == ';' || c == '.'; }

Shape Look(std::string_view text) {
    Shape shape;
    std::size_t marks = 0;
    std::size_t morseBytes = 0;
    std::size_t digits = 0;
    std::size_t numberBytes = 0;
    bool digitComma = false;
    std::size_t rows = 0;
    std::size_t row = 0;
    std::size_t widest = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == kCr && i + 1 < text.size() && text[i + 1] == '\n') continue;  // one line end
        ++shape.length;
        if (c == kCr || c == kLf) {
            rows += row > 0 ? 1 : 0;
            widest = std::max(widest, row);
            row = 0;
        } else {
            ++row;
        }
        if (!IsBlank(c)) ++shape.nonBlank;
        if (IsAsciiUpper(FoldCzechChar(c))) ++shape.letters;
        if (IsMorseMark(c)) ++marks;
        if (IsMorseMark(c) || c == '/' || c == '|' || IsBlank(c)) ++morseBytes;
        if (IsDigit(c)) ++digits;
        if (IsDigit(c) || IsNumberSeparator(c) || IsBlank(c)) ++numberBytes;
        if (IsDigit(c) && i + 1 < text.size() && text[i + 1] == ',') digitComma = true;
    }
    rows += row > 0 ? 1 : 0;
    widest = std::max(widest, row);
    shape.morse = marks > 0 && morseBytes == shape.length;
    shape.numbers = digitComma || (digits > 0 && numberBytes == shape.length);
    // A square grid has as many rows as its longest row is long; trimmed
    // blanks and a blank last row make a little difference either way.
    shape.grid = rows >= 2 && widest <= rows + 2 && rows <= widest + 2;
    return shape;
}

bool Reads(SolverReads reads, const Shape& shape) {
    if (shape.nonBlank == 0) return false;
    switch (reads) {
        case SolverReads::AnyText:
            return true;
        case SolverReads::Letters:
            return shape.letters > 0;
        case SolverReads::Morse:
            return shape.morse;
        case SolverReads::Numbers:
            return shape.numbers;
        case SolverReads::Grid:
            return shape.grid;
    }
    return false;
}

struct PlannedStep {
    DecodeStep step;
    const CipherCommand* command;
};

// The decoders worth running on a text, each with every count that fits, in
// the order of the rows (their results are preferred in that order when two
// give the same text). Keyed decoders are not among them: their keys come
// from a search.
std::vector<PlannedStep> PlanSteps(const Shape& shape) {
    std::vector<PlannedStep> steps;
    for (const CipherCommand& command : CipherCommands()) {
        if (!command.solver || command.decode == nullptr) continue;
        const SolverPlan& plan = *command.solver;
        if (plan.keySearch != KeySearch::None || !Reads(plan.reads, shape)) continue;
        if (plan.mostCount == 0) {
            steps.push_back({DecodeStep{command.cliName, std::nullopt}, &command});
            continue;
        }
        for (int count = plan.fewestCount; count <= plan.mostCount; ++count) {
            if (plan.countFits != nullptr && !plan.countFits(count, shape.length)) continue;
            steps.push_back({DecodeStep{command.cliName, count}, &command});
        }
    }
    return steps;
}

// The keyed decoders whose key search may find a key in the text; their
// searches run after every other step.
struct KeyedRow {
    const CipherCommand* command;
    KeySearchFn search;
};

std::vector<KeyedRow> PlanKeySearches(std::string_view text, const Shape& shape) {
    std::vector<KeyedRow> rows;
    for (const CipherCommand& command : CipherCommands()) {
        if (!command.solver || command.decode == nullptr) continue;
        const SolverPlan& plan = *command.solver;
        if (plan.keySearch == KeySearch::None || !Reads(plan.reads, shape)) continue;
        const KeySearchFn search = FindKeySearch(plan.keySearch);
        if (search == nullptr || !KeySearchMayFind(plan.keySearch, text)) continue;
        rows.push_back({&command, search});
    }
    return rows;
}

Outcome<Text> RunStep(const DecodeStep& step, std::string_view text) {
    const CipherCommand* command = FindCommandByCliName(step.cliName);
    if (command == nullptr || command->decode == nullptr) return Failure{"Neznámý dekodér.", std::nullopt};
    CommandParams params;
    params.count = step.count.value_or(0);
    params.key = step.key;
    const DecodeFn decode = command->solver && command->solver->decode ? command->solver->decode : command->decode;
    return decode(text, params);
}

bool IsCheap(const CipherCommand& command) { return command.solver && command.solver->cheap; }

// Two steps of the same decoder add nothing a single one does not do when it
// is its own inverse (two reversals are none) or two make one (two shifts
// are one shift).
bool Redundant(const PlannedStep& first, const PlannedStep& second) {
    if (first.command != second.command || !first.command->solver) return false;
    return first.command->solver->selfInverse || first.command->solver->repeatIsOneStep;
}

// Code-page-1250 small letters: a-z and the small Czech ones (š ť ž below
// 0xA0, the rest from 0xE0).
bool IsSmallLetter(unsigned char c) {
    return IsAsciiLower(c) || (IsCzechLetter(c) && (c >= 0xE0 || (c >= 0x9A && c <= 0x9E)));
}

bool IsCapitalLetter(unsigned char c) { return IsAsciiUpper(c) || (IsCzechLetter(c) && !IsSmallLetter(c)); }

// A text in both cases starts its sentences with capitals and has few
// capitals elsewhere. The same words in another order (a text reversed,
// read back word by word; its rows in another order) read alike letter by
// letter, but show it: the text starts with a small letter, a sentence goes
// on with one after a full stop, or the capital that started the text now
// stands inside a sentence. How many signs the text shows: one for a small
// start, one for small letters after full stops, and one for each capital
// inside a sentence (names have theirs in every order alike).
int SignsOfWordsOutOfOrder(std::string_view text) {
    const auto capital = [](char c) { return IsCapitalLetter(static_cast<unsigned char>(c)); };
    const auto small = [](char c) { return IsSmallLetter(static_cast<unsigned char>(c)); };
    if (std::none_of(text.begin(), text.end(), capital) || std::none_of(text.begin(), text.end(), small)) return 0;
    const auto firstLetter = std::find_if(text.begin(), text.end(), [&](char c) { return capital(c) || small(c); });
    int signs = small(*firstLetter) ? 1 : 0;
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (std::string_view(".!?").find(text[i]) != std::string_view::npos && text[i + 1] == ' ' &&
            small(text[i + 2])) {
            ++signs;
            break;
        }
    }
    // A sentence starts at the text's start, after .!? and after a line end.
    bool sentenceStart = true;
    char before = ' ';
    for (const char c : text) {
        if (capital(c) || small(c)) {
            if (capital(c) && !sentenceStart && !capital(before)) ++signs;
            sentenceStart = false;
        } else if (std::string_view(".!?\r\n").find(c) != std::string_view::npos) {
            sentenceStart = true;
        }
        before = c;
    }
    return signs;
}

double SentenceEdges(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \r\n");
    if (first == std::string_view::npos) return 0;
    const std::size_t last = text.find_last_not_of(" \r\n");
    double score = 0;
    if (std::string_view(".!?").find(text[last]) != std::string_view::npos) score += kSentenceEdge;
    if (std::string_view(".,;:!?").find(text[first]) != std::string_view::npos) score -= kSentenceEdge;
    score -= kSentenceEdge * SignsOfWordsOutOfOrder(text.substr(0, kScoredBytes));
    return score;
}

// The folded letters of a text as one number: two readings with the same
// letters read the same to a person, whatever their blanks and case.
std::uint64_t LetterHash(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : text) {
        const unsigned char folded = FoldCzechChar(static_cast<unsigned char>(c));
        if (!IsAsciiUpper(folded)) continue;
        hash = (hash ^ folded) * 1099511628211ULL;
    }
    return hash;
}

// How many times two blanks or more stand between two letters: a grid read
// the wrong way leaves its blanks inside the words, and two steps can give
// the right letters with them.
std::size_t WideGaps(std::string_view text) {
    std::size_t gaps = 0;
    std::size_t blanks = 0;
    bool afterLetter = false;  // the last byte that is not a blank is a letter
    for (const char c : text) {
        if (c == ' ') {
            ++blanks;
            continue;
        }
        const bool letter = IsAsciiUpper(FoldCzechChar(static_cast<unsigned char>(c)));
        if (letter && afterLetter && blanks >= 2) ++gaps;
        afterLetter = letter;
        blanks = 0;
    }
    return gaps;
}

// A candidate while the ranking runs, with what the verdict needs.
struct Reading {
    Candidate candidate;
    std::size_t letters = 0;
    double letterGain = 0;  // the letter model's score without its per-letter bonus
    std::size_t wordLetters = 0;
    std::uint64_t letterHash = 0;
    std::size_t textHash = 0;
    // Of two equal readings the one with fewer wide gaps is shown, then the
    // shorter: the other holds more layout (blank lines a grid left).
    std::size_t wideGaps = 0;
    std::size_t bytes = 0;
    bool ofManyOrders = false;  // a chain, or one of many orders of the letters
};

// How Czech a reading reads per letter: see kReadable.
double ReadsPerLetter(const Reading& reading) {
    if (reading.letters == 0) return -1;
    const double words =
        static_cast<double>(reading.wordLetters) / static_cast<double>(std::min(reading.letters, kCandidateHead));
    return reading.letterGain / static_cast<double>(reading.letters) + words;
}

// How many of each letter a text holds (folded): a step that keeps them,
// or some of them, only moves or drops letters.
using LetterCounts = std::array<std::uint32_t, 26>;

LetterCounts CountLetters(std::string_view text) {
    LetterCounts counts{};
    for (const char c : text) {
        const unsigned char folded = FoldCzechChar(static_cast<unsigned char>(c));
        if (IsAsciiUpper(folded)) ++counts[static_cast<std::size_t>(folded - 'A')];
    }
    return counts;
}

// What a step did to the letters, as far as the chain's penalty goes.
enum class StepKind {
    Reorders,     // moved them, one way only
    ManyOrders,   // moved or dropped them, one way of many counts
    Substitutes,  // put other letters in their place
};

StepKind KindOfStep(const DecodeStep& step, const LetterCounts& before, const LetterCounts& after) {
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i] > before[i]) return StepKind::Substitutes;
    }
    return step.count ? StepKind::ManyOrders : StepKind::Reorders;
}

// See kChainPenalty and kFewOrdersChainPenalty. Two substitutions in a row
// are another substitution of many, as chance-prone as many orders.
double ChainPenalty(StepKind first, StepKind second) {
    const bool manyOrders = first == StepKind::ManyOrders || second == StepKind::ManyOrders;
    const bool twoSubstitutions = first == StepKind::Substitutes && second == StepKind::Substitutes;
    return manyOrders || twoSubstitutions ? kChainPenalty : kFewOrdersChainPenalty;
}

// Keeps the best candidates seen, each text once: first by letter score,
// then the best of those by their words as well.
class Ranking {
public:
    explicit Ranking(std::size_t limit)
        : limit_(std::max<std::size_t>(limit, 1)), keep_(std::max(limit_, kWordScored)) {}

    // A chain is offered with what its steps after the first cost; a single
    // step with whether it picked one of many orders of the letters.
    void Offer(Recipe recipe, Text text, double chainPenalty = 0, bool ofManyOrders = false) {
        const std::size_t textHash = std::hash<std::string_view>{}(text);
        if (!seen_.insert(textHash).second) {
            PreferFewer(textHash, std::move(recipe));
            return;
        }
        const std::string_view scored = std::string_view(text).substr(0, kScoredBytes);
        const LetterScore letters = ScoreLetters(scored);
        const double stepPenalty = recipe.empty() ? 0 : kStepPenalty + chainPenalty;
        const std::size_t wideGaps = WideGaps(scored);
        const double score = letters.score - stepPenalty + SentenceEdges(text) -
                             kWideGap * static_cast<double>(std::min(wideGaps, kWideGapsCounted));
        const double letterGain = letters.score - 0.5 * static_cast<double>(letters.letters);
        if (letters.letters >= kReadAlreadyLetters &&
            letterGain >= kReadAlreadyPerLetter * static_cast<double>(letters.letters)) {
            readAlready_ = true;
        }
        if (kept_.size() >= 2 * keep_) Trim(keep_);
        if (kept_.size() >= keep_ && score <= floor_) return;
        Reading reading;
        reading.letters = letters.letters;
        reading.letterGain = letterGain;
        reading.letterHash = LetterHash(scored);
        reading.textHash = textHash;
        reading.wideGaps = wideGaps;
        reading.bytes = text.size();
        reading.ofManyOrders = ofManyOrders || recipe.size() > 1;
        reading.candidate.score = score;
        reading.candidate.recipe = std::move(recipe);
        if (text.size() > kKeptWhole) {
            text.resize(kCandidateHead);
            text.shrink_to_fit();
            reading.candidate.whole = false;
        }
        reading.candidate.text = std::move(text);
        kept_.push_back(std::move(reading));
    }

    // Whether a long reading offered so far reads well: see kReadAlreadyPerLetter.
    bool ReadAlready() const { return readAlready_; }

    std::vector<Reading> Take() {
        Trim(keep_);
        for (Reading& reading : kept_) {
            reading.wordLetters = CzechWordLetters(reading.candidate.text);
            reading.candidate.score += kWordWeight * static_cast<double>(reading.wordLetters) +
                                       kWordEdge * static_cast<double>(CzechWordEdges(reading.candidate.text));
            reading.candidate.reads = ReadsPerLetter(reading);
        }
        Trim(keep_);
        return std::move(kept_);
    }

private:
    // Of two single decoders that give the same text, the one with the
    // smaller count is the simpler recipe: a rail fence of 2 rails reads as
    // an interleave of half as many intervals as the text has characters.
    void PreferFewer(std::size_t textHash, Recipe recipe) {
        if (recipe.size() != 1 || !recipe.front().count) return;
        for (Reading& reading : kept_) {
            if (reading.textHash != textHash) continue;
            Recipe& kept = reading.candidate.recipe;
            if (kept.size() == 1 && kept.front().count && kept.front().cliName != recipe.front().cliName &&
                *recipe.front().count < *kept.front().count) {
                kept = std::move(recipe);
            }
            return;
        }
    }

    // Best first; of equal scores the one with fewer wide gaps, then the shorter, then the one found first.
    void Trim(std::size_t count) {
        std::stable_sort(kept_.begin(), kept_.end(), [](const Reading& a, const Reading& b) {
            if (a.candidate.score != b.candidate.score) return a.candidate.score > b.candidate.score;
            if (a.wideGaps != b.wideGaps) return a.wideGaps < b.wideGaps;
            return a.bytes < b.bytes;
        });
        if (kept_.size() > count) kept_.resize(count);
        if (kept_.size() >= count) floor_ = kept_.back().candidate.score;
    }

    std::size_t limit_;
    std::size_t keep_;
    std::unordered_set<std::size_t> seen_;
    std::vector<Reading> kept_;
    double floor_ = -1e300;
    bool readAlready_ = false;
};

// What the ranking says: a decoding, the text as it stands, or nothing; and
// whether the answer stands on little.
bool ReadsAsCzech(const Reading& reading) {
    const double reads = reading.candidate.reads;
    return reads >= kReadableAtLeast &&
           reads * static_cast<double>(std::max<std::size_t>(reading.letters, 3) - 3) >= kReadableEvidence;
}

void Judge(const std::vector<Reading>& readings, std::size_t cipherLetters, SolveResult& result) {
    if (readings.empty()) return;
    const Reading& best = readings.front();
    // The runner-up: the next reading with other letters (the same letters
    // with other blanks or case read the same).
    const auto next = std::find_if(readings.begin() + 1, readings.end(),
                                   [&](const Reading& r) { return r.letterHash != best.letterHash; });
    const double lead = next == readings.end() ? kClearLead : best.candidate.score - next->candidate.score;
    const bool shortText = std::max(cipherLetters, best.letters) < kFewestRefused;
    const bool clearLead =
        lead >= kClearLead && best.candidate.reads >= (best.ofManyOrders ? kClearLeadReadsAtLeast : 0.0);
    const bool readable = ReadsAsCzech(best) || clearLead;
    if (!shortText && !readable) {
        result.verdict = Verdict::NothingReadable;
        return;
    }
    result.verdict = best.candidate.recipe.empty() ? Verdict::AlreadyCzech : Verdict::Decoded;
    const double perLetter = lead / static_cast<double>(std::max<std::size_t>(best.letters, 1));
    result.unsure = !readable || best.letters < kFewestSure || perLetter < kCloseShare * best.candidate.reads;
}

}  // namespace

SolveResult Solve(std::string_view cipherText, const SolveOptions& options) {
    SolveResult result;
    const SearchControl& control = options.control;
    Ranking ranking(options.limit);
    const Shape shape = Look(cipherText);
    if (shape.nonBlank == 0) return result;

    ranking.Offer({}, Text(cipherText));
    const std::vector<PlannedStep> firstSteps = PlanSteps(shape);
    const std::vector<KeyedRow> keyed = PlanKeySearches(cipherText, shape);
    const bool chains = options.chains && cipherText.size() <= kLongestChained;
    // The share of the progress each part of the work takes.
    double keyedShare = keyed.empty() ? 0.0 : kKeySearchShare;
    const double singleShare = (1 - keyedShare) * (chains ? 0.5 : 1.0);
    double chainShare = (1 - keyedShare) - singleShare;

    struct Intermediate {
        const PlannedStep* first;
        Text text;
        LetterCounts letters;
    };
    // Of a text short enough for chains, what each step did to its letters is weighed.
    const bool weighSteps = cipherText.size() <= kLongestChained;
    const LetterCounts cipherLetters = weighSteps ? CountLetters(cipherText) : LetterCounts{};
    std::vector<Intermediate> intermediates;
    for (std::size_t i = 0; i < firstSteps.size(); ++i) {
        control.Report(singleShare * static_cast<double>(i) / static_cast<double>(firstSteps.size()));
        result.cancelled = control.Cancelled();
        if (result.cancelled) break;
        const PlannedStep& first = firstSteps[i];
        Outcome<Text> decoded = RunStep(first.step, cipherText);
        // A step on a big text takes a while: the cancel is answered before it is scored too.
        result.cancelled = control.Cancelled();
        if (result.cancelled) break;
        if (!decoded.ok()) continue;
        const LetterCounts letters = weighSteps ? CountLetters(decoded.value()) : LetterCounts{};
        const bool ofManyOrders = weighSteps && KindOfStep(first.step, cipherLetters, letters) == StepKind::ManyOrders;
        if (chains) intermediates.push_back({&first, decoded.value(), letters});
        ranking.Offer({first.step}, std::move(decoded).value(), 0, ofManyOrders);
    }
    // A text a single decoder reads already needs no key search: the chains
    // take its share of the progress, which then does not jump at the end.
    if (ranking.ReadAlready()) {
        chainShare += keyedShare;
        keyedShare = 0;
    }
    for (std::size_t i = 0; i < intermediates.size() && !result.cancelled; ++i) {
        control.Report(singleShare + chainShare * static_cast<double>(i) / static_cast<double>(intermediates.size()));
        result.cancelled = control.Cancelled();
        if (result.cancelled) break;
        const Intermediate& intermediate = intermediates[i];
        const StepKind firstKind = KindOfStep(intermediate.first->step, cipherLetters, intermediate.letters);
        for (const PlannedStep& second : PlanSteps(Look(intermediate.text))) {
            // A chain holds at least one cheap step.
            if (!IsCheap(*intermediate.first->command) && !IsCheap(*second.command)) continue;
            if (Redundant(*intermediate.first, second)) continue;
            Outcome<Text> decoded = RunStep(second.step, intermediate.text);
            if (!decoded.ok()) continue;
            const StepKind secondKind = KindOfStep(second.step, intermediate.letters, CountLetters(decoded.value()));
            ranking.Offer({intermediate.first->step, second.step}, std::move(decoded).value(),
                          ChainPenalty(firstKind, secondKind));
        }
    }
    // The key searches last, and only where nothing reads well yet: a text
    // another decoder reads needs no key.
    for (std::size_t i = 0; i < keyed.size() && !result.cancelled && !ranking.ReadAlready(); ++i) {
        const double base =
            singleShare + chainShare + keyedShare * static_cast<double>(i) / static_cast<double>(keyed.size());
        const double share = keyedShare / static_cast<double>(keyed.size());
        SearchControl search;
        search.cancel = control.cancel;
        search.progress = [&](double done) { control.Report(base + share * std::clamp(done, 0.0, 1.0)); };
        std::vector<Text> keys = keyed[i].search(*keyed[i].command, cipherText, kKeysTried, search);
        result.cancelled = control.Cancelled();
        for (std::size_t k = 0; k < keys.size() && !result.cancelled; ++k) {
            const DecodeStep step{keyed[i].command->cliName, std::nullopt, std::move(keys[k])};
            Outcome<Text> decoded = RunStep(step, cipherText);
            result.cancelled = control.Cancelled();
            if (result.cancelled || !decoded.ok()) continue;
            ranking.Offer({step}, std::move(decoded).value());
        }
    }
    std::vector<Reading> readings = ranking.Take();
    Judge(readings, shape.letters, result);
    readings.resize(std::min(readings.size(), std::max<std::size_t>(options.limit, 1)));
    for (std::size_t i = 0; i < readings.size(); ++i) {
        Candidate& candidate = readings[i].candidate;
        if (!candidate.whole && i < options.wholeTexts && !result.cancelled) {
            Outcome<Text> whole = WholeText(candidate, cipherText);
            if (whole.ok()) {
                candidate.text = std::move(whole).value();
                candidate.whole = true;
            }
        }
        result.candidates.push_back(std::move(candidate));
    }
    control.Report(1);
    return result;
}

std::vector<std::string_view> VerdictSentences(const SolveResult& result) {
    std::vector<std::string_view> sentences;
    if (result.verdict == Verdict::AlreadyCzech) sentences.push_back("Text už se čte česky");
    if (result.verdict == Verdict::NothingReadable) sentences.push_back("Nic čitelného se nenašlo");
    if (result.unsure) sentences.push_back("Text je na jistou odpověď příliš krátký");
    return sentences;
}

Outcome<Text> RunRecipe(const Recipe& recipe, std::string_view text) {
    Text current(text);
    for (const DecodeStep& step : recipe) {
        Outcome<Text> decoded = RunStep(step, current);
        if (!decoded.ok()) return decoded;
        current = std::move(decoded).value();
    }
    return current;
}

Outcome<Text> WholeText(const Candidate& candidate, std::string_view cipherText) {
    if (candidate.whole) return candidate.text;
    return RunRecipe(candidate.recipe, cipherText);
}

std::string RecipeText(const Recipe& recipe) {
    if (recipe.empty()) return "none";
    std::string text;
    for (const DecodeStep& step : recipe) {
        if (!text.empty()) text += " | ";
        text += "decode ";
        text += step.cliName;
        if (step.count) text += " " + std::to_string(*step.count);
        if (!step.key.empty()) text += " --key " + step.key;
    }
    return text;
}

int ScorePercent(const Candidate& candidate, const Candidate& best) {
    if (candidate.score >= best.score) return 100;
    if (best.score <= 0 || candidate.score <= 0) return 0;
    return static_cast<int>(std::lround(std::min(100.0, 100.0 * candidate.score / best.score)));
}

Text Preview(std::string_view text, std::size_t count) {
    Text preview;
    for (std::size_t i = 0; i < text.size() && preview.size() < count; ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        preview.push_back(c == '\r' || c == '\n' ? ' ' : c);
    }
    return preview;
}

Text CandidateLine(const Candidate& candidate) {
    char score[32];
    std::snprintf(score, sizeof score, "%.1f", candidate.score);
    return std::string(score) + "\t" + RecipeText(candidate.recipe) + "\t" + Preview(candidate.text, 60);
}

}  // namespace sifry
