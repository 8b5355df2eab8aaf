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
}

}  // namespace
