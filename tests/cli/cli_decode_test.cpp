// sifry-cli's decoders and solver: "decode NAME [COUNT]" after the cipher
// gives the cipher's filtered input back, refusals and malformed texts exit
// with their reasons, "solve" lists and picks candidates. Parsing is checked
// without a process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/commands.h"
#include "cli/cli_options.h"
#include "cli_test_support.h"
#include "frontend/panel_text.h"

using sifry::testing::RunCli;

namespace {

// The arguments of the decoder of a cipher's command line: "decode" goes
// before the cipher's name, the options stay.
std::vector<std::string> DecodeArgs(const std::vector<std::string>& cipherArgs) {
    // Copies the arguments and puts "decode" before the first one that is neither an option nor an
    // option's value. For --seed 42 pad 1 the 42 is passed over because optionValue is set, which
    // gives --seed 42 decode pad 1. Once named is set nothing more is inserted, so a count is
    // copied as it is. An option whose value is a separate argument has to be listed here, or the
    // value would be taken for the cipher's name.
    std::vector<std::string> args;
    bool named = false;
    bool optionValue = false;  // the argument is the value of the option before it
    for (const std::string& arg : cipherArgs) {
        if (!named && !optionValue && arg[0] != '-') {
            args.push_back("decode");
            named = true;
        }
        optionValue = arg == "--seed" || arg == "--key";
        args.push_back(arg);
    }
    return args;
}

// One trip through a cipher and back. The expected text differs from the input wherever the cipher
// filters it, by dropping blanks, folding letters or leaving out punctuation.
struct RoundTrip {
    std::vector<std::string> cipherArgs;
    std::string input;
    std::string expected;  // what the decoder prints: the cipher's filtered input
};

TEST(CliDecode, EveryDecoderReadsBackWhatItsCipherWrote) {
    // The grids drop the line ends before they lay the text out.
    const std::string grid = "Příliš žluťoučký kůň\núpěl ďábelské ódy";
    const std::string gridKept = "Příliš žluťoučký kůňúpěl ďábelské ódy";
    // Each expected text shows what its cipher keeps. Morse comes back in small letters without
    // accents, polybius reads Q back as K, and phone loses the comma. Rails drops the line end
    // even with --keep-blanks, while interleave gives it back.
    const std::vector<RoundTrip> cases = {
        {{"morse"}, "Ahoj světe", "ahoj svete"},
        {{"reverse"}, "Ahoj\nsvěte\n\n!", "Ahoj\nsvěte\n\n!"},
        {{"swap"}, "Ahoj světe", "Ahojsvěte"},
        {{"swap"}, "Ahoj", "Ahoj"},
        {{"shift", "3"}, "Ahoj světe", "AHOJSVETE"},
        {{"shift", "25"}, "xyz abc", "XYZABC"},
        {{"--keep-blanks", "shift", "3"}, "Ahoj, světe!\nxyz 123", "AHOJ, SVETE!\nXYZ 123"},
        {{"--seed", "42", "pad", "1"}, "Sraz u mlýna", "Srazumlýna"},
        {{"--seed", "7", "--keep-blanks", "pad", "3"}, "Sraz u mlýna\nv pět", "Sraz u mlýna\nv pět"},
        {{"interleave", "3"}, "ABCDEFGHI", "ABCDEFGHI"},
        {{"interleave", "4"}, "Příliš žluťoučký kůň", "Přílišžluťoučkýkůň"},
        {{"--keep-blanks", "interleave", "5"}, "Ahoj světe\nnazdar", "Ahoj světe\nnazdar"},
        {{"neighbours"}, "Ahoj světe, 2026", "AHOJ SVETE, 2026"},
        {{"columns"}, grid, gridKept},
        {{"columns-alt"}, grid, gridKept},
        {{"rows-lr"}, grid, gridKept},
        {{"rows-rl"}, grid, gridKept},
        {{"spiral"}, "ABCDEFGHI", "ABCDEFGHI"},
        {{"spiral"}, grid, gridKept},
        {{"numbers"}, "Ahoj 2026", "AHOJ 2026"},
        {{"mirror"}, "Ahoj, světe 2026", "AHOJ, SVETE 2026"},
        {{"keyboard"}, "Ahoj, světe 2026", "AHOJ, SVETE 2026"},
        {{"--key", "Žluťoučký", "key-alphabet"}, "Ahoj, světe 2026", "AHOJ, SVETE 2026"},
        {{"--key", "klíč", "vigenere"}, "Ahoj, světe\nchata", "AHOJ, SVETE\nCHATA"},
        {{"polybius"}, "Quido a chata", "KUIDO A CHATA"},
        {{"--key", "zebra", "polybius"}, "Ahoj, světe!\nNa shledanou", "AHOJ SVETE\nNA SHLEDANOU"},
        {{"phone"}, "Ahoj, světe", "AHOJ SVETE"},
        {{"polish-cross"}, "Chata a chalupa", "CHATA A CHALUPA"},
        {{"binary"}, "Ahoj, světe", "AHOJ SVETE"},
        {{"rails", "3"}, "Příliš žluťoučký kůň", "Přílišžluťoučkýkůň"},
        {{"--keep-blanks", "rails", "4"}, "Ahoj světe\nnazdar", "Ahoj světenazdar"},
    };
    for (const RoundTrip& c : cases) {
        const std::vector<std::string> decodeArgs = DecodeArgs(c.cipherArgs);
        SCOPED_TRACE(c.cipherArgs.back() + " on \"" + c.input + "\"");
        const auto ciphered = RunCli(c.cipherArgs, c.input);
        ASSERT_EQ(ciphered.exitCode, 0) << ciphered.err;
        // The decoder gets the cipher's exact output and the same key, seed and count; the pad
        // could not be undone with another seed.
        const auto decoded = RunCli(decodeArgs, ciphered.out);
        EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
        EXPECT_EQ(decoded.out, c.expected) << "cipher text: \"" << ciphered.out << "\"";
        EXPECT_EQ(decoded.err, "");
    }
}

// Every row of the table with a way back, through the program: its cipher
// and then its decoder give the cipher's filtered input back, so a new row
// is tried here without a line of its own.
TEST(CliDecode, EveryRowsDecoderUndoesItsCipher) {
    const std::string input = "Příliš žluťoučký kůň úpěl ďábelské ódy";
    const sifry::Text panelInput = sifry::frontend::Utf8ToPanelText(input).value();
    for (const sifry::CipherCommand& row : sifry::CipherCommands()) {
        if (!row.decode || row.cliName == std::string_view("morse")) continue;  // Morse comes back small: above
        std::vector<std::string> cipherArgs;
        if (row.keyWord != sifry::KeyWord::None) cipherArgs = {"--key", "klíč"};
        cipherArgs.push_back(row.cliName);
        // Rows with a dialog take a count; for a row without one, such as reverse, an extra
        // argument to the decoder is a usage error.
        if (row.dialog) cipherArgs.push_back("3");
        sifry::Text kept = sifry::PrepareInput(row, panelInput, true);
        // The command runs without --keep-blanks, so a row whose check box is shown drops the
        // blanks, and the expected text has to drop them too.
        if (row.dialog && row.dialog->checkBoxShown) kept = sifry::StripBlanks(kept);
        SCOPED_TRACE(row.cliName);
        const auto ciphered = RunCli(cipherArgs, input);
        ASSERT_EQ(ciphered.exitCode, 0) << ciphered.err;
        const auto decoded = RunCli(DecodeArgs(cipherArgs), ciphered.out);
        EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
        EXPECT_EQ(decoded.out, sifry::frontend::PanelTextToUtf8(kept)) << "cipher text: \"" << ciphered.out << "\"";
    }
}

TEST(CliDecode, RawBytesRoundTripToo) {
    // The reversal writes LF CR; its decoder reads the bytes as a panel would.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--raw", "reverse"}, {"--raw", "columns"}, {"--raw", "spiral"}, {"--raw", "numbers"}}) {
        const std::string input = "ab\r\ncd\r\n\r\nef";
        const auto ciphered = RunCli(args, input);
        ASSERT_EQ(ciphered.exitCode, 0) << ciphered.err;
        const auto decoded = RunCli(DecodeArgs(args), ciphered.out);
        EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
        // args[1] is the command, after --raw. Numbers folds to capitals and keeps the line ends,
        // reverse gives the input back whole, and the two grids drop the line ends.
        const std::string kept = args[1] == "numbers" ? "AB\r\nCD\r\n\r\nEF" : args[1] == "reverse" ? input : "abcdef";
        EXPECT_EQ(decoded.out, kept) << args[1];
    }
}

