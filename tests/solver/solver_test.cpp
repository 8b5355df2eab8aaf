#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/cp_text.h"
#include "ciphers/morse.h"
#include "ciphers/panel_model.h"
#include "solver/czech_score.h"
#include "solver/key_search.h"
#include "solver/solver.h"

namespace sifry {
namespace {

using sifry_test::Cp;

// What the output panel shows after the cipher ran on the input panel's text.
Text Encipher(const char* cliName, std::string_view input, int count = 0, std::string_view key = {}) {
    CommandParams params;
    params.count = count;
    params.key = Text(key);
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
        const std::vector<Candidate> candidates = Solve(c.cipherText).candidates;
        ASSERT_FALSE(candidates.empty()) << c.name;
        EXPECT_EQ(RecipeText(candidates.front().recipe), c.recipe) << c.name;
        EXPECT_EQ(candidates.front().text, c.text) << c.name;
    }
}

// The rows of a grid read in the wrong order put the same letters side by
// side as the right reading. The sentence's capital tells the wrong one
// apart: it starts with a small letter, and its first word stands inside.
// Of two chains that give the same letters, the one without the grid's
// blanks inside its words is shown.
TEST(Solver, ASentenceStartsWithItsCapital) {
    struct ChainCase {
        const char* first;
        const char* second;
    };
    const std::vector<ChainCase> chains = {{"reverse", "rows-rl"}, {"reverse", "rows-lr"}, {"rows-lr", "reverse"}};
    for (const char* sentence : {"Paní učitelka nám zadala úkol", "Vedoucí oddílu schoval poklad u lesa",
                                 "Kamarádi postavili na louce stan"}) {
        for (const ChainCase& chain : chains) {
            const Text plain = Cp(sentence);
            const std::vector<Candidate> candidates =
                Solve(Encipher(chain.second, Encipher(chain.first, plain))).candidates;
            ASSERT_FALSE(candidates.empty());
            const std::string_view best = candidates.front().text;
            const std::size_t first = best.find_first_not_of(' ');
            const std::size_t last = best.find_last_not_of(' ');
            ASSERT_NE(first, std::string_view::npos);
            EXPECT_EQ(best.substr(first, last - first + 1), plain)
                << chain.first << " then " << chain.second << ": " << RecipeText(candidates.front().recipe);
        }
    }
}

// Everyday Czech long enough for a key search: about 300 letters each.
const Text& TripLetter() {
    static const Text text =
        Cp("Milí rodiče, v sobotu ráno vyrazíme vlakem do Jeseníků. Sraz je v sedm hodin na hlavním nádraží u "
           "pokladen. Děti potřebují pevné boty, pláštěnku, spacák, karimatku a baterku. Jídlo vaříme společně, "
           "jen svačinu na první den si každý přinese z domova. Vrátíme se v neděli odpoledne kolem páté, přesný "
           "čas vlaku pošleme zprávou.");
    return text;
}

const Text& GardenNote() {
    static const Text text =
        Cp("Na podzim jsme na zahradě zasadili nové jabloně a hrušně. Dědeček vykopal jámy, babička přinesla "
           "kompost a my děti jsme nosily vodu v konvích. Stromky jsme přivázali ke kolíkům, aby je vítr "
           "nevyvrátil. Na jaře už kvetly a v létě jsme snědli první jablka přímo ze stromu, byla malá, ale "
           "sladká jako med.");
    return text;
}

// A keyed cipher read from the cipher text alone: the answer names the key.
TEST(Solver, NamesTheKeyItFound) {
    struct KeyCase {
        const char* cliName;
        const Text& plain;
        const char* key;
        const char* found;  // the shortest key that does the same
    };
    const std::vector<KeyCase> cases = {
        {"vigenere", TripLetter(), "TABOR", "TABOR"},
        {"vigenere", GardenNote(), "JABLON", "JABLON"},
        {"key-alphabet", TripLetter(), "VLAK", "VLAK"},
        {"key-alphabet", GardenNote(), "ZAHRADA", "ZAHRD"},
    };
    for (const KeyCase& c : cases) {
        const Text cipherText = Encipher(c.cliName, c.plain, 0, c.key);
        const SolveResult result = Solve(cipherText);
        ASSERT_FALSE(result.candidates.empty()) << c.key;
        EXPECT_EQ(result.verdict, Verdict::Decoded) << c.key;
        const Candidate& best = result.candidates.front();
        EXPECT_EQ(RecipeText(best.recipe), std::string("decode ") + c.cliName + " --key " + c.found);
        EXPECT_EQ(best.text, UpperAscii(FoldCzech(c.plain))) << c.key;
    }
}

TEST(Solver, RanksBestFirstEachTextOnceWithinTheLimit) {
    const Text cipherText = Encipher("shift", Cp("Zítra půjdeme na výlet do hor, vezměte si pláštěnky."), 11);
    SolveOptions options;
    options.limit = 12;
    const std::vector<Candidate> candidates = Solve(cipherText, options).candidates;
    ASSERT_EQ(candidates.size(), 12u);
    std::set<Text> texts;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(candidates[i - 1].score, candidates[i].score);
        }
        EXPECT_TRUE(texts.insert(candidates[i].text).second) << RecipeText(candidates[i].recipe);
        EXPECT_LE(candidates[i].recipe.size(), 2u);
    }
    // Without chains every recipe is a single decoder.
    options.chains = false;
    for (const Candidate& candidate : Solve(cipherText, options).candidates) EXPECT_LE(candidate.recipe.size(), 1u);
}

