// --input and --output: files read as the window opens them and written as it
// saves a panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli_test_support.h"
#include "richtext/rtf.h"
#include "support/scratch_dir.h"

using sifry::testing::RunCli;

namespace {

namespace fs = std::filesystem;

// Runs sifry-cli on files in a scratch directory and checks the exit code, the two output streams
// and whatever ended up on disk. Inputs are laid down with Write, whose result goes straight onto
// the command line. RTF output is read back with Read and parsed by ReadRtf, so its text is
// compared rather than its exact markup. A run that fails is expected to exit with 1.
class CliFiles : public sifry::testing::ScratchDirTest {
protected:
    std::string Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before a child process opens the path. Binary mode keeps CR LF and code page bytes
        // as given.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    static std::string Read(const std::string& path) {
        // A file that cannot be opened reads as an empty string, not as an error.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(CliFiles, ReadsRtfInput) {
    std::string rtf = Write("in.rtf",
                            "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Courier New;}}\\f0 "
                            "P\\'f8\\'edli\\'9a\\par \\u382?lu\\'9d}");
    auto result = RunCli({"-i", rtf, "fold"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "PRILIS\nZLUT");
}

// A file reads Morse look-alikes as standard input does: every one for the
// Morse decoder, those code page 1250 lacks for the solver; where each
// stood is still told for any other command.
TEST_F(CliFiles, ReadsMorseLookAlikesAsStandardInputDoes) {
    const std::string morse = Write("morse.txt", "∙∙∙/∙−∙/∙−/−−∙∙//∙∙−//−−/∙−∙∙/−∙−−/−∙/∙−//••∙−//∙−−∙/∙/−/\n");
    const auto decoded = RunCli({"-i", morse, "decode", "morse"});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(decoded.out, "sraz u mlyna v pet");
    const auto solved = RunCli({"-i", morse, "solve", "--best"});
    EXPECT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_EQ(solved.out, "sraz u mlyna v pet");
    const auto reversed = RunCli({"-i", morse, "reverse"});
    EXPECT_EQ(reversed.exitCode, 1);
    EXPECT_EQ(reversed.err,
              "sifry-cli: " + morse + ": line 1, column 1: character U+2219 has no code-page-1250 form\n");
}

TEST_F(CliFiles, ReadsCodePage1250InputAndRawGovernsOnlyOutput) {
    // These are code page 1250 bytes: F8 is ř, ED is í and 9A is š. As UTF-8 they would be
    // malformed.
    std::string text = Write("in.txt", "P\xF8\xEDli\x9A\r\nx");
    auto raw = RunCli({"--raw", "--input", text, "reverse"});
    EXPECT_EQ(raw.exitCode, 0) << raw.err;
    // With --raw the bytes come out unconverted, and CR LF is reversed byte by byte into LF CR.
    EXPECT_EQ(raw.out,
              "x\n\r\x9A"
              "il\xED\xF8P");
    // Without --raw the same file gives UTF-8 with a plain LF; upper changes only the unaccented
    // letters here.
    auto utf8 = RunCli({"--input=" + text, "upper"});
    EXPECT_EQ(utf8.out, "PříLIš\nX");
}

TEST_F(CliFiles, StandardInputIsNotReadWithInputFile) {
    std::string text = Write("in.txt", "abc");
    auto result = RunCli({"-i", text, "upper"}, "ignored");
    EXPECT_EQ(result.out, "ABC");
}

TEST_F(CliFiles, InputFileErrors) {
    std::string rtf = Write("bad.rtf", "{\\rtf1\\ansi ab\\par c\\u257?d}");
    auto outside = RunCli({"-i", rtf, "upper"});
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_EQ(outside.out, "");
    EXPECT_NE(outside.err.find("line 2, column 2: character U+0101 has no code-page-1250 form"), std::string::npos)
        << outside.err;

    auto missing = RunCli({"-i", Path("missing.txt"), "upper"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(missing.err.starts_with("sifry-cli: ")) << missing.err;

    // On Linux a directory can be opened for reading and fails only when read, so this takes
    // another path than the missing file.
    auto directory = RunCli({"-i", dir_.string(), "upper"});
    EXPECT_EQ(directory.exitCode, 1);
    EXPECT_TRUE(directory.err.starts_with("sifry-cli: ")) << directory.err;
}

TEST_F(CliFiles, WritesRtfThatReadsBack) {
    std::string out = Path("out.rtf");
    auto result = RunCli({"fold", "-o", out}, "Příliš\nžluť");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    std::string bytes = Read(out);
    EXPECT_TRUE(bytes.starts_with("{\\rtf")) << bytes;
    EXPECT_NE(bytes.find("Courier New"), std::string::npos) << bytes;
    const sifry::Outcome<sifry::RichDocument> document = sifry::ReadRtf(bytes);
    // An assertion, because value() below needs a parsed document.
    ASSERT_TRUE(document.ok());
    EXPECT_EQ(document.value().text, U"PRILIS\nZLUT");
}

TEST_F(CliFiles, OutputKeepsCzechLettersAndRawGovernsOnlyInput) {
    std::string out = Path("out.rtf");
    // The literal is split because "a" is a hex digit and would otherwise join the \x9E escape.
    auto result = RunCli({"--raw", "--output", out, "reverse"},
                         "\x9E"
                         "a\r\nb");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    const sifry::Outcome<sifry::RichDocument> document = sifry::ReadRtf(Read(out));
    ASSERT_TRUE(document.ok());
    // The panel shows the LF CR of the reversal as two line ends.
    EXPECT_EQ(document.value().text, U"b\n\na\u017E");
}

TEST_F(CliFiles, FailedOutputLeavesNothingBehind) {
    auto missingDir = RunCli({"upper", "-o", Path("no/such/dir/out.rtf")}, "abc");
    EXPECT_EQ(missingDir.exitCode, 1);
    EXPECT_EQ(missingDir.out, "");
    EXPECT_TRUE(missingDir.err.starts_with("sifry-cli: ")) << missingDir.err;

    // A bad input must not touch an existing output file.
    std::string old = Write("old.rtf", "old contents");
    // U+0101 has no code page 1250 form, so the run fails on its input while the output path
    // already holds a file.
    auto badInput = RunCli({"upper", "-o", old}, "ā");
    EXPECT_EQ(badInput.exitCode, 1);
    EXPECT_EQ(Read(old), "old contents");
    EXPECT_EQ(fs::directory_entry(dir_).exists(), true);
    // The one entry is old.rtf. Neither failed run may leave a temporary file or a created "no"
    // directory beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