TEST(CliDecode, CountsAreTheCiphersWithATrueModularShift) {
    struct Case {
        std::vector<std::string> args;
        std::string input, expected;
    };
    // Decoding by -3 moves letters forward, so XYZA gives ABCD: X, Y and Z wrap to A, B and C
    // instead of leaving the alphabet. A count of 29 acts as 3, a plus sign is accepted, and a pad
    // of 0 or an interleave of 1 changes nothing.
    const std::vector<Case> cases = {
        {{"decode", "shift", "-3"}, "XYZA", "ABCD"},   {{"decode", "shift", "29"}, "DEF", "ABC"},
        {{"decode", "shift", "+1"}, "b", "A"},         {{"decode", "pad", "0"}, "abc", "abc"},
        {{"decode", "interleave", "1"}, "ABC", "ABC"},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(c.args, c.input);
        EXPECT_EQ(result.exitCode, 0) << c.args[1] << " " << c.args[2] << ": " << result.err;
        EXPECT_EQ(result.out, c.expected) << c.args[1] << " " << c.args[2];
    }
}

TEST(CliDecode, MorseReportsEachUnknownGroupAsUnmorseDoes) {
    // The group of eight dots is no known letter, so it is copied together with its slash. It
    // comes twice and the message is expected twice, yet the exit code stays 0.
    const auto result = RunCli({"decode", "morse"}, ".-/......../-.../......../");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "a......../b......../");
    EXPECT_EQ(result.err, sifry::testing::kMorseMessageLine + sifry::testing::kMorseMessageLine);
}

