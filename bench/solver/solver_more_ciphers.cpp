// How often "sifry-cli solve --best" reads the ciphers of "Další šifry" on
// held-out Czech: everyday sentences that neither the letter model nor any
// test nor any of the solver's rules was made from (everyday_cs.txt; the
// key searches' own held-out file heldout_everyday_cs.txt reads as well).
//
// The ciphers without a key: each sentence cut to 16-25 and to 26-80
// letters, enciphered through the command table (the rail fence with 2
// to 5 rails). Right: the first reading has the expected letters (folded, in
// order), the verdict is not "nothing readable", and the recipe is the
// cipher's, with its count.
//
// The keyed ciphers: from each sentence on, sentences joined until the text
// has enough letters, enciphered with a key word of 3 to 8 letters.
// Vigenère at 150+ and 300+ letters: right when the reading's letters are
// the plain letters and the recipe names the key. Keyword alphabet at 250+
// letters: well read when at least 95% of the letters are right and the
// recipe is the keyword alphabet's; how often its key word is the very one
// is shown too.
//
// Last, the time a whole solve takes on one core: the keyed ciphers at 300
// letters, and plain Czech of 200 letters, which the key searches must not
// slow down.
//
//   solver_more_ciphers [SENTENCES.txt] [--seed S] [--wrong] [--no-timing]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/solver/cipher_cases.h"
#include "bench/solver/heldout_texts.h"
#include "ciphers/commands.h"
#include "ciphers/cp1250.h"
#include "ciphers/letter_alphabets.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"
#include "solver/solver.h"

