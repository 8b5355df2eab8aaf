// Inputs of several megabytes: standard input is read and converted in
// blocks, and output is converted and written in pieces, so characters and
// CR LF pairs fall across every kind of boundary. Through a pipe and from a
// regular file (whose known size changes how memory is set up), the result
// must be exact.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ciphers/cp1250.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"
#include "cli_test_support.h"
#include "support/scratch_dir.h"

using sifry::testing::ChildOptions;
using sifry::testing::ProcessResult;
using sifry::testing::RunChild;
using sifry::testing::RunCli;

namespace {

namespace fs = std::filesystem;

// Czech prose with both kinds of line end; a whole number of them ends with
// a line end, so Morse code of the repeated text is the repeated code.
const std::string kUnit =
    "Příliš žluťoučký kůň úpěl ďábelské ódy – „šifra“ č. 5…\n"
    "Řekl: ŽÁDNÝ ÚL, ŽÁDNÁ ĎÁBLOVA MŘÍŽ!\r\n";

std::string Repeat(const std::string& unit, std::size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// What `upper` writes for text in UTF-8: a..z as capitals, CR LF as LF.
std::string UpperWithLf(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

class CliBigInput : public sifry::testing::ScratchDirTest {
protected:
    // Runs sifry-cli with standard input read from a regular file.
    ProcessResult RunWithFileInput(const std::vector<std::string>& args, const std::string& input) const {
        const std::string path = (dir_ / "input").string();
        std::ofstream(path, std::ios::binary) << input;
        ChildOptions options;
        options.stdinPath = path;
        options.timeout = std::nullopt;  // as through a pipe: no watchdog
        return RunChild(SIFRY_CLI_PATH, args, options);
    }
};

TEST_F(CliBigInput, ConvertsExactlyThroughPipesAndFiles) {
    const std::size_t times = (5u << 20) / kUnit.size() + 1;  // over 5 MiB
    const std::string input = Repeat(kUnit, times);
    const std::string upper = UpperWithLf(input);
    const std::string morse = Repeat(RunCli({"morse"}, kUnit).out, times);
    ASSERT_FALSE(morse.empty());

    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "regular file" : "pipe");
        const auto run = [&](const std::vector<std::string>& args) {
            return fromFile ? RunWithFileInput(args, input) : RunCli(args, input);
        };
        ProcessResult result = run({"upper"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(result.out == upper) << "upper differs";
        result = run({"morse"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(result.out == morse) << "morse differs";
    }
}

// The same bytes named with -i give what they give on standard input: a
// plain file is converted block by block too, streamed through a bytewise
// command with --raw, and held whole for the rest.
TEST_F(CliBigInput, FileNamedWithDashIGivesWhatStandardInputGives) {
    const std::size_t times = (5u << 20) / kUnit.size() + 1;
    const std::string input = Repeat(kUnit, times);
    // What the panel holds: code page 1250 with CR LF line ends, which
    // --raw takes on standard input as it is.
    const std::string panelText = sifry::NormalizeLineEnds(*sifry::Utf8ToCp1250(input));
    const std::string path = (dir_ / "named.txt").string();
    std::ofstream(path, std::ios::binary) << input;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"upper"}, {"morse"}, {"reverse"}, {"--raw", "upper"}, {"--raw", "shift", "3"}, {"--raw", "swap"}}) {
        const ProcessResult fromStdin = RunCli(args, args.front() == "--raw" ? panelText : input);
        std::vector<std::string> named = {"-i", path};
        named.insert(named.end(), args.begin(), args.end());
        const ProcessResult fromFile = RunCli(named);
        SCOPED_TRACE(args.back());
        ASSERT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
        EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
        EXPECT_EQ(fromFile.err, "");
        EXPECT_TRUE(fromFile.out == fromStdin.out) << "the outputs differ";
    }
    // With a BOM, and with the text ending at a NUL far into the file.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF" << input << std::string(1, '\0') << "after";
    EXPECT_TRUE(RunCli({"-i", path, "--raw", "upper"}).out == sifry::UpperAscii(panelText));
}

TEST_F(CliBigInput, ErrorFarIntoTheInputWritesNothing) {
    const std::size_t times = (5u << 20) / kUnit.size() + 1;
    const std::string input = Repeat(kUnit, times) + "abcā";
    const std::string message = "sifry-cli: line " + std::to_string(2 * times + 1) +
                                ", column 4: character U+0101 has no code-page-1250 form\n";
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "regular file" : "pipe");
        const ProcessResult result = fromFile ? RunWithFileInput({"reverse"}, input) : RunCli({"reverse"}, input);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, message);
    }
    // Named with -i, held whole or streamed: the file's name and the same place.
    const std::string path = (dir_ / "named.txt").string();
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF" << input;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"-i", path, "reverse"}, {"-i", path, "--raw", "upper"}}) {
        const ProcessResult result = RunCli(args);
        EXPECT_EQ(result.exitCode, 1) << args.back();
        EXPECT_EQ(result.out, "") << args.back();
        EXPECT_EQ(result.err, "sifry-cli: " + path + message.substr(std::string("sifry-cli").size())) << args.back();
    }
}

}  // namespace