TEST(CliDecode, MorseReadsMarksTheCodePageLacks) {
    // Bullet operators and minus signs have no code-page-1250 byte; for the
    // Morse decoder they are marks. Elsewhere they are still refused.
    const auto decoded = RunCli({"decode", "morse"}, "∙−/••••/−−−/•−−− / ∙∙∙");
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(decoded.out, "ahoj s");
    // The solver reads them so too, and keeps the marks the code page has.
    const auto solved = RunCli({"solve", "--best"}, "∙∙∙/∙−∙/∙−/−−∙∙//∙∙−//−−/∙−∙∙/−∙−−/−∙/∙−//••∙−//∙−−∙/∙/−/");
    EXPECT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_EQ(solved.out, "sraz u mlyna v pet");
    // Ordinary prose with an en dash must come out as typed: reading such characters as marks may
    // not spoil a text that is not Morse.
    const auto prose = RunCli({"solve", "--best"}, "Sraz u starého mlýna – v pět hodin večer");
    EXPECT_EQ(prose.out, "Sraz u starého mlýna – v pět hodin večer");
    const auto reversed = RunCli({"reverse"}, "∙−");
    EXPECT_EQ(reversed.exitCode, 1);
    EXPECT_EQ(reversed.err, "sifry-cli: line 1, column 1: character U+2219 has no code-page-1250 form\n");
}