namespace {

using sifry::Text;
using Rng = std::mt19937_64;
using Clock = std::chrono::steady_clock;
using sifry_bench::Cut;
using sifry_bench::KeyFor;
using sifry_bench::Letters;
using sifry_bench::Range;

// From each sentence on, the sentences joined until the text has `letters`.
std::vector<Text> JoinedTexts(const std::vector<Text>& sentences, std::size_t letters) {
    std::vector<Text> texts;
    for (std::size_t start = 0; start < sentences.size(); ++start) {
        Text text;
        for (std::size_t i = start; Letters(text).size() < letters; i = (i + 1) % sentences.size()) {
            if (!text.empty()) text += ' ';
            text += sentences[i];
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// What the output panel shows after the cipher ran with the key.
Text Encipher(const char* cliName, const Text& plain, const std::string& key) {
    sifry::CommandParams params;
    params.key = key;
    sifry::PanelModel panel;
    sifry::Deliver(sifry::RunCommand(*sifry::FindCommandByCliName(cliName), plain, params), panel);
    return panel.text();
}

struct Tally {
    int right = 0;
    int total = 0;
    double Percent() const { return total == 0 ? 0 : 100.0 * right / total; }
    void Add(bool isRight) {
        ++total;
        right += isRight ? 1 : 0;
    }
};

struct Answer {
    sifry::SolveResult result;
    std::string recipe;  // the first reading's, or "(none)"
    Text letters;        // the first reading's
    double ms = 0;
};

Answer SolveBest(const Text& cipherText) {
    sifry::SolveOptions options;
    options.limit = 1;
    Answer answer;
    const auto start = Clock::now();
    answer.result = sifry::Solve(cipherText, options);
    answer.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!answer.result.candidates.empty()) {
        answer.recipe = sifry::RecipeText(answer.result.candidates.front().recipe);
        answer.letters = Letters(answer.result.candidates.front().text);
    } else {
        answer.recipe = "(none)";
    }
    return answer;
}

bool Readable(const Answer& answer) {
    return !answer.result.candidates.empty() && answer.result.verdict != sifry::Verdict::NothingReadable;
}

struct Report {
    bool showWrong = false;
    std::vector<std::string> wrong;

    void Wrong(const std::string& what, const Answer& answer, const Text& cipherText) {
        if (!showWrong) return;
        wrong.push_back(what + "\t" + answer.recipe +
                        (answer.result.verdict == sifry::Verdict::NothingReadable ? " (nothing readable)" : "") + "\t" +
                        sifry::Cp1250ToUtf8(sifry::Preview(cipherText, 70)));
    }
};

void MeasureUnkeyed(const std::vector<Text>& sentences, Rng& rng, Report& report) {
    const std::vector<sifry_bench::CipherCase> ciphers = {
        {"mirror", 0, 0, false}, {"polybius", 0, 0, false}, {"phone", 0, 0, false},    {"polish-cross", 0, 0, false},
        {"rails", 2, 5, true},   {"binary", 0, 0, false},   {"keyboard", 0, 0, false},
    };
    const Range ranges[] = {{"16-25", 16, 25}, {"26-80", 26, 80}};
    std::printf("Ciphers without a key: reading and recipe right (right / tried, %%):\n%-14s", "cipher");
    for (const Range& r : ranges) std::printf(" %16s", r.name);
    std::printf("\n");
    std::vector<Tally> all(2);
    for (const auto& cipher : ciphers) {
        std::vector<Tally> tallies(2);
        for (std::size_t r = 0; r < 2; ++r) {
            for (const Text& sentence : sentences) {
                const std::optional<Text> plain = Cut(sentence, ranges[r]);
                if (!plain) continue;
                const sifry_bench::Enciphered e = sifry_bench::Encipher(cipher, *plain, rng);
                std::string recipe = std::string("decode ") + cipher.cliName;
                if (cipher.maxCount > 0) recipe += " " + std::to_string(e.count);
                const Answer answer = SolveBest(e.cipherText);
                const bool right = Readable(answer) && answer.letters == Letters(e.plain) && answer.recipe == recipe;
                tallies[r].Add(right);
                all[r].Add(right);
                if (!right) report.Wrong(recipe + " " + ranges[r].name, answer, e.cipherText);
            }
        }
        std::printf("%-14s", cipher.cliName);
        for (const Tally& t : tallies) std::printf(" %4d/%-4d %5.1f%%", t.right, t.total, t.Percent());
        std::printf("\n");
    }
    std::printf("%-14s", "all");
    for (const Tally& t : all) std::printf(" %4d/%-4d %5.1f%%", t.right, t.total, t.Percent());
    std::printf("\n\n");
}

double ShareAlike(const Text& a, const Text& b) {
    std::size_t alike = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) alike += a[i] == b[i] ? 1u : 0u;
    return static_cast<double>(alike) / static_cast<double>(std::max<std::size_t>(b.size(), 1));
}

struct Times {
    std::vector<double> ms;
    void Print(const char* what) {
        if (ms.empty()) return;
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (const double t : ms) sum += t;
        std::printf("  %-44s median %6.1f ms, mean %6.1f ms, slowest %6.1f ms\n", what, ms[ms.size() / 2],
                    sum / static_cast<double>(ms.size()), ms.back());
    }
};

void MeasureVigenere(const std::vector<Text>& sentences, std::size_t letters, Report& report, Times& times) {
    Tally tally;
    Tally readingOnly;
    const std::vector<Text> joined = JoinedTexts(sentences, letters);
    for (std::size_t i = 0; i < joined.size(); ++i) {
        const Text& plain = joined[i];
        const std::string key = KeyFor(i);
        const Text cipherText = Encipher("vigenere", plain, key);
        const Answer answer = SolveBest(cipherText);
        if (letters == 300) times.ms.push_back(answer.ms);
        const bool reads = Readable(answer) && answer.letters == Letters(plain);
        const bool right = reads && answer.recipe == "decode vigenere --key " + key;
        readingOnly.Add(reads);
        tally.Add(right);
        if (!right) report.Wrong("vigenere --key " + key + " " + std::to_string(letters) + "+", answer, cipherText);
    }
    std::printf(
        "Vigenère, key 3-8 letters, %zu+ letters: %3d/%-3d %5.1f%% right with the key (reading right: %.1f%%)\n",
        letters, tally.right, tally.total, tally.Percent(), readingOnly.Percent());
}

void MeasureKeywordAlphabet(const std::vector<Text>& sentences, std::size_t letters, Report& report, Times& times) {
    Tally wellRead;
    Tally sameKey;
    double meanRight = 0;
    const std::vector<Text> joined = JoinedTexts(sentences, letters);
    for (std::size_t i = 0; i < joined.size(); ++i) {
        const std::string key = KeyFor(i);
        const Text cipherText = Encipher("key-alphabet", joined[i], key);
        const Answer answer = SolveBest(cipherText);
        if (letters == 300) times.ms.push_back(answer.ms);
        const bool keyed = Readable(answer) && answer.recipe.rfind("decode key-alphabet --key ", 0) == 0;
        const double right = keyed ? ShareAlike(answer.letters, Letters(joined[i])) : 0.0;
        meanRight += right;
        wellRead.Add(right >= 0.95);
        // A key word with the same alphabet is the same key.
        const std::string found = keyed ? answer.recipe.substr(answer.recipe.rfind(' ') + 1) : "";
        sameKey.Add(keyed && sifry::KeyWordAlphabet(found) == sifry::KeyWordAlphabet(key));
        if (right < 0.95) {
            char what[96];
            std::snprintf(what, sizeof what, "key-alphabet --key %s %zu+ (%.1f%% right)", key.c_str(), letters,
                          100 * right);
            report.Wrong(what, answer, cipherText);
        }
    }
    std::printf(
        "keyword alphabet, key 3-8 letters, %zu+ letters: %3d/%-3d %5.1f%% with >= 95%% of letters right (letters "
        "right %.1f%% on average, the key word itself %.1f%%)\n",
        letters, wellRead.right, wellRead.total, wellRead.Percent(), 100 * meanRight / std::max(wellRead.total, 1),
        sameKey.Percent());
}

void MeasurePlainTime(const std::vector<Text>& sentences) {
    Text plain = JoinedTexts(sentences, 200).front();
    while (Letters(plain).size() > 200) plain.pop_back();
    for (const char* form : {"plain Czech", "shift 7"}) {
        sifry::CommandParams params;
        params.count = 7;
        sifry::PanelModel panel;
        sifry::Deliver(sifry::RunCommand(*sifry::FindCommandByCliName("shift"), plain, params), panel);
        const Text text = std::string(form) == "plain Czech" ? plain : panel.text();
        Times times;
        for (int run = 0; run < 21; ++run) times.ms.push_back(SolveBest(text).ms);
        times.Print((std::string("200 letters, ") + form + ", 21 runs:").c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const sifry_bench::HeldOutArguments arguments = sifry_bench::ParseHeldOutArguments(argc, argv, SIFRY_EVERYDAY);
    Report report;
    report.showWrong = arguments.showWrong;
    const std::vector<Text> sentences = sifry_bench::ReadSentences(arguments.path);
    if (sentences.empty()) {
        std::cerr << "solver_more_ciphers: no sentences in " << arguments.path << "\n";
        return 1;
    }
    std::printf("%zu sentences from %s, seed %llu\n\n", sentences.size(), arguments.path.c_str(),
                static_cast<unsigned long long>(arguments.seed));
    Rng rng(arguments.seed);
    MeasureUnkeyed(sentences, rng, report);

    std::printf("Keyed ciphers, the key from the cipher text alone (a text starts at each sentence):\n");
    Times vigenere;
    Times keyword;
    MeasureVigenere(sentences, 150, report, vigenere);
    MeasureVigenere(sentences, 300, report, vigenere);
    MeasureKeywordAlphabet(sentences, 250, report, keyword);
    MeasureKeywordAlphabet(sentences, 300, report, keyword);
    if (arguments.timing) {
        std::printf("\nTime of a whole solve, one core:\n");
        vigenere.Print("Vigenère, 300+ letters:");
        keyword.Print("keyword alphabet, 300+ letters:");
        MeasurePlainTime(sentences);
    }
    if (!report.wrong.empty()) {
        std::printf("\nwrong (case\tsolver's first recipe\tcipher text):\n");
        for (const std::string& line : report.wrong) std::printf("%s\n", line.c_str());
    }
    return 0;
}
