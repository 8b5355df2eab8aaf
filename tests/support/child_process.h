// Runs a program as a child process for the tests: standard input from a
// string or a file, standard output captured or sent to a file, standard
// error captured, an optional watchdog against hangs, an optional limit on
// its address space, and the resources it used.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sifry::testing {

struct ChildOptions {
    std::string_view input;                 // written to standard input, which then ends
    std::optional<std::string> stdinPath;   // this file as standard input instead
    std::optional<std::string> stdoutPath;  // standard output into this file instead of `out`
    // The child is killed when it runs longer; the result says so. None: no limit.
    std::optional<std::chrono::milliseconds> timeout = std::chrono::minutes(2);
    // RLIMIT_AS for the child: an attempt to allocate beyond it fails in the
    // child instead of swapping the machine.
    std::optional<std::uint64_t> addressSpaceLimit;
};

struct ChildResult {
    int exitCode = -1;  // when it exited; 128 + the signal when a signal ended it, as a shell says
    int signal = 0;     // when a signal ended it
    bool timedOut = false;
    std::string out;  // all it wrote to standard output, unless that went to a file
    std::string err;  // all it wrote to standard error
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system
    long maxRssKiB = 0;

    bool Exited() const { return signal == 0 && !timedOut; }
    std::string Describe() const;  // "exit 1", "signal 6", "killed after the timeout"
};

// Starts `program` (a path) with `args` (without argv[0]) and waits for it to
// end. Throws std::runtime_error when it cannot be started at all.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const ChildOptions& options = {});

// RunChild with `input` on standard input and both outputs captured.
inline ChildResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                              std::string_view input = {}) {
    ChildOptions options;
    options.input = input;
    options.timeout = std::nullopt;
    return RunChild(program, args, options);
}

}  // namespace sifry::testing
