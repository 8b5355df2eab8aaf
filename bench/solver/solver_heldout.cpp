// How often "sifry-cli solve --best" gives the right answer on held-out
// Czech: everyday sentences that neither the letter model nor any test nor
// any of the solver's rules was made from (everyday_cs.txt).
//
// Each sentence, cut to three ranges of letters (8-15, 16-25, 26-80), is
// enciphered in every form: by each cipher as the program writes it, and as
// people write the same cipher by hand (Morse with spaces, "|" or bullets,
// letter numbers with hyphens, spaces or leading zeros, grids with their
// trailing blanks trimmed, letters in groups of five or broken across two
// lines). The answer is right when the solver's first reading has the
// expected letters (folded, in order; blanks and punctuation are layout) and
// the solver does not call the text unreadable. Then chains of two ciphers
// (16-25 letters), plain Czech (right: recipe "none"), and random letters,
// uniform and with Czech frequencies (right: "nothing reads as Czech").
// Last, the time for 200 letters and for 1 MB, and the peak memory.
//
//   solver_heldout [SENTENCES.txt] [--seed S] [--wrong] [--no-timing]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/solver/cipher_cases.h"
#include "bench/solver/heldout_texts.h"
#include "ciphers/cp1250.h"
#include "ciphers/text.h"
#include "solver/solver.h"

namespace {

using sifry::Text;
using Rng = std::mt19937_64;

using sifry_bench::Cut;
using sifry_bench::LetterCount;
using sifry_bench::Letters;
using sifry_bench::Range;

// The ranges meet without overlapping, so a cut of 15 letters is short and one of 16 is middle.
// MeasureForms puts them in an array in this order and takes index 2 as the long one.
constexpr Range kShort{"8-15", 8, 15};
constexpr Range kMiddle{"16-25", 16, 25};
constexpr Range kLong{"26-80", 26, 80};

// A form of writing a cipher: the cipher text for a plain text, and the
// letters the reading must give.
struct Written {
    Text cipherText;
    Text expected;  // folded letters
};
using FormFn = std::function<Written(const Text& plain, Rng& rng)>;

struct Form {
    // The blank in a name carries meaning: MeasureForms counts a form without one among the
    // program's own, so the name of a form written by hand needs a blank.
    std::string name;
    FormFn write;
};

// Hands out a reference into the list of CipherCases(), so that list has to outlive the caller's
// use. An unknown name ends the program instead of measuring some other cipher.
const sifry_bench::CipherCase& Case(const char* name) {
    for (const auto& c : sifry_bench::CipherCases())
        if (std::string(c.cliName) == name) return c;
    std::abort();
}

// The expected letters come from the plain text that Encipher reports back, not from the argument,
// so the reading is held against what was really enciphered.
Written ByProgram(const sifry_bench::CipherCase& c, const Text& plain, Rng& rng) {
    const auto e = sifry_bench::Encipher(c, plain, rng);
    return {e.cipherText, Letters(e.plain)};
}

// Splits at blanks and keeps just the folded letters of each piece. A piece without letters is
// dropped, so "a - b" gives two words and the callers never write two word gaps in a row.
std::vector<Text> Words(const Text& plain) {
    std::vector<Text> words;
    for (std::size_t i = 0; i < plain.size();) {
        // Without another blank find gives npos, which the minimum turns into the end of the text;
        // i then steps past the end and the loop stops.
        const std::size_t end = std::min(plain.find(' ', i), plain.size());
        const Text word = Letters(plain.substr(i, end - i));
        if (!word.empty()) words.push_back(word);
        i = end + 1;
    }
    return words;
}

// Morse by hand: each letter's marks, letters and words apart as given;
// `dot` and `dash` replace the marks.
Written HandMorse(const Text& plain, const char* letterGap, const char* wordGap, const char* end, char dot, char dash) {
    Text out;
    const std::vector<Text> words = Words(plain);
    // Gaps go between items and never after the last; what closes the text is `end` alone. With
    // "|", "||" and "|" the words AB C become ".-|-...||-.-.|".
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (w > 0) out += wordGap;
        for (std::size_t l = 0; l < words[w].size(); ++l) {
            if (l > 0) out += letterGap;
            // The cast keeps the character code from being negative where char is signed.
            for (const char mark : sifry::CharToMorse(static_cast<unsigned char>(words[w][l])))
                out.push_back(mark == '.' ? dot : mark == '-' ? dash : mark);
        }
    }
    return {out + end, Letters(plain)};
}

