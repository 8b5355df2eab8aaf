#include "solver/solver.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_set>

#include "ciphers/commands.h"
#include "ciphers/decoders.h"
#include "solver/czech_score.h"

namespace sifry {
namespace {

constexpr int kShifts = 25;
constexpr int kMaxPadding = 100;
constexpr int kMaxIntervals = 40;
// Step removal leaves at least this many characters to be worth scoring.
constexpr std::size_t kShortestPadded = 4;
// Readings of merged line ends the interleave may try per count.
constexpr std::size_t kInterleaveReadings = 4;
// A chain must read better than a single decoder by this much: two steps
// can reorder a right reading into one that scores a little higher by
// chance (a text rotated, its rows in another order).
constexpr double kChainPenalty = 10.0;
// What a letter taken in by a frequent word adds to the score.
constexpr double kWordWeight = 1.0;
// A text that ends like a sentence, or starts with a comma or a full stop,
// gains or loses this much: the letter model cannot tell a text from the
// same text rotated (which two steps in the wrong order can give), but its
// punctuation can.
constexpr double kSentenceEdge = 3.0;
// The best this many by letter score are scored by their words as well.
constexpr std::size_t kWordScored = 32;
// Texts longer than this are tried with single decoders only.
constexpr std::size_t kLongestChained = 20000;

enum class StepKind {
    Cheap,  // reversal, swap and shift: a chain may add one to any decoder
    Other,
};

struct PlannedStep {
    DecodeStep step;
    StepKind kind;
};

// What the planner knows about a text: the cost of one look, so that
// decoders that cannot apply are not run.
struct Shape {
    std::size_t length = 0;  // bytes, line ends as one
    std::size_t nonBlank = 0;
    std::size_t letters = 0;
    std::size_t lines = 0;  // line ends
    bool morse = false;     // only marks, "/" and blanks, with some marks
    bool numbers = false;   // a digit followed by a comma somewhere
};

Shape Look(std::string_view text) {
    Shape shape;
    std::size_t marks = 0;
    std::size_t morseBytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == kCr && i + 1 < text.size() && text[i + 1] == '\n') continue;  // one line end
        ++shape.length;
        if (c == kCr || c == kLf) ++shape.lines;
        if (!IsBlank(c)) ++shape.nonBlank;
        if (IsAsciiUpper(FoldCzechChar(c))) ++shape.letters;
        if (c == '.' || c == '-') ++marks;
        if (c == '.' || c == '-' || c == '/' || IsBlank(c)) ++morseBytes;
        if (IsDigit(c) && i + 1 < text.size() && text[i + 1] == ',') shape.numbers = true;
    }
    shape.morse = marks > 0 && morseBytes == shape.length;
    return shape;
}

// The decoders worth running on a text, in the order their results are
// preferred when two give the same text.
std::vector<PlannedStep> PlanSteps(const Shape& shape) {
    std::vector<PlannedStep> steps;
    auto add = [&](std::string_view name, std::optional<int> count, StepKind kind) {
        steps.push_back({DecodeStep{name, count}, kind});
    };
    if (shape.morse) add("morse", std::nullopt, StepKind::Other);
    if (shape.nonBlank == 0) return steps;
    add("reverse", std::nullopt, StepKind::Cheap);
    if (shape.letters > 0) {
        for (int k = 1; k <= kShifts; ++k) add("shift", k, StepKind::Cheap);
    }
    if (shape.nonBlank >= 2) add("swap", std::nullopt, StepKind::Cheap);
    if (shape.numbers) add("numbers", std::nullopt, StepKind::Other);
    if (shape.letters >= 2) add("neighbours", std::nullopt, StepKind::Other);
    if (shape.lines >= 1) {
        for (std::string_view grid : {"columns", "columns-alt", "rows-lr", "rows-rl", "spiral"}) {
            add(grid, std::nullopt, StepKind::Other);
        }
    }
    // With nearly as many intervals as characters the interleave hardly
    // moves anything: at least a third of the text must move.
    const std::size_t mostIntervals = shape.length - (shape.length + 2) / 3;
    for (int n = 2; n <= kMaxIntervals && static_cast<std::size_t>(n) <= mostIntervals; ++n) {
        add("interleave", n, StepKind::Other);
    }
    for (int n = 1; n <= kMaxPadding && shape.length / static_cast<std::size_t>(n + 1) >= kShortestPadded; ++n) {
        add("pad", n, StepKind::Other);
    }
    return steps;
}

