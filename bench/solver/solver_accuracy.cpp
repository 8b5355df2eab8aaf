// How often the solver names the right decoding: every sentence of a
// held-out Czech text, enciphered with every cipher that has a decoder (each
// time with a random valid count), is solved; the solver is right when its
// first candidate's text is the cipher's filtered input.
//
// With --chains, each sentence goes through two ciphers instead: every
// cipher followed by the reversal, and the shift followed by every other
// cipher; the solver is right when its first candidate's text is what the
// two true decoders give back.
//
//   solver_accuracy [HELDOUT.txt] [--single | --chains] [--seed S]
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/solver/cipher_cases.h"
#include "bench/solver/heldout_texts.h"
#include "ciphers/cp1250.h"
#include "solver/solver.h"

namespace {

// Counted in characters of the sentence, with blanks and punctuation, before any filter: 39 are
// skipped, 40 are used. Both modes apply it.
constexpr std::size_t kShortest = 40;

// The label of a case in the list of wrong answers, written like command-line arguments: a shift
// by 7 with the box off gives "shift 7 --keep-blanks".
std::string CaseName(const sifry_bench::CipherCase& cipher, const sifry_bench::Enciphered& e) {
    std::string name = cipher.cliName;
    if (cipher.maxCount > 0) name += " " + std::to_string(e.count);
    if (cipher.checkBox && !e.skipBlanks) name += " --keep-blanks";
    return name;
}

// The decoding step that undoes one cipher. A cipher without a count gets an empty optional, not
// 0.
sifry::DecodeStep StepOf(const sifry_bench::CipherCase& cipher, const sifry_bench::Enciphered& e) {
    return {cipher.cliName, cipher.maxCount > 0 ? std::optional<int>(e.count) : std::nullopt};
}

// Enciphers each sentence twice, lets the solver work on the final text alone and compares its
// first candidate with what the true recipe gives. Wrong answers are gathered and printed after
// the table.
int MeasureChains(const std::vector<sifry::Text>& sentences, std::mt19937_64& rng, const sifry::SolveOptions& options) {
    const auto& cases = sifry_bench::CipherCases();
    const sifry_bench::CipherCase* reverse = nullptr;
    const sifry_bench::CipherCase* shift = nullptr;
    // The pointers lead into the static list of cases, so they stay valid. Both names must be in
    // that list, since the loop below dereferences them.
    for (const auto& c : cases) {
        if (std::string(c.cliName) == "reverse") reverse = &c;
        if (std::string(c.cliName) == "shift") shift = &c;
    }
    struct Tally {
        int right = 0;
        int total = 0;
    };
    std::map<std::string, Tally> tallies;
    std::vector<std::string> families;
    std::vector<std::string> wrong;
    for (const auto& cipher : cases) {
        for (int order = 0; order < 2; ++order) {
            // Order 0 is the cipher followed by the reversal, order 1 the shift followed by the
            // cipher.
            const sifry_bench::CipherCase& first = order == 0 ? cipher : *shift;
            const sifry_bench::CipherCase& second = order == 0 ? *reverse : cipher;
            // Both references point into the same list, so equal addresses mean the same cipher.
            // This leaves out the reversal after itself and the shift after itself.
            if (&first == &second) continue;
            const std::string family = std::string(first.cliName) + " then " + second.cliName;
            families.push_back(family);
            for (const sifry::Text& sentence : sentences) {
                if (sentence.size() < kShortest) continue;
                const auto a = sifry_bench::Encipher(first, sentence, rng);
                const auto b = sifry_bench::Encipher(second, a.cipherText, rng);
                // Decoding runs backwards: the cipher applied last is undone first.
                const sifry::Recipe recipe = {StepOf(second, b), StepOf(first, a)};
                // The expected text comes from running the true decoders, not from the sentence,
                // because the ciphers' filters may already have changed it.
                const auto truth = sifry::RunRecipe(recipe, b.cipherText);
                // A text that its own true recipe cannot read is left out of the total and does
                // not count as a miss.
                if (!truth.ok()) continue;
                const auto candidates = sifry::Solve(b.cipherText, options).candidates;
                // Texts are compared, not recipes, so a different recipe that yields the same text
                // also counts as right.
                const bool right = !candidates.empty() && candidates.front().text == truth.value();
                Tally& tally = tallies[family];
                ++tally.total;
                tally.right += right ? 1 : 0;
                if (!right) {
                    wrong.push_back(CaseName(first, a) + " then " + CaseName(second, b) + "\t" +
                                    (candidates.empty() ? "(none)" : sifry::RecipeText(candidates.front().recipe)) +
                                    "\t" + sifry::Cp1250ToUtf8(sentence));
                }
            }
        }
    }
    int right = 0;
    int total = 0;
    std::printf("%-26s %8s %6s\n", "ciphers", "right", "%");
    for (const std::string& family : families) {
        const Tally& t = tallies[family];
        right += t.right;
        total += t.total;
        // The max keeps the division defined when no text was counted; the share is then 0.0.
        std::printf("%-26s %4d/%-4d %5.1f\n", family.c_str(), t.right, t.total, 100.0 * t.right / std::max(1, t.total));
    }
    std::printf("%-26s %4d/%-4d %5.1f   (two ciphers, sentences of %zu characters or more)\n", "all", right, total,
                100.0 * right / std::max(1, total), kShortest);
    if (!wrong.empty()) {
        std::printf("\nwrong (ciphers\tsolver's first recipe\tsentence):\n");
        for (const std::string& line : wrong) std::printf("%s\n", line.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = SIFRY_HELDOUT;
    // Two separate switches: this one lets the solver try chains of two decoders, while
    // chainedCiphers decides whether the sentences go through two ciphers.
    bool chains = true;
    bool chainedCiphers = false;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--single") {
            chains = false;
        } else if (arg == "--chains") {
            chainedCiphers = true;
        } else if (arg == "--seed" && i + 1 < argc) {
            // Stepping i here takes the seed's value along, so the next round does not read it as
            // a path.
            seed = std::stoull(argv[++i]);
        } else {
            path = arg;
        }
    }
    const std::vector<sifry::Text> sentences = sifry_bench::ReadSentences(path);
    // ReadSentences gives an empty list for a file it cannot open as well as for one with only
    // blank lines and comments, so this covers both.
    if (sentences.empty()) {
        std::cerr << "solver_accuracy: no sentences in " << path << "\n";
        return 1;
    }
    // One generator supplies the counts, the check boxes and the padding seeds in loop order. The
    // same seed and file repeat a run exactly, but adding a case or a sentence changes the draws
    // after it.
    std::mt19937_64 rng(seed);
    sifry::SolveOptions options;
    options.chains = chains;
    // Only the first candidate is judged, so no more are asked for.
    options.limit = 1;

    struct Tally {
        int right = 0;
        int total = 0;
    };
    std::map<std::string, Tally> tallies;
    std::vector<std::string> wrong;
    if (chainedCiphers) {
        // The chain mode keeps its own tallies and prints its own table.
        return MeasureChains(sentences, rng, options);
    }
    for (const auto& cipher : sifry_bench::CipherCases()) {
        for (const sifry::Text& sentence : sentences) {
            if (sentence.size() < kShortest) continue;
            const auto e = sifry_bench::Encipher(cipher, sentence, rng);
            const auto candidates = sifry::Solve(e.cipherText, options).candidates;
            // The measure is the filtered input, not the sentence itself, since no decoder can
            // restore what a filter removed.
            const bool right = !candidates.empty() && candidates.front().text == e.plain;
            Tally& tally = tallies[cipher.cliName];
            ++tally.total;
            tally.right += right ? 1 : 0;
            if (!right) {
                // Builds the same kind of label as CaseName, for example "pad 12 --keep-blanks".
                std::string count = cipher.maxCount > 0 ? " " + std::to_string(e.count) : "";
                std::string box = cipher.checkBox && !e.skipBlanks ? " --keep-blanks" : "";
                wrong.push_back(std::string(cipher.cliName) + count + box + "\t" +
                                (candidates.empty() ? "(none)" : sifry::RecipeText(candidates.front().recipe)) + "\t" +
                                sifry::Cp1250ToUtf8(sentence));
            }
        }
    }
    int right = 0;
    int total = 0;
    std::printf("%-12s %8s %6s\n", "cipher", "right", "%");
    // Walks the list of cases instead of the map, so the rows keep the list's order and are not
    // sorted by name.
    for (const auto& cipher : sifry_bench::CipherCases()) {
        const Tally& t = tallies[cipher.cliName];
        right += t.right;
        total += t.total;
        std::printf("%-12s %4d/%-4d %5.1f\n", cipher.cliName, t.right, t.total, 100.0 * t.right / t.total);
    }
    std::printf("%-12s %4d/%-4d %5.1f   (%s, sentences of %zu characters or more)\n", "all", right, total,
                100.0 * right / total, chains ? "with chains of two" : "single decoders", kShortest);
    if (!wrong.empty()) {
        std::printf("\nwrong (cipher\tsolver's first recipe\tsentence):\n");
        for (const std::string& line : wrong) std::printf("%s\n", line.c_str());
    }
    // Wrong answers do not change the exit status; only an empty list of sentences returns 1.
    return 0;
}