// Letter numbers by hand: A = 1, numbers and words apart as given.
Written HandNumbers(const Text& plain, const char* numberGap, const char* wordGap, bool zeros) {
    Text out;
    const std::vector<Text> words = Words(plain);
    // With zeros, a blank between numbers and " / " between words, AB C becomes "01 02 / 03".
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (w > 0) out += wordGap;
        for (std::size_t l = 0; l < words[w].size(); ++l) {
            if (l > 0) out += numberGap;
            // Relies on Words giving capitals A to Z only: A is 1 and Z is 26, so one leading zero
            // is enough to make two digits.
            const int number = words[w][l] - 'A' + 1;
            if (zeros && number < 10) out += "0";
            out += std::to_string(number);
        }
    }
    return {out, Letters(plain)};
}

// A grid as an editor keeps it: no blanks at the ends of lines, no blank
// lines at the end.
Text Trimmed(const Text& grid) {
    std::vector<Text> lines;
    // The <= lets an empty text, or one that ends in a line end, yield a last empty line; the loop
    // over `lines` below takes it off again. For example "AB  \r\nC \r\n   " becomes
    // "AB\r\nC\r\n".
    for (std::size_t i = 0; i <= grid.size();) {
        std::size_t end = grid.find("\r\n", i);
        if (end == Text::npos) end = grid.size();
        Text line = grid.substr(i, end - i);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        // Skips the two characters of the line end. After the last line `end` is the size, so i
        // passes it and the loop ends.
        i = end + 2;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    Text out;
    // Each kept line gets a line end, the last one too, even if the grid had none there.
    for (const Text& line : lines) out += line + "\r\n";
    return out;
}

// Puts a blank before every character whose index is a multiple of `group`, except the first:
// seven letters in fives give "ABCDE FG", with no blank at either end. Blanks already in the text
// count as characters, so callers pass text without them. `group` must not be 0.
Text InGroups(const Text& text, std::size_t group) {
    Text out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && i % group == 0) out += ' ';
        out.push_back(text[i]);
    }
    return out;
}

// With an odd length the second line is the longer: 7 characters break into 3 and 4.
Text BrokenInTwo(const Text& text) { return text.substr(0, text.size() / 2) + "\r\n" + text.substr(text.size() / 2); }

// The program's own cipher, blanks dropped (the dialog's default), then laid
// out by hand.
Written LaidOut(const char* cipher, const Text& plain, Rng& rng, const std::function<Text(const Text&)>& layout) {
    // A copy, so that switching the check box off stays within this form and the shared case keeps
    // its setting for ByProgram and the chains.
    sifry_bench::CipherCase c = Case(cipher);
    c.checkBox = false;
    const auto e = sifry_bench::Encipher(c, plain, rng);
    return {layout(e.cipherText), Letters(e.plain)};
}

