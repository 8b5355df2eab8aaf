/*
 * Starts a program with fork and exec, feeds its standard input while draining its two outputs,
 * and gathers how it ended and what it used. RunChild prepares everything in the parent,
 * StartChild turns the forked copy into the program, and a close-on-exec pipe carries back the
 * errno of a failed start. One poll loop then moves the data until the pipes are closed or the
 * deadline passes, after which the child is reaped, by force if it is overdue.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace sifry::testing {

namespace {

using Clock = std::chrono::steady_clock;

// An end is -1 when it is closed or was never opened, as when a file takes the place of the
// stream.
struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe MakePipe() {
    int fds[2];
    // Without O_CLOEXEC the program would inherit a spare write end of its own input and never see
    // that input end.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));
    return {fds[0], fds[1]};
}

// The reset to -1 lets cleanup code list a descriptor again whether or not it was closed before.
void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// What the child needs between fork and exec, prepared beforehand: there it
// may make only async-signal-safe calls.
struct ChildSetup {
    char* const* argv;
    const char* stdinPath;   // null: in.read
    const char* stdoutPath;  // null: out.write
    int in;
    int out;
    int err;
    int report;  // close-on-exec; gets errno when exec fails
    const rlimit* addressSpace;
};

[[noreturn]] void StartChild(const ChildSetup& setup) {
    int in = setup.in;
    int out = setup.out;
    if (setup.stdinPath != nullptr) in = open(setup.stdinPath, O_RDONLY);
    if (setup.stdoutPath != nullptr) out = open(setup.stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // dup2 clears close-on-exec on the copies 0, 1 and 2.
    if (in >= 0 && out >= 0 && dup2(in, 0) >= 0 && dup2(out, 1) >= 0 && dup2(setup.err, 2) >= 0) {
        // The limit survives exec, so it binds the program that is started here.
        if (setup.addressSpace != nullptr) setrlimit(RLIMIT_AS, setup.addressSpace);
        execv(setup.argv[0], setup.argv);
    }
    // Reached only when a step above failed, since execv returns only on failure. _exit skips the
    // exit handlers and the unflushed stdio buffers that fork copied from the parent.
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = write(setup.report, &error, sizeof error);
    _exit(127);
}

// The milliseconds poll may wait: until the deadline, or for ever.
int PollWait(const std::optional<Clock::time_point>& deadline) {
    // The lower bound matters because poll takes a negative wait as no limit: a deadline 5 ms past
    // gives 0, not -5. Two minutes left give 1000, which only makes the caller's loop check the
    // deadline once a second.
    if (!deadline) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

}  // namespace

std::string ChildResult::Describe() const {
    // The timeout comes first because RunChild leaves signal at 0 and exitCode at -1 then, which
    // would read as "exit -1".
    if (timedOut) return "killed after the timeout";
    if (signal != 0) return "signal " + std::to_string(signal);
    return "exit " + std::to_string(exitCode);
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options) {
    // A child that exits before reading all its input must not kill the test.
    ::signal(SIGPIPE, SIG_IGN);

    // The pointers borrow from program and args, which outlive the exec. The list is built before
    // the fork because growing a vector allocates, and execv needs the null at its end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    Pipe in = options.stdinPath ? Pipe{} : MakePipe();
    Pipe out = options.stdoutPath ? Pipe{} : MakePipe();
    Pipe err = MakePipe();
    Pipe report = MakePipe();
    std::optional<rlimit> limit;
    // Soft and hard limit are equal, so an unprivileged child cannot raise its limit again.
    if (options.addressSpaceLimit) limit = rlimit{*options.addressSpaceLimit, *options.addressSpaceLimit};
    const ChildSetup setup{argv.data(),
                           options.stdinPath ? options.stdinPath->c_str() : nullptr,
                           options.stdoutPath ? options.stdoutPath->c_str() : nullptr,
                           in.read,
                           out.write,
                           err.write,
                           report.write,
                           limit ? &*limit : nullptr};

    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) StartChild(setup);
    // The parent must drop the child's ends: while it held a write end itself, reading the other
    // end would never come to end of file, and the wait for the exec report below would hang.
    for (int* fd : {&in.read, &out.write, &err.write, &report.write}) CloseFd(*fd);
    if (pid < 0) {
        for (int* fd : {&in.write, &out.read, &err.read, &report.read}) CloseFd(*fd);
        throw std::runtime_error("fork failed");
    }

    // Exec either succeeds, closing the report pipe, or writes its errno there.
    int execError = 0;
    ssize_t got;
    while ((got = read(report.read, &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    CloseFd(report.read);
    if (got > 0) {
        // The child that could not exec has still to be reaped, or it would stay behind as a
        // zombie.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        for (int* fd : {&in.write, &out.read, &err.read}) CloseFd(*fd);
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(execError));
    }

    std::optional<Clock::time_point> deadline;
    if (options.timeout) deadline = started + *options.timeout;
    const auto pastDeadline = [&deadline] { return deadline && Clock::now() >= *deadline; };

    ChildResult result;
    std::string_view input = options.input;
    if (in.write >= 0) {
        // POLLOUT promises only some room. A blocking write of a large input could wait for a
        // child that itself waits for its full output pipe to be read.
        fcntl(in.write, F_SETFL, O_NONBLOCK);
        if (input.empty()) CloseFd(in.write);
    }
    char buffer[65536];
    while ((in.write >= 0 || out.read >= 0 || err.read >= 0) && !pastDeadline()) {
        pollfd fds[3];
        nfds_t count = 0;
        // Closed ends are left out, so a position in fds does not tell the stream; the loop below
        // compares descriptors instead.
        const auto watch = [&](int fd, short events) {
            if (fd >= 0) fds[count++] = {fd, events, 0};
        };
        watch(in.write, POLLOUT);
        watch(out.read, POLLIN);
        watch(err.read, POLLIN);
        // When the wait runs out, poll returns 0 with no events set, and the loop goes round to
        // check the deadline.
        if (poll(fds, count, PollWait(deadline)) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            const int fd = fds[i].fd;
            if (fd == in.write) {
                const ssize_t n = write(fd, input.data(), input.size());
                if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
                // Closing after the last byte gives the child its end of input. An error such as
                // EPIPE means that it reads no more, so the rest is dropped; EAGAIN just waits for
                // the next round.
                if ((n < 0 && errno != EAGAIN && errno != EINTR) || input.empty()) CloseFd(in.write);
            } else {
                // A hang-up without data also leads here: read then returns 0 and the stream is
                // closed.
                const ssize_t n = read(fd, buffer, sizeof buffer);
                if (n > 0) {
                    (fd == out.read ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
                } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    CloseFd(fd == out.read ? out.read : err.read);
                }
            }
        }
    }
    // A child may close its streams and go on running: the deadline still holds.
    int status = 0;
    rusage usage{};
    for (;;) {
        // Without a deadline this blocks; with one it returns 0 while the child runs, and the loop
        // sleeps 2 ms between looks. Asking before the deadline check lets a child that has
        // already ended keep its own status.
        const pid_t done = wait4(pid, &status, deadline ? WNOHANG : 0, &usage);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            for (int* fd : {&in.write, &out.read, &err.read}) CloseFd(*fd);
            throw std::runtime_error("wait4 failed");
        }
        if (pastDeadline()) {
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this wait may block; it reaps the child and fills in
            // its usage.
            while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
            }
            result.timedOut = true;
            break;
        }
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int* fd : {&in.write, &out.read, &err.read}) CloseFd(*fd);
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    result.maxRssKiB = usage.ru_maxrss;
    // After a timeout the SIGKILL is not reported as the child's own signal. Otherwise signal 9
    // gives exitCode 137.
    if (!result.timedOut) {
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) {
            result.signal = WTERMSIG(status);
            result.exitCode = 128 + result.signal;
        }
    }
    return result;
}

}  // namespace sifry::testing
