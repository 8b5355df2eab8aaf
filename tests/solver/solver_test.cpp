#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/cp_text.h"
#include "ciphers/morse.h"
#include "ciphers/panel_model.h"
#include "solver/czech_score.h"
#include "solver/solver.h"

namespace sifry {
namespace {

using sifry_test::Cp;

// What the output panel shows after the cipher ran on the input panel's text.
Text Encipher(const char* cliName, std::string_view input, int count = 0) {
    CommandParams params;
    params.count = count;
    LetterRandom random(42);
    params.random = &random;
    PanelModel panel;
    Deliver(RunCommand(*FindCommandByCliName(cliName), input, params), panel);
    return panel.text();
}

struct StrongCase {
    const char* name;
    Text cipherText;
    std::string recipe;
    Text text;
};

TEST(Solver, NamesTheDecodingFirst) {
    const Text sentence = Cp("Příliš žluťoučký kůň úpěl ďábelské ódy");
    const Text trip = Cp("Ráno jsme vyrazili k rybníku a celý den jsme chytali ryby.");
    const Text folded = StripBlanks(FoldCzech(trip));
    const std::vector<StrongCase> cases = {
        {"shifted by 7", Encipher("shift", sentence, 7), "decode shift 7", "PRILISZLUTOUCKYKUNUPELDABELSKEODY"},
        {"reversed", Encipher("reverse", trip), "decode reverse", trip},
        {"morse", LatinToMorse(Cp("Sraz je ve čtyři u staré lípy na konci vesnice.")), "decode morse",
         "sraz je ve ctyri u stare lipy na konci vesnice."},
        {"shifted then reversed", Encipher("reverse", Encipher("shift", trip, 3)), "decode reverse | decode shift 3",
         folded},
        {"in a spiral", Encipher("spiral", trip), "decode spiral", trip},
        {"letters to numbers", Encipher("numbers", trip), "decode numbers", UpperAscii(FoldCzech(trip))},
    };
    for (const StrongCase& c : cases) {
        const std::vector<Candidate> candidates = Solve(c.cipherText);
        ASSERT_FALSE(candidates.empty()) << c.name;
        EXPECT_EQ(RecipeText(candidates.front().recipe), c.recipe) << c.name;
        EXPECT_EQ(candidates.front().text, c.text) << c.name;
    }
}

TEST(Solver, RanksBestFirstEachTextOnceWithinTheLimit) {
    const Text cipherText = Encipher("shift", Cp("Zítra půjdeme na výlet do hor, vezměte si pláštěnky."), 11);
    SolveOptions options;
    options.limit = 12;
    const std::vector<Candidate> candidates = Solve(cipherText, options);
    ASSERT_EQ(candidates.size(), 12u);
    std::set<Text> texts;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(candidates[i - 1].score, candidates[i].score);
        }
        EXPECT_TRUE(texts.insert(candidates[i].text).second) << RecipeText(candidates[i].recipe);
        EXPECT_GE(candidates[i].recipe.size(), 1u);
        EXPECT_LE(candidates[i].recipe.size(), 2u);
    }
    // Without chains every recipe is a single decoder.
    options.chains = false;
    for (const Candidate& candidate : Solve(cipherText, options)) EXPECT_EQ(candidate.recipe.size(), 1u);
}

TEST(Solver, NothingToDecodeGivesNoCandidates) {
    EXPECT_TRUE(Solve("").empty());
    EXPECT_TRUE(Solve("   \r\n").empty());
}

TEST(CzechScore, PrefersCzechToItsReversalAndToRandomLetters) {
    const Text czech = Cp("Na zahradě kvetou jabloně a včely bzučí kolem úlů.");
    const Text reversed(czech.rbegin(), czech.rend());
    const Text random = "QXKZVWJPQHGXZTRWBNMQLKJHGFDSPOIUZTREWQ";
    EXPECT_GT(CzechScore(czech), CzechScore(reversed));
    EXPECT_GT(CzechScore(reversed), CzechScore(random));
    // Folded capitals without blanks read like the original.
    EXPECT_DOUBLE_EQ(CzechScore(czech), CzechScore(StripBlanks(FoldCzech(czech))));
    EXPECT_EQ(CzechScore(""), 0.0);
    EXPECT_GT(CzechWordLetters(czech), CzechWordLetters(reversed));
}

TEST(SolverFormat, RecipeAndCandidateLine) {
    EXPECT_EQ(RecipeText({{"shift", 3}}), "decode shift 3");
    EXPECT_EQ(RecipeText({{"reverse", std::nullopt}, {"shift", 3}}), "decode reverse | decode shift 3");
    EXPECT_EQ(RecipeText({{"pad", 2}}), "decode pad 2");

    Candidate candidate;
    candidate.score = 41.26;
    candidate.recipe = {{"columns", std::nullopt}};
    candidate.text = "AB\r\nCD\rEF\nGH" + Text(80, 'X');
    const Text line = CandidateLine(candidate);
    EXPECT_EQ(line, "41.3\tdecode columns\tAB CD EF GH" + Text(49, 'X'));
    EXPECT_EQ(Preview("A\r\n\r\nB", 60), "A  B");
    EXPECT_EQ(Preview(Cp("čaj"), 2), Cp("ča"));
}

}  // namespace
}  // namespace sifry
