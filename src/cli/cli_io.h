// Binary-safe whole-stream input and output on file descriptors.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sifry::cli {

// Reads everything from fd into *bytes in large blocks. Returns false with the
// system's reason in *error.
bool ReadAll(int fd, std::string& bytes, std::string* error);

// The bytes left to read when fd is a regular file, else 0: a size to
// reserve, not a promise.
std::size_t RemainingFileSize(int fd);

// Reads at most `size` bytes into `buffer`, retrying after interruptions.
// Returns the count (0 at the end), or -1 with the system's reason in *error.
long ReadSome(int fd, char* buffer, std::size_t size, std::string* error);

// Writes all bytes to fd, resuming after partial writes and interruptions.
bool WriteAll(int fd, std::string_view bytes, std::string* error);

// Collects lines for a stream and writes them in large blocks, so that many
// short messages cost few system calls. Write errors are ignored: the stream
// is standard error, where nothing better can be done.
class BufferedLines {
public:
    explicit BufferedLines(int fd) : fd_(fd) {}
    ~BufferedLines() { Flush(); }
    BufferedLines(const BufferedLines&) = delete;
    BufferedLines& operator=(const BufferedLines&) = delete;

    void AddLine(std::string_view line);
    void Flush();

private:
    int fd_;
    std::string buffer_;
};

}  // namespace sifry::cli
