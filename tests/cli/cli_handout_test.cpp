// --handout FILE: the output as a printable handout instead of text, with
// the sheet's options; its usage errors, its files and its failures.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "support/scratch_dir.h"

using sifry::testing::RunCli;
using sifry::testing::RunProcess;

namespace {

// Runs sifry-cli with --handout and judges the sheet from outside: PDF through pdfinfo and
// pdftotext, the other formats by their bytes. The exit code separates the outcomes, with 2 for a
// line that cannot be used, 1 for a handout that could not be made and 0 for success, even when a
// character had to be replaced. Output paths lie in the scratch directory, so the tests can also
// check what a failed run left there.
class CliHandout : public sifry::testing::ScratchDirTest {
protected:
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(CliHandout, UsageErrorsExitTwo) {
    const std::vector<std::vector<std::string>> lines = {
        {"--handout", "zadani.txt", "columns"},              // no format of its own
        {"--handout", "zadani", "columns"},                  // no ending at all
        {"--handout", "z.pdf", "--copies", "3", "columns"},  // 1, 2 or 4
        {"--handout", "z.pdf", "--paper", "a5", "columns"},
        {"--title", "Zadání", "columns"},  // a handout's option without a handout
        {"--answer-key", "columns"},
        {"--handout", "z.pdf", "-o", "z.rtf", "columns"},
    };
    // The failure message prints line[0] and line[1], so a line added to the list needs at least
    // two arguments.
    for (const auto& line : lines) {
        const auto result = RunCli(line, "Ahoj");
        EXPECT_EQ(result.exitCode, 2) << line[0] << " " << line[1] << ": " << result.err;
        EXPECT_NE(result.err.find("Usage: sifry-cli"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

TEST_F(CliHandout, PdfWithTitleAndAnswerKeyAndNothingOnStandardOutput) {
    const std::string pdf = Path("zadani.pdf");
    const auto result = RunCli({"--handout", pdf, "--title", "Hledej mlýn", "--answer-key", "--copies", "2", "columns"},
                               "Sraz u starého mlýna");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const auto info = RunProcess("/usr/bin/pdfinfo", {pdf});
    // Three titles on two pages mean that at least two of them share a page.
    EXPECT_NE(info.out.find("Pages:           2"), std::string::npos) << info.out;
    // The "-" makes pdftotext write to standard output, where RunProcess can collect it.
    const auto text = RunProcess("/usr/bin/pdftotext", {pdf, "-"});
    EXPECT_EQ(sifry::testing::CountOccurrences(text.out, "Hledej mlýn"), 3u) << text.out;  // two copies and the key
    // This is the input, not what columns makes of it, so finding it shows that the answer key was
    // printed.
    EXPECT_NE(text.out.find("Sraz u starého mlýna"), std::string::npos) << text.out;
}

TEST_F(CliHandout, EachFormatByItsEnding) {
    // Z.PDF checks that the case of the ending does not matter.
    for (const std::string name : {"z.svg", "z.png", "Z.PDF"}) {
        const auto result = RunCli({"--handout", Path(name), "morse"}, "SOS");
        ASSERT_EQ(result.exitCode, 0) << name << ": " << result.err;
        const std::string bytes = Read(Path(name));
        const std::string start = name == "z.svg" ? "<?xml" : name == "z.png" ? "\x89PNG" : "%PDF-";
        // substr clamps to the length of the file, so an empty or short one fails the comparison
        // instead of throwing.
        EXPECT_EQ(bytes.substr(0, start.size()), start) << name;
    }
}

TEST_F(CliHandout, AFailedWriteIsAnErrorAndAHugeTextIsRefused) {
    // Despite its variable's name this is a plain file, so no path below it can be created,
    // whatever rights the test runs with.
    const std::string folder = Path("soubor");
    std::ofstream(folder) << "old";
    auto result = RunCli({"--handout", folder + "/zadani.pdf", "reverse"}, "Ahoj");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("nelze uložit"), std::string::npos) << result.err;
    EXPECT_EQ(Read(folder), "old");

    sifry::testing::ChildOptions options;
    // 8 MiB of letters, each becoming several Morse characters, goes far beyond the 250 pages the
    // message names.
    const std::string huge(8 * 1024 * 1024, 'a');
    options.input = huge;
    // The text is large, so the child gets a limit of its own; RunChild is called directly to pass
    // it.
    options.timeout = std::chrono::seconds(60);
    result = sifry::testing::RunChild(SIFRY_CLI_PATH, {"--handout", Path("velke.pdf"), "morse"}, options);
    EXPECT_EQ(result.exitCode, 1) << result.Describe();
    EXPECT_EQ(result.err, "sifry-cli: Zadání by mělo víc než 250 stran. Zkraťte text.\n");
    // The refusal must come without even an empty file at the output path.
    EXPECT_FALSE(std::ifstream(Path("velke.pdf")).good());
}

TEST_F(CliHandout, ACharacterWithoutAGlyphIsReplacedAndNamed) {
    // The literal is split because B is a hex digit and would extend the \x01 escape; the expected
    // text below is split before A for the same reason.
    const auto result = RunCli({"--handout", Path("z.svg"), "reverse"},
                               "A\x01"
                               "B");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The bytes EF BF BD are U+FFFD in UTF-8. The replacement is told on standard error, yet the
    // run still succeeds.
    EXPECT_EQ(result.err, "sifry-cli: Znak U+0001 nemá v písmu tvar; na listu je místo něj \xEF\xBF\xBD (1×).\n");
    EXPECT_NE(Read(Path("z.svg"))
                  .find("B\xEF\xBF\xBD"
                        "A"),
              std::string::npos);
}

}  // namespace