Outcome<Text> RunStep(const DecodeStep& step, std::string_view text) {
    // The interleave's search among readings of merged line ends is bounded
    // here, so that no candidate holds the solver up.
    if (step.cliName == "interleave") return DecodeInterleaveWithin(text, step.count.value_or(0), kInterleaveReadings);
    const CipherCommand* command = FindCommandByCliName(step.cliName);
    if (command == nullptr || command->decode == nullptr) return Failure{"Neznámý dekodér.", std::nullopt};
    CommandParams params;
    params.count = step.count.value_or(0);
    return command->decode(text, params);
}

// Two steps of the same kind add nothing a single one does not do (two
// shifts are one shift, two reversals or swaps none).
bool Redundant(const DecodeStep& first, const DecodeStep& second) {
    return first.cliName == second.cliName &&
           (first.cliName == "shift" || first.cliName == "reverse" || first.cliName == "swap");
}

double SentenceEdges(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \r\n");
    if (first == std::string_view::npos) return 0;
    const std::size_t last = text.find_last_not_of(" \r\n");
    double score = 0;
    if (std::string_view(".!?").find(text[last]) != std::string_view::npos) score += kSentenceEdge;
    if (std::string_view(".,;:!?").find(text[first]) != std::string_view::npos) score -= kSentenceEdge;
    return score;
}

// Keeps the best candidates seen, each text once: first by letter score,
// then the best of those by their words as well.
class Ranking {
public:
    explicit Ranking(std::size_t limit)
        : limit_(std::max<std::size_t>(limit, 1)), keep_(std::max(limit_, kWordScored)) {}

    void Offer(Recipe recipe, Text text) {
        if (!seen_.insert(std::hash<std::string_view>{}(text)).second) return;
        const double score = CzechScore(text) - kChainPenalty * static_cast<double>(recipe.size() - 1);
        if (kept_.size() >= 2 * keep_) Trim(keep_);
        if (kept_.size() >= keep_ && score <= floor_) return;
        kept_.push_back({score, std::move(recipe), std::move(text)});
    }

    std::vector<Candidate> Take() {
        Trim(keep_);
        for (Candidate& candidate : kept_) {
            candidate.score +=
                kWordWeight * static_cast<double>(CzechWordLetters(candidate.text)) + SentenceEdges(candidate.text);
        }
        Trim(limit_);
        return std::move(kept_);
    }

private:
    // Best first; equal scores keep the order they were found in.
    void Trim(std::size_t count) {
        std::stable_sort(kept_.begin(), kept_.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        if (kept_.size() > count) kept_.resize(count);
        if (kept_.size() >= count) floor_ = kept_.back().score;
    }

    std::size_t limit_;
    std::size_t keep_;
    std::unordered_set<std::size_t> seen_;
    std::vector<Candidate> kept_;
    double floor_ = -1e300;
};

}  // namespace

std::vector<Candidate> Solve(std::string_view cipherText, const SolveOptions& options) {
    Ranking ranking(options.limit);
    const std::vector<PlannedStep> firstSteps = PlanSteps(Look(cipherText));
    const bool chains = options.chains && cipherText.size() <= kLongestChained;

    struct Intermediate {
        PlannedStep first;
        Text text;
    };
    std::vector<Intermediate> intermediates;
    for (const PlannedStep& first : firstSteps) {
        Outcome<Text> decoded = RunStep(first.step, cipherText);
        if (!decoded.ok()) continue;
        if (chains) intermediates.push_back({first, decoded.value()});
        ranking.Offer({first.step}, std::move(decoded).value());
    }
    for (const Intermediate& intermediate : intermediates) {
        for (const PlannedStep& second : PlanSteps(Look(intermediate.text))) {
            // A chain holds at least one reversal, swap or shift.
            if (intermediate.first.kind != StepKind::Cheap && second.kind != StepKind::Cheap) continue;
            if (Redundant(intermediate.first.step, second.step)) continue;
            Outcome<Text> decoded = RunStep(second.step, intermediate.text);
            if (!decoded.ok()) continue;
            ranking.Offer({intermediate.first.step, second.step}, std::move(decoded).value());
        }
    }
    return ranking.Take();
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

std::string RecipeText(const Recipe& recipe) {
    std::string text;
    for (const DecodeStep& step : recipe) {
        if (!text.empty()) text += " | ";
        text += "decode ";
        text += step.cliName;
        if (step.count) text += " " + std::to_string(*step.count);
    }
    return text;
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