TEST(CliDecode, CiphersWithoutAWayBackSayWhy) {
    for (const char* name : {"sets", "skip", "unmorse"}) {
        // Each name is tried with and without a count, and a count does not turn the refusal into
        // a usage error. The expected reason is read from the command table, so the names must be
        // rows of it.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"decode", name}, std::vector<std::string>{"decode", name, "3"}}) {
            const auto result = RunCli(args, "ABC");
            EXPECT_EQ(result.exitCode, 2) << name;
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "sifry-cli: " + std::string(sifry::FindCommandByCliName(name)->decodeRefusal) + "\n")
                << name;
        }
    }
    // Here the Czech words themselves are pinned, while the loop above accepts whatever reason the
    // table holds. The empty input shows that the refusal does not depend on the text.
    const auto sets = RunCli({"decode", "sets"}, "");
    EXPECT_NE(sets.err.find("pořadí písmen mezi množinami se ztratilo"), std::string::npos) << sets.err;
}

TEST(CliDecode, UsageErrorsExitTwo) {
    // Each line is wrong in its arguments alone: a missing, unknown or undecodable name, a count
    // that is absent, malformed or not wanted, a --top below 1, and --top or --best used together
    // or without solve. The exit code is that of a refusal, but a refusal prints just its reason
    // and these print the usage.
    const std::vector<std::vector<std::string>> lines = {
        {"decode"},
        {"decode", "upper"},
        {"decode", "nonsense"},
        {"decode", "shift"},
        {"decode", "shift", "x"},
        {"decode", "reverse", "3"},
        {"decode", "shift", "3", "4"},
        {"solve", "3"},
        {"solve", "--top", "0"},
        {"solve", "--top", "x"},
        {"solve", "--top", "3", "--best"},
        {"--best", "reverse"},
        {"--top", "2", "decode", "reverse"},
    };
    for (const auto& args : lines) {
        const auto result = RunCli(args, "ABC");
        std::string line;
        for (const auto& arg : args) line += arg + " ";
        EXPECT_EQ(result.exitCode, 2) << line << result.err;
        EXPECT_NE(result.err.find("Usage: sifry-cli"), std::string::npos) << line;
        EXPECT_EQ(result.out, "") << line;
    }
}

TEST(CliDecode, MalformedTextNamesItsLineAndColumn) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string where;  // the start of the message after "sifry-cli: "
    };
    const std::vector<Case> cases = {
        {{"decode", "neighbours"}, "ZBBD\nZBAD", "line 2, column 3: "},
        {{"decode", "neighbours"}, "ZBB", "line 1, column 3: "},
        {{"decode", "numbers"}, "1,2,\n\n30,", "line 3, column 1: "},
        {{"decode", "numbers"}, "8-1-27", "line 1, column 5: "},
        {{"decode", "morse"}, ".-/..\n-x-", "line 2, column 2: "},
        {{"decode", "spiral"}, "ab\nc\n", "line 1, column 2: "},
        {{"decode", "neighbours"}, "ZB ZBAD", "line 1, column 6: "},
        {{"decode", "columns"}, "A\nBCDEFGH", "line 2, column 4: "},
        {{"decode", "rows-rl"}, "cba\ndefghi", "line 2, column 4: "},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(c.args, c.input);
        EXPECT_EQ(result.exitCode, 1) << c.input;
        EXPECT_EQ(result.out, "") << c.input;
        // rfind with position 0 looks at the start of the message only, so the place is pinned and
        // the reason after it is left open.
        EXPECT_EQ(result.err.rfind("sifry-cli: " + c.where, 0), 0u) << c.input << " -> " << result.err;
    }
}

TEST(CliSolve, BestPrintsTheTextAndItsRecipe) {
    const auto ciphered = RunCli({"shift", "7"}, "Příliš žluťoučký kůň úpěl ďábelské ódy");
    ASSERT_EQ(ciphered.exitCode, 0);
    const auto solved = RunCli({"solve", "--best"}, ciphered.out);
    EXPECT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_EQ(solved.out, "PRILISZLUTOUCKYKUNUPELDABELSKEODY");
    // Only the first line is compared, which leaves room for a warning after the recipe. Without a
    // line end, find gives npos, the sum wraps to 0 and the empty string fails the check.
    EXPECT_EQ(solved.err.substr(0, solved.err.find('\n') + 1), "recipe: decode shift 7\n");

    // A chain of two, named as a pipe of decoders; the recipe decodes it.
    const auto columns = RunCli({"columns"}, "Sraz u starého mlýna v pět hodin");
    // The text went through columns first and reverse second, so the recipe names the decoders in
    // the opposite order, the one in which they have to run.
    const auto chain = RunCli({"reverse"}, columns.out);
    const auto best = RunCli({"solve", "--best"}, chain.out);
    EXPECT_EQ(best.exitCode, 0) << best.err;
    EXPECT_EQ(best.out, "Sraz u starého mlýna v pět hodin");
    EXPECT_EQ(best.err, "recipe: decode reverse | decode columns\n");
}

