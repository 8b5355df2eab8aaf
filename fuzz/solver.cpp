// The solver on arbitrary bytes, as a person may paste anything.
//
// The first byte picks the options (chains or not, how many candidates, how
// many whole, a cancel after some progress); the rest, up to kLongest bytes,
// is the cipher text.
//
// Properties:
// - no crash, no sanitizer report, and it ends;
// - the candidates are best first, within the limit, each text once;
// - the verdict fits the first candidate: "none" first exactly when the text
//   already reads as Czech, and the text itself is that candidate's text;
// - a whole candidate's text is its recipe run again on the cipher text, and
//   a candidate kept in part is the beginning of it;
// - the progress never falls and stays within 0..1; a run cancelled says so;
// - every percentage is within 0..100, the best one's 100 when it scores.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "solver/solver.h"

namespace {

constexpr std::size_t kLongest = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), std::min(size - 1, kLongest));

    sifry::SolveOptions options;
    options.chains = (choice & 1) != 0;
    options.limit = 1 + (choice >> 1 & 7);
    options.wholeTexts = (choice & 16) != 0 ? 0 : options.limit;
    const bool cancelling = (choice & 32) != 0;
    std::atomic<bool> cancel{false};
    double last = 0;
    options.control.cancel = &cancel;
    options.control.progress = [&](double done) {
        FUZZ_CHECK(done >= last && done <= 1.0);
        last = done;
        if (cancelling && done > 0.3) cancel = true;
    };
    const sifry::SolveResult result = sifry::Solve(text, options);

    FUZZ_CHECK(result.candidates.size() <= options.limit);
    FUZZ_CHECK(!result.cancelled || cancelling);
    std::set<sifry::Text> texts;
    for (std::size_t i = 0; i < result.candidates.size(); ++i) {
        const sifry::Candidate& candidate = result.candidates[i];
        if (i > 0) FUZZ_CHECK(result.candidates[i - 1].score >= candidate.score);
        FUZZ_CHECK(candidate.recipe.size() <= 2);
        const int percent = sifry::ScorePercent(candidate, result.candidates.front());
        FUZZ_CHECK(percent >= 0 && percent <= 100);
        const sifry::Outcome<sifry::Text> again = sifry::RunRecipe(candidate.recipe, text);
        FUZZ_CHECK(again.ok());
        if (candidate.whole) {
            FUZZ_CHECK(again.value() == candidate.text);
            FUZZ_CHECK(texts.insert(candidate.text).second);
        } else {
            FUZZ_CHECK(again.value().substr(0, candidate.text.size()) == candidate.text);
        }
    }
    if (!result.candidates.empty()) {
        const sifry::Candidate& best = result.candidates.front();
        FUZZ_CHECK(best.score <= 0 || sifry::ScorePercent(best, best) == 100);
        FUZZ_CHECK((result.verdict == sifry::Verdict::AlreadyCzech) ==
                   (best.recipe.empty() && result.verdict != sifry::Verdict::NothingReadable));
        if (best.recipe.empty()) FUZZ_CHECK(best.text == text);
    } else {
        FUZZ_CHECK(result.verdict == sifry::Verdict::NothingReadable);
    }
    return 0;
}
