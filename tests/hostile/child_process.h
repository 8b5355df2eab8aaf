// Runs a program as a child process with files for its standard streams, a
// watchdog against hangs, and the resources it used.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sifry::testing {

struct ChildOptions {
    std::string stdinPath = "/dev/null";
    std::string stdoutPath = "/dev/null";
    // The child is killed when it runs longer; the result says so.
    std::chrono::seconds timeout{120};
    // RLIMIT_AS for the child: an attempt to allocate beyond it fails in the
    // child instead of swapping the machine.
    std::optional<std::uint64_t> addressSpaceLimit;
};

struct ChildResult {
    int exitCode = -1;  // when it exited
    int signal = 0;     // when a signal ended it
    bool timedOut = false;
    std::string err;  // all it wrote to standard error
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system
    long maxRssKiB = 0;

    bool Exited() const { return signal == 0 && !timedOut; }
    std::string Describe() const;  // "exit 1", "signal 6", "killed after the timeout"
};

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const ChildOptions& options = {});

}  // namespace sifry::testing