std::vector<Form> Forms() {
    std::vector<Form> forms;
    for (const auto& c : sifry_bench::CipherCases()) {
        // Captures the case by reference, and the form is run after this function has returned;
        // this holds only while the list behind CipherCases() stays in place.
        forms.push_back({c.cliName, [&c](const Text& plain, Rng& rng) { return ByProgram(c, plain, rng); }});
    }
    // Bullet and en dash as single CP1250 bytes, the encoding of Text. They lie above 127, hence
    // the casts.
    const char bullet = static_cast<char>(0x95);
    const char enDash = static_cast<char>(0x96);
    forms.push_back({"morse spaced", [](const Text& p, Rng&) { return HandMorse(p, " ", " / ", "", '.', '-'); }});
    forms.push_back({"morse two spaces", [](const Text& p, Rng&) { return HandMorse(p, " ", "  ", "", '.', '-'); }});
    forms.push_back({"morse |", [](const Text& p, Rng&) { return HandMorse(p, "|", "||", "|", '.', '-'); }});
    forms.push_back({"morse / no end", [](const Text& p, Rng&) { return HandMorse(p, "/", "//", "", '.', '-'); }});
    // Captures by value: the two marks are locals of this function and gone when the form is run.
    forms.push_back(
        {"morse bullets", [=](const Text& p, Rng&) { return HandMorse(p, "/", "//", "/", bullet, enDash); }});
    forms.push_back({"morse lines", [](const Text& p, Rng&) { return HandMorse(p, " ", "\r\n", "", '.', '-'); }});
    forms.push_back({"numbers hyphens", [](const Text& p, Rng&) { return HandNumbers(p, "-", " ", false); }});
    forms.push_back({"numbers spaces", [](const Text& p, Rng&) { return HandNumbers(p, " ", " / ", false); }});
    forms.push_back({"numbers zeros", [](const Text& p, Rng&) { return HandNumbers(p, " ", " / ", true); }});
    forms.push_back({"numbers commas", [](const Text& p, Rng&) { return HandNumbers(p, ",", ", ", false); }});
    // The loop variable is a pointer to a string literal, so the lambda can keep a copy of it
    // after the loop.
    for (const char* grid : {"columns", "columns-alt", "rows-lr", "rows-rl", "spiral"}) {
        forms.push_back({std::string(grid) + " trimmed",
                         [grid](const Text& p, Rng& rng) { return LaidOut(grid, p, rng, Trimmed); }});
    }
    for (const char* cipher : {"shift", "swap", "interleave", "pad"}) {
        // Encipher runs with the blanks dropped, so the blanks in the cipher text are those of the
        // grouping and tell nothing about the words.
        forms.push_back({std::string(cipher) + " in fives", [cipher](const Text& p, Rng& rng) {
                             return LaidOut(cipher, p, rng, [](const Text& t) { return InGroups(t, 5); });
                         }});
    }
    for (const char* cipher : {"interleave", "pad"}) {
        forms.push_back({std::string(cipher) + " two lines",
                         [cipher](const Text& p, Rng& rng) { return LaidOut(cipher, p, rng, BrokenInTwo); }});
    }
    return forms;
}

struct Tally {
    int right = 0;
    int total = 0;
    // A row without a single try shows 0 instead of dividing by zero; 100.0 makes the division one
    // of doubles.
    double Percent() const { return total == 0 ? 0 : 100.0 * right / total; }
};

