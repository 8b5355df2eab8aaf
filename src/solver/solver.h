// The solver: given a cipher text, tries every decoder with every count that
// makes sense, and chains of two where a chain is plausible, and ranks the
// results by how Czech they read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/outcome.h"
#include "ciphers/text.h"

namespace sifry {

// One decoder with its count, as the command-line program names it.
struct DecodeStep {
    std::string_view cliName;  // the cipher's command-line name: "shift", "reverse", ...
    std::optional<int> count;

    bool operator==(const DecodeStep&) const = default;
};

using Recipe = std::vector<DecodeStep>;

struct Candidate {
    double score = 0;  // CzechScore of the text
    Recipe recipe;     // the decoders in the order they run
    Text text;         // the decoded text
};

struct SolveOptions {
    bool chains = true;      // chains of two decoders as well as single ones
    std::size_t limit = 50;  // how many of the best candidates to keep
};

// The best candidates, best first; of several recipes that give the same
// text only the first found is kept (a single decoder before a chain).
std::vector<Candidate> Solve(std::string_view cipherText, const SolveOptions& options = {});

// Runs the decoders of a recipe in order on a text.
Outcome<Text> RunRecipe(const Recipe& recipe, std::string_view text);

// The recipe as the command-line arguments that decode it:
// "decode shift 3", a chain as "decode reverse | decode shift 3".
std::string RecipeText(const Recipe& recipe);

// A line of "solve --top N": the score with one decimal, a tab, the recipe, a
// tab, the first 60 characters of the text with each line end as a space
// (code-page-1250 bytes, like the text).
Text CandidateLine(const Candidate& candidate);

// The first `count` characters of a text with each line end (CR LF, lone CR,
// lone LF) shown as one space.
Text Preview(std::string_view text, std::size_t count);

}  // namespace sifry
