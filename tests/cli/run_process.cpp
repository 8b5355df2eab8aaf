/*
 * Ties the three standard streams of a child process to pipes, then runs a single poll loop that
 * feeds the input and drains both outputs together, and reaps the child after the loop. Serving
 * all three at once keeps the two processes from blocking each other on a full pipe. A descriptor
 * of -1 means closed, and the loop condition, the poll set and CloseFd all rely on that.
 */
#include "run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace sifry::testing {

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec keeps this side's ends out of the child, which would otherwise hold its
        // own input open and never see end of file. The copies dup2 makes on 0, 1 and 2 lose the
        // flag and survive.
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        read = fds[0];
        write = fds[1];
    }
};

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, std::string_view input) {
    // A child that exits before reading all its input must not kill the test.
    signal(SIGPIPE, SIG_IGN);

    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held out.write or err.write, read could never return 0 and the loop below
    // would not end.
    CloseFd(in.read);
    CloseFd(out.write);
    CloseFd(err.write);
    if (spawned != 0) {
        CloseFd(in.write);
        CloseFd(out.read);
        CloseFd(err.read);
        throw std::runtime_error("cannot start " + program);
    }

    // A write beyond the free pipe space now comes back short or with EAGAIN instead of stalling
    // while the child waits for its output to be read.
    fcntl(in.write, F_SETFL, O_NONBLOCK);
    if (input.empty()) CloseFd(in.write);

    ProcessResult result;
    char buffer[65536];
    while (in.write >= 0 || out.read >= 0 || err.read >= 0) {
        pollfd fds[3];
        nfds_t count = 0;
        auto watch = [&](int fd, short events) {
            if (fd >= 0) fds[count++] = {fd, events, 0};
        };
        watch(in.write, POLLOUT);
        watch(out.read, POLLIN);
        watch(err.read, POLLIN);
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            // POLLHUP and POLLERR count too: the read or write below then meets the end of file or
            // the error and closes the descriptor.
            if (fds[i].revents == 0) continue;
            int fd = fds[i].fd;
            if (fd == in.write) {
                ssize_t n = write(fd, input.data(), input.size());
                if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
                if ((n < 0 && errno != EAGAIN && errno != EINTR) || input.empty()) CloseFd(in.write);
            } else {
                ssize_t n = read(fd, buffer, sizeof buffer);
                if (n > 0) {
                    (fd == out.read ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
                } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    CloseFd(fd == out.read ? out.read : err.read);
                }
            }
        }
    }

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by SIGKILL (9) yields 137.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exitCode = 128 + WTERMSIG(status);
    return result;
}

}  // namespace sifry::testing