TEST(CliSolve, TopListsScoreRecipeAndPreview) {
    const auto ciphered = RunCli({"shift", "3"}, "Sraz u starého mlýna v pět hodin, heslo je kapradí");
    for (int top : {1, 3, 10}) {
        // For 10 the option is left out, which checks that solve alone lists ten candidates.
        const std::vector<std::string> args = top == 10
                                                  ? std::vector<std::string>{"solve"}
                                                  : std::vector<std::string>{"solve", "--top", std::to_string(top)};
        const auto solved = RunCli(args, ciphered.out);
        ASSERT_EQ(solved.exitCode, 0) << solved.err;
        EXPECT_EQ(solved.err, "");
        std::vector<std::string> lines;
        // Cuts the output at each line end and insists that the last line has one too, so an
        // unfinished line cannot slip into the count.
        for (std::size_t start = 0; start < solved.out.size();) {
            const std::size_t end = solved.out.find('\n', start);
            ASSERT_NE(end, std::string::npos) << "every line ends";
            lines.push_back(solved.out.substr(start, end - start));
            start = end + 1;
        }
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(top));
        // The score is taken from the line itself, so its value is not pinned; the recipe and the
        // preview behind it are.
        EXPECT_EQ(lines.front(), lines.front().substr(0, lines.front().find('\t')) +
                                     "\tdecode shift 3\tSRAZUSTAREHOMLYNAVPETHODIN,HESLOJEKAPRADI");
        // A start value far above the scores lets the first line pass; after it, equal scores may
        // follow one another.
        double previous = 1e300;
        for (const std::string& line : lines) {
            const std::size_t tab = line.find('\t');
            ASSERT_NE(tab, std::string::npos) << line;
            ASSERT_NE(line.find('\t', tab + 1), std::string::npos) << line;
            const double score = std::stod(line.substr(0, tab));
            EXPECT_LE(score, previous) << line;  // best first
            previous = score;
            EXPECT_EQ(line.substr(tab + 1, 7), "decode ") << line;
        }
    }
    // Line ends show as spaces; the preview is UTF-8 like every output.
    const auto lines = RunCli({"solve", "--top", "1"}, "Příliš\nžluťoučký");
    EXPECT_EQ(lines.exitCode, 0) << lines.err;
    // The input has a line end of its own, so a single one in the output means that the preview
    // did not carry it over.
    EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), 1) << lines.out;
}

TEST(CliSolve, NothingToReadIsAnError) {
    for (const std::string input : {"", "   \n"}) {
        // A text of blanks alone has its own message, apart from the one for letters that do not
        // read as Czech.
        const auto result = RunCli({"solve", "--best"}, input);
        EXPECT_EQ(result.exitCode, 1) << "\"" << input << "\"";
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "sifry-cli: no decoder reads this text\n");
    }
}