// A cipher text on one line, its line ends as "\\n", so that a wrong case can
// be tried again with printf '%b'.
std::string OneLine(const Text& text) {
    // Cuts to 200 characters while the text is still CP1250, so the cut cannot split a UTF-8
    // sequence. Carriage returns are left out: "AB\r\nC" is printed as AB\nC, and a case tried
    // again from that has bare line feeds.
    std::string line;
    for (const char c : text.substr(0, 200)) {
        if (c == '\r') continue;
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return sifry::Cp1250ToUtf8(line);
}

// One object goes through all three measurements and gathers their wrong cases; main prints them
// after the tables, so that they do not break up the rows.
struct Measure {
    bool showWrong = false;
    std::vector<std::string> wrong;

    // Asks for a single candidate, so a right reading in second place counts as wrong. The letters
    // alone do not suffice: a verdict of nothing readable makes the case wrong even when they
    // match.
    bool Right(const std::string& what, const Text& cipherText, const Text& expected) {
        sifry::SolveOptions options;
        options.limit = 1;
        const sifry::SolveResult result = sifry::Solve(cipherText, options);
        // The test for an empty list comes first because front() may not be called on one.
        const bool right = !result.candidates.empty() && result.verdict != sifry::Verdict::NothingReadable &&
                           Letters(result.candidates.front().text) == expected;
        if (!right && showWrong) {
            wrong.push_back(
                what + "\t" +
                (result.candidates.empty() ? "(none)" : sifry::RecipeText(result.candidates.front().recipe)) +
                (result.verdict == sifry::Verdict::NothingReadable ? " (nothing readable)" : "") + "\t" +
                OneLine(cipherText) + "\t" + expected);
        }
        return right;
    }
};

void PrintRow(const std::string& name, const std::vector<Tally>& tallies) {
    std::printf("%-22s", name.c_str());
    for (const Tally& t : tallies) std::printf(" %4d/%-4d %5.1f", t.right, t.total, t.Percent());
    std::printf("\n");
}

// Walks form, range and sentence in a fixed order, drawing from the one generator as it goes. A
// form added in the middle can therefore change the random choices of the forms after it, and
// their figures a little, under the same seed.
void MeasureForms(const std::vector<Text>& sentences, Rng& rng, Measure& measure) {
    const Range ranges[] = {kShort, kMiddle, kLong};
    std::printf("One cipher, each form (right / tried, %%):\n%-22s", "form");
    for (const Range& r : ranges) std::printf(" %16s", r.name);
    std::printf("\n");
    std::vector<Tally> all(3);
    // A subset of `all`: the forms that ByProgram writes, kept apart so that the writing habits of
    // people do not blur the program's own result.
    std::vector<Tally> programs(3);
    double worstLong = 101;  // above any share, so that a form is named
    std::string worstForm;
    for (const Form& form : Forms()) {
        std::vector<Tally> tallies(3);
        for (std::size_t r = 0; r < 3; ++r) {
            for (const Text& sentence : sentences) {
                const std::optional<Text> plain = Cut(sentence, ranges[r]);
                // A sentence that gives no cut for this range is not a try, so the totals can
                // differ from column to column.
                if (!plain) continue;
                const Written w = form.write(*plain, rng);
                const bool right = measure.Right(form.name + " " + ranges[r].name, w.cipherText, w.expected);
                // One result goes into the form's own row and into the sum over all forms, which
                // keeps the two in step.
                for (Tally* t : {&tallies[r], &all[r]}) {
                    ++t->total;
                    t->right += right ? 1 : 0;
                }
                if (form.name.find(' ') == std::string::npos) {
                    ++programs[r].total;
                    programs[r].right += right ? 1 : 0;
                }
            }
        }
        PrintRow(form.name, tallies);
        // Strictly less, so of several forms with the same share the first one is named.
        if (tallies[2].Percent() < worstLong) {
            worstLong = tallies[2].Percent();
            worstForm = form.name;
        }
    }
    PrintRow("all forms", all);
    PrintRow("program's own forms", programs);
    std::printf("worst form at 26-80 letters: %s, %.1f%%\n\n", worstForm.c_str(), worstLong);
}

void MeasureChains(const std::vector<Text>& sentences, Rng& rng, Measure& measure) {
    std::printf("Two ciphers in a row, 16-25 letters (right / tried, %%):\n");
    // Holds pointers to names, from literals and from the cipher list. The same name can sit at
    // two addresses, so the duplicate check below compares the characters.
    std::vector<std::pair<const char*, const char*>> pairs;
    for (const auto& c : sifry_bench::CipherCases()) {
        const std::string name = c.cliName;
        // Every cipher is paired with three cheap ones, in both orders where that makes sense.
        // With swap in the outer loop and reverse here, the pairs are reverse then swap and swap
        // then reverse; the outer turn for reverse offers both again and they are refused.
        for (const char* cheap : {"reverse", "swap", "shift"}) {
            if (name == cheap) continue;
            // Morse and numbers leave no letters a shift could move.
            const bool lettersAfter = name != "morse" && name != "numbers";
            // Two cheap ciphers come up twice: count each order once.
            const auto add = [&pairs](const char* a, const char* b) {
                const auto same = [&](const auto& p) {
                    return std::string(p.first) == a && std::string(p.second) == b;
                };
                if (std::none_of(pairs.begin(), pairs.end(), same)) pairs.push_back({a, b});
            };
            add(cheap, c.cliName);
            // So shift then morse is tried but morse then shift is not, while morse then reverse
            // stays in.
            if (lettersAfter || std::string(cheap) != "shift") add(c.cliName, cheap);
        }
    }
    Tally all;
    int undecodable = 0;
    double worst = 100;
    std::string worstPair;
    for (const auto& [first, second] : pairs) {
        Tally tally;
        for (const Text& sentence : sentences) {
            const std::optional<Text> plain = Cut(sentence, kMiddle);
            if (!plain) continue;
            const auto a = sifry_bench::Encipher(Case(first), *plain, rng);
            // The second cipher works on the first one's output, layout included, not on its
            // letters alone.
            const auto b = sifry_bench::Encipher(Case(second), a.cipherText, rng);
            // Only a cipher with a positive maxCount has a count in its step; the others get none,
            // whatever e.count holds.
            auto step = [](const char* name, const sifry_bench::Enciphered& e) {
                const bool counted = Case(name).maxCount > 0;
                return sifry::DecodeStep{name, counted ? std::optional<int>(e.count) : std::nullopt};
            };
            // The steps undo the chain from the outside in: the second cipher first, then the
            // first. The result is what a solver with the right recipe would read, and so the
            // measure of what can be asked of it.
            const auto truth = sifry::RunRecipe({step(second, b), step(first, a)}, b.cipherText);
            if (!truth.ok()) continue;
            // A transposition that kept the blanks, then a cipher that drops
            // them, loses the order of the letters: no reading can be right.
            if (Letters(truth.value()) != Letters(a.plain)) {
                // These stay out of the totals, so the share speaks only of chains that still have
                // an answer; the number is printed below the table.
                ++undecodable;
                continue;
            }
            const bool right =
                measure.Right(std::string(first) + " then " + second, b.cipherText, Letters(truth.value()));
            ++tally.total;
            tally.right += right ? 1 : 0;
        }
        // Sums tries, not shares, so a pair with more tries weighs more: 10 of 10 and 0 of 5 give
        // 66.7%, not 50%.
        all.total += tally.total;
        all.right += tally.right;
        std::printf("%-24s %4d/%-4d %5.1f\n", (std::string(first) + " then " + second).c_str(), tally.right,
                    tally.total, tally.Percent());
        if (tally.total > 0 && tally.Percent() < worst) {
            worst = tally.Percent();
            worstPair = std::string(first) + " then " + second;
        }
    }
    std::printf("%-24s %4d/%-4d %5.1f\nworst chain: %s, %.1f%%\n", "all chains", all.right, all.total, all.Percent(),
                worstPair.c_str(), worst);
    std::printf("not counted: %d chains that lost the order of their letters\n\n", undecodable);
}

// Checks both directions of the verdict: plain text must be left as it is, and random letters must
// be refused. Solve is called directly, not through Measure::Right, because here the verdict
// decides.
void MeasureVerdicts(const std::vector<Text>& sentences, Rng& rng, Measure& measure) {
    Tally plain;
    Tally uniform;
    Tally czechLetters;
    sifry::SolveOptions options;
    options.limit = 2;
    for (const Text& sentence : sentences) {
        for (const Range& range : {kMiddle, kLong}) {
            const std::optional<Text> cut = Cut(sentence, range);
            if (!cut) continue;
            const sifry::SolveResult result = sifry::Solve(*cut, options);
            // Stricter than the test for ciphers: the text must come back character for character,
            // blanks and punctuation included, not just with the same letters.
            const bool right = result.verdict == sifry::Verdict::AlreadyCzech && !result.candidates.empty() &&
                               result.candidates.front().text == *cut;
            ++plain.total;
            plain.right += right ? 1 : 0;
            if (!right && measure.showWrong) {
                measure.wrong.push_back("plain\t" +
                                        (result.candidates.empty()
                                             ? std::string("(none)")
                                             : sifry::RecipeText(result.candidates.front().recipe)) +
                                        "\t" + sifry::Cp1250ToUtf8(*cut));
            }
        }
        // Random letters as long as the sentence's (16 to 80), in words as long as its.
        Text letters = Letters(sentence).substr(0, 80);
        // Applies to the random letters only; the plain cuts of this sentence have been counted by
        // now.
        if (letters.size() < 16) continue;
        Text shuffled = letters;
        // A shuffle keeps the sentence's exact letter counts and loses only their order, so letter
        // frequencies alone cannot show that this text is nonsense.
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        Text random = letters;
        // Every letter is replaced, so only the length of the sentence is left.
        for (char& c : random) c = static_cast<char>('A' + rng() % 26);
        // The pairs are copied in the loop, but they hold pointers, so the counts reach the
        // tallies outside.
        for (auto [text, tally] : {std::pair{shuffled, &czechLetters}, std::pair{random, &uniform}}) {
            // rng() % 5 is 0 to 4, so the group is 3 to 7 letters long, drawn once for each text.
            const Text grouped = InGroups(text, 3 + rng() % 5);
            const sifry::SolveResult result = sifry::Solve(grouped, options);
            const bool refused = result.verdict == sifry::Verdict::NothingReadable;
            ++tally->total;
            tally->right += refused ? 1 : 0;
            if (!refused && measure.showWrong)
                measure.wrong.push_back("random\t" + sifry::RecipeText(result.candidates.front().recipe) + "\t" +
                                        OneLine(grouped) + "\t" +
                                        sifry::Cp1250ToUtf8(sifry::Preview(result.candidates.front().text, 70)));
        }
    }
    std::printf("Verdicts (right / tried, %%):\n");
    std::printf("%-40s %4d/%-4d %5.1f\n", "plain Czech, 16-80 letters: none", plain.right, plain.total,
                plain.Percent());
    std::printf("%-40s %4d/%-4d %5.1f\n", "uniform random letters: refused", uniform.right, uniform.total,
                uniform.Percent());
    std::printf("%-40s %4d/%-4d %5.1f\n\n", "letters in Czech frequencies: refused", czechLetters.right,
                czechLetters.total, czechLetters.Percent());
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The peak of the whole process so far, in KiB on Linux. Two readings differ only when the work
// between them went above every earlier peak, which is why MeasureTime takes one just before the
// big solve.
long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void MeasureTime(const std::vector<Text>& sentences, Rng& rng) {
    Text prose;
    for (const Text& s : sentences) prose += s + " ";
    // 400 characters are a first cut; characters then come off the end until at most 200 letters
    // are left. Blanks and punctuation stay, so the text itself is longer than its letter count.
    Text two = prose.substr(0, 400);
    while (LetterCount(two) > 200) two.pop_back();
    const sifry_bench::Enciphered shifted = sifry_bench::Encipher(Case("shift"), two, rng);
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        const auto start = Clock::now();
        (void)sifry::Solve(shifted.cipherText);
        times.push_back(MsSince(start));
    }
    std::sort(times.begin(), times.end());
    // With 21 sorted times, index 10 has ten below it and ten above. The index is tied to the
    // number of runs and has to change with it.
    std::printf("Time: 200 letters (shift), median of 21: %.1f ms, slowest %.1f ms\n", times[10], times.back());

    Text big;
    while (big.size() < (1u << 20)) big += prose;
    // Whole copies of the prose overshoot; the cut makes the text exactly 1,048,576 characters.
    big.resize(1u << 20);
    sifry::CommandParams params;
    params.count = 7;
    sifry::PanelModel panel;
    // Runs the shift through the command table and takes the text from the panel, the same path
    // that the program's own output takes.
    sifry::Deliver(sifry::RunCommand(*sifry::FindCommandByCliName("shift"), big, params), panel);
    const Text cipherText = panel.text();
    // Swapping with an empty temporary gives the buffer back, where clear() would keep its
    // capacity, so the plain megabyte is not still held during the solve.
    Text().swap(big);
    const long before = PeakRssKiB();
    int reports = 0;
    sifry::SolveOptions options;
    options.wholeTexts = 1;
    // The lambda refers to the local counter, so the options must not be used after this function
    // returns.
    options.control.progress = [&](double) { ++reports; };
    const auto start = Clock::now();
    const sifry::SolveResult result = sifry::Solve(cipherText, options);
    // The temporary string behind c_str() lives until the whole printf call is done.
    std::printf("Time: 1 MiB (shift 7): %.0f ms, %d progress reports, answer %s\n", MsSince(start), reports,
                result.candidates.empty() ? "(none)" : sifry::RecipeText(result.candidates.front().recipe).c_str());
    std::printf("Peak memory: %ld KiB before the 1 MiB text, %ld KiB after\n", before, PeakRssKiB());
}

}  // namespace

