// The solver: given a cipher text, tries every decoder with every count that
// makes sense, as each command row plans it, and chains of two where a chain
// is plausible, ranks the results by how Czech they read, and says what it
// found: a decoding, a text that needs none, or nothing readable.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/outcome.h"
#include "ciphers/text.h"
#include "solver/search_control.h"

namespace sifry {

// One decoder with its count and key, as the command-line program names it.
struct DecodeStep {
    std::string_view cliName;  // the cipher's command-line name: "shift", "reverse", ...
    std::optional<int> count;
    Text key = {};  // the key word, for a decoder that takes one

    bool operator==(const DecodeStep&) const = default;
};

// The decoders in the order they run; none: the text as it stands.
using Recipe = std::vector<DecodeStep>;

// How many bytes of a reading a candidate without its whole text keeps: more
// than any preview shows.
inline constexpr std::size_t kCandidateHead = 4096;

struct Candidate {
    double score = 0;  // how Czech the text reads; higher is better
    Recipe recipe;
    // The decoded text; where `whole` is false only its first kCandidateHead
    // bytes (WholeText runs the recipe again).
    Text text;
    bool whole = true;
    // How Czech the text reads per letter, whatever its length: about 1.5 for
    // Czech prose, 0.5 or less for letters in no order.
    double reads = 0;
};

enum class Verdict {
    Decoded,          // a decoding reads as Czech: the first candidate
    AlreadyCzech,     // the text itself reads best: the first candidate is "none"
    NothingReadable,  // no reading, the text's own included, reads as Czech
};

struct SolveResult {
    std::vector<Candidate> candidates;  // best first
    Verdict verdict = Verdict::NothingReadable;
    // The answer stands on little: the text has few letters, or the next
    // reading scores nearly as well.
    bool unsure = false;
    bool cancelled = false;  // stopped through the control; the candidates found so far
};

struct SolveOptions {
    bool chains = true;      // chains of two decoders as well as single ones
    std::size_t limit = 50;  // how many of the best candidates to keep
    // How many of the best candidates carry their whole text; the rest carry
    // its beginning, so that a big text is not held fifty times.
    std::size_t wholeTexts = std::numeric_limits<std::size_t>::max();
    SearchControl control;
};

// The best candidates, best first, with the verdict; of several recipes that
// give the same text only the first found is kept (a single decoder before a
// chain). The text itself is a candidate too, with the recipe "none".
SolveResult Solve(std::string_view cipherText, const SolveOptions& options = {});

// What the solver found, as the window and the page say it: Czech sentences
// (UTF-8), one for each thing worth saying; none for a sure decoding.
std::vector<std::string_view> VerdictSentences(const SolveResult& result);

// Runs the decoders of a recipe in order on a text.
Outcome<Text> RunRecipe(const Recipe& recipe, std::string_view text);

// A candidate's whole text: as it stands, or its recipe run again on the
// cipher text it was found in.
Outcome<Text> WholeText(const Candidate& candidate, std::string_view cipherText);

// The recipe as the command-line arguments that decode it:
// "decode shift 3", a chain as "decode reverse | decode shift 3", "none" for
// the text as it stands.
std::string RecipeText(const Recipe& recipe);

// How well a candidate reads next to the best one, in whole percent (0 to
// 100), for a person: the best reads 100.
int ScorePercent(const Candidate& candidate, const Candidate& best);

// A line of "solve --top N": the score with one decimal, a tab, the recipe, a
// tab, the first 60 characters of the text with each line end as a space
// (code-page-1250 bytes, like the text).
Text CandidateLine(const Candidate& candidate);

// The first `count` characters of a text with each line end (CR LF, lone CR,
// lone LF) shown as one space.
Text Preview(std::string_view text, std::size_t count);

}  // namespace sifry