// What the solver found: plain Czech needs no decoding, nothing readable is
// an error, and a short text is answered with a warning.
TEST(CliSolve, SaysWhatItFound) {
    const auto plain = RunCli({"solve", "--best"}, "Sraz u starého mlýna v pět hodin");
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, "Sraz u starého mlýna v pět hodin");
    EXPECT_EQ(plain.err, "recipe: none\n");
    const auto listed = RunCli({"solve", "--top", "3"}, "Sraz u starého mlýna v pět hodin");
    // The six characters from the first tab on are the recipe field of the best line with both its
    // tabs, so plain Czech is listed first as needing no decoder.
    EXPECT_EQ(listed.out.substr(listed.out.find('\t'), 6), "\tnone\t");

    const auto random = RunCli({"solve", "--best"}, "QXKZVWJPQHGXZTRWBNMQLKJHGFDSPOIUZTREWQ");
    EXPECT_EQ(random.exitCode, 1);
    EXPECT_EQ(random.out, "");
    EXPECT_EQ(random.err, "sifry-cli: nothing reads as Czech: no decoding of this text gives a readable text\n");

    // DKRM is AHOJ shifted by 3, but four letters allow other readings, so the test asks for some
    // answer without saying which. The line end before the warning shows that it starts a line of
    // its own after the recipe.
    const auto shortText = RunCli({"solve", "--best"}, "DKRM");
    EXPECT_EQ(shortText.exitCode, 0);
    EXPECT_FALSE(shortText.out.empty());
    EXPECT_NE(shortText.err.find("\nsifry-cli: warning: the text is too short for a sure answer"), std::string::npos)
        << shortText.err;
}

TEST(CliDecodeHelp, ListsEveryDecoderRefusalAndTheSolver) {
    const auto help = RunCli({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.decode) {
            std::string name = "  decode " + std::string(command.cliName);
            if (command.dialog) name += " COUNT";
            // The blank after the name keeps decode columns from matching the entry of decode
            // columns-alt. The entry is then cut out as one line, so the caption has to stand
            // beside its own command.
            const std::size_t at = help.out.find(name + " ");
            ASSERT_NE(at, std::string::npos) << name;
            const std::string line = help.out.substr(at, help.out.find('\n', at) - at);
            EXPECT_NE(line.find(command.decodeCaption), std::string::npos) << line;
        } else if (command.decodeRefusal) {
            // A refused decoder is listed with its reason; a row with neither a decoder nor a
            // refusal is passed over.
            EXPECT_NE(help.out.find("decode " + std::string(command.cliName) + ": " + command.decodeRefusal),
                      std::string::npos)
                << command.cliName;
        }
    }
    EXPECT_NE(help.out.find("  solve                 Rozluštit..."), std::string::npos);
    EXPECT_NE(help.out.find("--top N"), std::string::npos);
    EXPECT_NE(help.out.find("--best"), std::string::npos);
}

TEST(CliDecodeOptions, ParseIntoTheDecoderAndTheSolver) {
    using namespace sifry::cli;
    // Here -4 has to be read as the count and not as an option, and -i is accepted after the
    // command's own words.
    std::vector<std::string_view> args = {"--keep-blanks", "decode", "interleave", "-4", "-i", "in.txt"};
    auto line = ParseArguments(args);
    ASSERT_TRUE(line.ok()) << line.failure().reason;
    EXPECT_EQ(line.value().action, CliAction::Run);
    const auto* decoder = sifry::testing::CommandAs<sifry::frontend::DecoderRun>(line.value().options.command);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->row, sifry::FindCommandByCliName("interleave"));
    EXPECT_EQ(line.value().options.count, -4);
    EXPECT_EQ(line.value().options.inputFile, "in.txt");

    args = {"solve", "--top=3"};
    line = ParseArguments(args);
    ASSERT_TRUE(line.ok()) << line.failure().reason;
    EXPECT_TRUE(std::holds_alternative<SolverRun>(line.value().options.command));
    EXPECT_EQ(line.value().options.top, 3);

    args = {"decode", "sets", "2"};
    line = ParseArguments(args);
    ASSERT_TRUE(line.ok());
    // A refusal is a successful parse with an action of its own, not a failure, so ok() is true
    // and the reason travels in the result.
    EXPECT_EQ(line.value().action, CliAction::Refuse);
    EXPECT_EQ(line.value().refusal, sifry::FindCommandByCliName("sets")->decodeRefusal);
    // --help wins over a refusal.
    args = {"decode", "sets", "--help"};
    line = ParseArguments(args);
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.value().action, CliAction::Help);
}

}  // namespace