int main(int argc, char** argv) {
    const sifry_bench::HeldOutArguments arguments = sifry_bench::ParseHeldOutArguments(argc, argv, SIFRY_EVERYDAY);
    Measure measure;
    measure.showWrong = arguments.showWrong;
    const std::vector<Text> sentences = sifry_bench::ReadSentences(arguments.path);
    // Stops before any table is printed. MeasureTime also depends on this: it repeats the joined
    // prose until it fills 1 MiB, which needs at least one sentence.
    if (sentences.empty()) {
        std::cerr << "solver_heldout: no sentences in " << arguments.path << "\n";
        return 1;
    }
    std::printf("%zu sentences from %s, seed %llu\n\n", sentences.size(), arguments.path.c_str(),
                static_cast<unsigned long long>(arguments.seed));
    // One generator, seeded once, serves all measurements in turn, so the same seed and sentences
    // give the same cases again. Reordering the calls would change them; the timing comes last, so
    // leaving it out does not touch the other figures.
    Rng rng(arguments.seed);
    MeasureForms(sentences, rng, measure);
    MeasureChains(sentences, rng, measure);
    MeasureVerdicts(sentences, rng, measure);
    if (arguments.timing) MeasureTime(sentences, rng);
    // Filled only when wrong cases were asked for, so otherwise the heading is left out too.
    if (!measure.wrong.empty()) {
        std::printf("\nwrong (case\tsolver's first recipe\tcipher text\texpected letters):\n");
        for (const std::string& line : measure.wrong) std::printf("%s\n", line.c_str());
    }
    return 0;
}