// What the solver says it found, one case for each verdict.
TEST(SolverVerdict, PlainCzechNeedsNoDecoding) {
    const Text plain = Cp("Sraz u starého mlýna v pět hodin, nezapomeňte baterky.");
    const SolveResult result = Solve(plain);
    EXPECT_EQ(result.verdict, Verdict::AlreadyCzech);
    ASSERT_FALSE(result.candidates.empty());
    EXPECT_EQ(RecipeText(result.candidates.front().recipe), "none");
    EXPECT_EQ(result.candidates.front().text, plain);
    EXPECT_FALSE(result.unsure);
}

TEST(SolverVerdict, RandomLettersReadAsNothing) {
    for (const char* random : {"QXKZVWJPQHGXZTRWBNMQLKJHGFDSPOIUZTREWQ",       // uniform
                               "ESBZM IDUEA AIPEE RENTI VUDOC YVNCH ESPEK T",  // Czech letters shuffled
                               "XWZQJ KVBPF MHQYX GZTWC",
                               // Of these, every fourth letter backwards reads least badly, far ahead.
                               "ZQYQTSU UHJKXZY WXBAUXL LABQNQM HSTVFXW STLHMHW WPUTLNK XMMD"}) {
        const SolveResult result = Solve(random);
        EXPECT_EQ(result.verdict, Verdict::NothingReadable)
            << random << ": " << RecipeText(result.candidates.front().recipe);
    }
}

TEST(SolverVerdict, ShortTextIsAnsweredButUnsure) {
    const SolveResult result = Solve(Encipher("shift", "Ahoj", 3));
    EXPECT_NE(result.verdict, Verdict::NothingReadable);
    EXPECT_FALSE(result.candidates.empty());
    EXPECT_TRUE(result.unsure);
    // Czech of fewer than 20 letters that reads no better than random letters
    // is answered, with the warning, instead of refused.
    for (const char* cipher : {"reverse", "swap"}) {
        const SolveResult poor = Solve(Encipher(cipher, Cp("Sklenář zasklil okno v")));
        EXPECT_EQ(poor.verdict, Verdict::Decoded) << cipher;
        EXPECT_TRUE(poor.unsure) << cipher;
        ASSERT_FALSE(poor.candidates.empty());
        EXPECT_EQ(RecipeText(poor.candidates.front().recipe), std::string("decode ") + cipher);
    }
    // A sentence of a cipher is sure.
    EXPECT_FALSE(Solve(Encipher("shift", Cp("Zítra půjdeme na výlet do hor, vezměte si pláštěnky."), 11)).unsure);
}

TEST(SolverControl, ReportsProgressAndStopsWhenCancelled) {
    const Text cipherText = Encipher("reverse", Cp("Večer budeme sedět u ohně a zpívat písničky s kytarou."));
    std::vector<double> reports;
    SolveOptions options;
    options.control.progress = [&](double done) { reports.push_back(done); };
    const SolveResult whole = Solve(cipherText, options);
    EXPECT_FALSE(whole.cancelled);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 1.0);

    std::atomic<bool> cancel{false};
    options.control.progress = [&](double done) { cancel = done > 0.2; };
    options.control.cancel = &cancel;
    const SolveResult stopped = Solve(cipherText, options);
    EXPECT_TRUE(stopped.cancelled);
}

