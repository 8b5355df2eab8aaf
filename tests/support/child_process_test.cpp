// The tests' child-process runner: what the CLI and hostile-input tests rely
// on when they start sifry-cli.
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "support/scratch_dir.h"

namespace sifry::testing {
namespace {

class ChildProcess : public ScratchDirTest {};

TEST_F(ChildProcess, FeedsInputAndCapturesBothStreams) {
    // More than a pipe holds, so writing and reading must interleave.
    const std::string input(1 << 20, 'x');
    // cat ends only at the end of its input, so the later echo and exit code also show that
    // RunChild closes the pipe after the last byte.
    const ChildResult result = RunProcess("/bin/sh", {"-c", "cat; echo oops >&2; exit 3"}, input);
    EXPECT_TRUE(result.Exited());
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, input);
    EXPECT_EQ(result.err, "oops\n");
    EXPECT_EQ(result.Describe(), "exit 3");
}

TEST_F(ChildProcess, FilesAsStandardInputAndOutput) {
    // The temporary stream is destroyed at the end of the statement, so the text is in the file
    // before the child opens it.
    std::ofstream(Path("in"), std::ios::binary) << "from a file";
    ChildOptions options;
    options.stdinPath = Path("in");
    options.stdoutPath = Path("out");
    const ChildResult result = RunChild("/bin/cat", {}, options);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    std::ifstream out(Path("out"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(out), {}), "from a file");
}

TEST_F(ChildProcess, SignalsAndTimeoutsAreReported) {
    // $$ is the shell's own process id, so the shell itself dies by the signal.
    const ChildResult killed = RunProcess("/bin/sh", {"-c", "kill -9 $$"});
    EXPECT_FALSE(killed.Exited());
    EXPECT_EQ(killed.signal, 9);
    EXPECT_EQ(killed.exitCode, 128 + 9);

    ChildOptions options;
    options.timeout = std::chrono::milliseconds(200);
    // RunProcess sets no timeout, hence RunChild with options.
    const ChildResult slow = RunChild("/bin/sleep", {"30"}, options);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_EQ(slow.Describe(), "killed after the timeout");
    // Well below the 30 seconds of the sleep, so only a killed child passes, yet far above 200 ms
    // to allow for a slow machine.
    EXPECT_LT(slow.wallSeconds, 20);
}

TEST_F(ChildProcess, AProgramThatCannotStartThrows) {
    // The exec fails in the forked child; the exception shows that its errno came back to the
    // parent.
    EXPECT_THROW(RunProcess(Path("no-such-program"), {}), std::runtime_error);
}

}  // namespace
}  // namespace sifry::testing
