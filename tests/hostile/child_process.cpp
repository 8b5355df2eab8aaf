/*
 * Forks and execs a program, then polls for its end against a deadline and gathers its exit state,
 * times, peak memory and standard error. Standard error goes to an in-memory file shared with the
 * child, so a child that writes a lot cannot block on a full pipe, and the parent reads it only
 * after the child has ended.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

namespace sifry::testing {

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

std::string ReadFromStart(int fd) {
    std::string text;
    char buffer[65536];
    // The child wrote through a copy of this descriptor, and copies share one file offset, which
    // now stands at the end.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void StartChild(const ChildOptions& options, int errFd, char* const* argv) {
    const int in = open(options.stdinPath.c_str(), O_RDONLY);
    const int out = open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(errFd, 2) < 0) _exit(127);
    if (options.addressSpaceLimit) {
        const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
        setrlimit(RLIMIT_AS, &limit);
    }
    execv(argv[0], argv);
    // A failed start shows up as exit code 127, just as if the program had returned it.
    _exit(127);
}

}  // namespace

std::string ChildResult::Describe() const {
    if (timedOut) return "killed after the timeout";
    if (signal != 0) return "signal " + std::to_string(signal);
    return "exit " + std::to_string(exitCode);
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options) {
    const int errFd = memfd_create("child-stderr", 0);
    if (errFd < 0) throw std::runtime_error("memfd_create failed");

    // Built before the fork, since allocating in the child is not async-signal-safe. The pointers
    // borrow from program and args.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        close(errFd);
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) StartChild(options, errFd, argv.data());

    ChildResult result;
    int status = 0;
    rusage usage{};
    for (;;) {
        // With WNOHANG a child still running gives 0, which falls through to the deadline check.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) throw std::runtime_error("wait4 failed");
        if (std::chrono::steady_clock::now() - started > options.timeout) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped, which also fills in usage.
            while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
            }
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    result.maxRssKiB = usage.ru_maxrss;
    // After a timeout exitCode stays -1 and signal stays 0, so the watchdog's SIGKILL is not
    // reported as the child's own end.
    if (!result.timedOut) {
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    result.err = ReadFromStart(errFd);
    close(errFd);
    return result;
}

}  // namespace sifry::testing