// A text that a single decoder reads already skips the key searches; its
// progress goes on evenly instead of jumping from a fifth to the end.
TEST(SolverControl, ProgressDoesNotJumpWhenNoKeyIsSearched) {
    std::vector<double> reports;
    SolveOptions options;
    options.control.progress = [&](double done) { reports.push_back(done); };
    const SolveResult result = Solve(Encipher("shift", TripLetter(), 5), options);
    ASSERT_FALSE(result.candidates.empty());
    EXPECT_EQ(RecipeText(result.candidates.front().recipe), "decode shift 5");
    ASSERT_GE(reports.size(), 2u);
    double widest = 0;
    for (std::size_t i = 1; i < reports.size(); ++i) widest = std::max(widest, reports[i] - reports[i - 1]);
    EXPECT_LT(widest, 0.5);
}

// A key search reports its progress within the solver's and stops at a
// cancel, its key not found.
TEST(SolverControl, CancelStopsAKeySearch) {
    const Text cipherText = Encipher("key-alphabet", TripLetter(), 0, "VLAK");
    std::vector<double> reports;
    std::atomic<bool> cancel{false};
    SolveOptions options;
    options.control.cancel = &cancel;
    options.control.progress = [&](double done) {
        reports.push_back(done);
        if (done > 0.5 && done < 1) cancel = true;
    };
    const SolveResult stopped = Solve(cipherText, options);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    // The search ran (the other steps take the first fifth at most) and
    // stopped at the first report after the cancel.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [](double done) { return done > 0.5 && done < 1; }), 1);
    for (const Candidate& candidate : stopped.candidates) {
        EXPECT_TRUE(candidate.recipe.empty() || candidate.recipe.front().key.empty()) << RecipeText(candidate.recipe);
    }
}

// A big text's readings keep only their beginnings, except as many of the
// best as the caller asks to have whole.
TEST(SolverMemory, BigTextsKeepWholeOnlyWhatIsAskedFor) {
    Text big;
    while (big.size() < 200000) big += Cp("Každá družina si postaví vlastní stan na louce u potoka. ");
    const Text cipherText = Encipher("shift", big, 4);
    SolveOptions options;
    options.limit = 3;
    for (const std::size_t wholeTexts : {0u, 1u}) {
        options.wholeTexts = wholeTexts;
        const SolveResult result = Solve(cipherText, options);
        ASSERT_FALSE(result.candidates.empty());
        const Candidate& best = result.candidates.front();
        EXPECT_EQ(RecipeText(best.recipe), "decode shift 4");
        EXPECT_EQ(best.whole, wholeTexts == 1);
        const Outcome<Text> whole = WholeText(best, cipherText);
        ASSERT_TRUE(whole.ok());
        EXPECT_EQ(whole.value(), StripBlanks(FoldCzech(big)));
        EXPECT_EQ(best.text, wholeTexts == 1 ? whole.value() : whole.value().substr(0, kCandidateHead));
    }
}

TEST(Solver, NothingToDecodeGivesNoCandidates) {
    EXPECT_TRUE(Solve("").candidates.empty());
    EXPECT_TRUE(Solve("   \r\n").candidates.empty());
}

// Every decoder is tried: its row carries the solver's plan, and a plan's
// counts make a range.
TEST(SolverPlan, EveryDecoderHasAPlan) {
    for (const CipherCommand& command : CipherCommands()) {
        if (command.decode == nullptr) {
            EXPECT_FALSE(command.solver) << command.cliName << " has a plan but no decoder";
            continue;
        }
        ASSERT_TRUE(command.solver) << command.cliName << " has a decoder the solver never tries";
        const SolverPlan& plan = *command.solver;
        EXPECT_LE(plan.fewestCount, plan.mostCount) << command.cliName;
        if (plan.mostCount > 0) {
            EXPECT_TRUE(command.dialog) << command.cliName << ": counts tried, none asked";
        }
        EXPECT_FALSE(plan.selfInverse && plan.repeatIsOneStep) << command.cliName;
        if (plan.keySearch != KeySearch::None) {
            EXPECT_NE(command.keyWord, KeyWord::None) << command.cliName << ": a key searched, none taken";
            EXPECT_NE(FindKeySearch(plan.keySearch), nullptr) << command.cliName << ": its key search is missing";
        }
    }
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
    EXPECT_EQ(RecipeText({}), "none");
    EXPECT_EQ(RecipeText({{"vigenere", std::nullopt, "KLIC"}}), "decode vigenere --key KLIC");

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
