/*
 * Reads and writes on raw file descriptors that carry on after an interruption or a partial
 * transfer. ReadAll takes a first buffer size from RemainingFileSize but goes on until read
 * returns 0, so a file that changes its length meanwhile is still read to its end. BufferedLines
 * gathers text and hands it to WriteAll.
 */
#include "cli/cli_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sifry::cli {

namespace {

constexpr std::size_t kReadBlock = std::size_t{1} << 20;
constexpr std::size_t kLineBufferLimit = std::size_t{1} << 16;

std::string SystemError() { return std::strerror(errno); }

}  // namespace

std::size_t RemainingFileSize(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    // An offset at or past the end gives 0, so the difference is never negative when it is cast.
    return offset >= 0 && offset < info.st_size ? static_cast<std::size_t>(info.st_size - offset) : 0;
}

bool ReadAll(int fd, std::string& bytes, std::string* error) {
    bytes.clear();
    // A regular file tells its size, so the buffer is sized once; one byte
    // more lets the final read see the end without another growth.
    if (const std::size_t size = RemainingFileSize(fd); size > 0) bytes.reserve(size + 1);
    // The string's size is the room to read into and used is the real length, so both ways out cut
    // it back to used.
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // Reserved room first; otherwise grow by half, so a pipe costs linear time.
            bytes.resize(bytes.capacity() > used ? bytes.capacity() : used + std::max(kReadBlock, used / 2));
        }
        ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            if (error) *error = SystemError();
            bytes.resize(used);
            return false;
        }
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    return true;
}

long ReadSome(int fd, char* buffer, std::size_t size, std::string* error) {
    for (;;) {
        const ssize_t got = read(fd, buffer, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        if (error) *error = SystemError();
        return -1;
    }
}

bool WriteAll(int fd, std::string_view bytes, std::string* error) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (error) *error = SystemError();
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void BufferedLines::AddLine(std::string_view line) {
    buffer_.append(line);
    buffer_ += '\n';
    // The limit is tested after the append, so a long line goes out whole and is never split
    // between two flushes.
    if (buffer_.size() >= kLineBufferLimit) Flush();
}

void BufferedLines::Flush() {
    WriteAll(fd_, buffer_, nullptr);
    // Cleared even when the write failed, so the same lines are not sent again.
    buffer_.clear();
}

}  // namespace sifry::cli
