/*
 * Reads document files into memory, works out their format, decodes them, and saves bytes back
 * without leaving a half-written file. ReadFileUpTo does the reading under a size limit and
 * ReadWholeFile wraps it. DecodeDocument takes the bytes, asks KindOfDocument for the format, and
 * hands RTF to its reader, while plain text is decoded and gets uniform line ends.
 * WriteFileAtomically writes a temporary file beside the target, syncs it and renames it over the
 * target. System errors are reported through errno codes, which must be picked up before cleanup
 * calls can change them.
 */
#include "richtext/document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "ciphers/cp1250.h"
#include "richtext/file_error.h"
#include "richtext/rtf.h"
#include "richtext/unicode.h"

namespace sifry {
namespace {

// CR LF, lone CR and lone LF each become one '\n'. Works in place.
std::u32string NormaliseLineEnds(std::u32string text) {
    // `out` never gets ahead of `i`, so no character is overwritten before it is read: "a\r\nb"
    // shrinks from four characters to three.
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            text[out++] = '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            text[out++] = text[i];
        }
    }
    text.resize(out);
    return text;
}

std::u32string DecodeCp1250(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative; the cast brings them back to
        // 128..255.
        out.push_back(Cp1250ToUnicode(static_cast<unsigned char>(byte)));
    }
    return out;
}

// The process's umask, read without changing it (umask(2) cannot only read,
// and setting it back and forth would race with other threads).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            // The value is octal: "0022" gives 022, so a new file gets 0666 & ~022 = 0644.
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
        }
    }
    // The usual umask, for when /proc is not mounted or has no such line.
    return 022;
}

// write may take only part of the bytes, so the loop goes on with the rest. On failure errno is
// still write's, for the caller to report.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Saving through a symbolic link writes the file it points to and keeps the link.
std::string ResolveTarget(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            std::string target = resolved;
            // realpath allocates the result with malloc when given no buffer.
            std::free(resolved);
            return target;
        }
    }
    return path;
}

// "a.txt" gives ".", "/a.txt" gives "/", and "/x/a.txt" gives "/x".
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename is sure to survive a power failure only once the directory is on disk too. Errors are
// ignored, as the new file is already in place by then.
void SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileKind KindOfDocument(std::string_view bytes) {
    switch (SniffFileStart(bytes)) {
        case FileStart::Utf16LittleEndian:
        case FileStart::Utf16BigEndian:
            return FileKind::Utf16;
        case FileStart::NotText:
            return FileKind::NotText;
        case FileStart::Readable:
            break;
    }
    // Tested before UTF-8, because RTF is normally plain ASCII and would pass as UTF-8 as well.
    if (LooksLikeRtf(bytes)) {
        return FileKind::Rtf;
    }
    // Code page 1250 comes last, as it has no test of its own: whatever is not valid UTF-8 ends
    // here.
    return IsValidUtf8(bytes) ? FileKind::Utf8 : FileKind::Cp1250;
}

// Bytes that are not text give an empty document, just as an empty file does; a caller who must
// tell them apart asks KindOfDocument.
RichDocument DecodeDocument(std::string_view bytes) {
    RichDocument document;
    switch (KindOfDocument(bytes)) {
        case FileKind::Rtf:
            if (Outcome<RichDocument> read = ReadRtf(bytes)) {
                return std::move(read).value();
            }
            break;  // not reached: the bytes read as RTF
        case FileKind::Utf8:
            if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
                bytes.remove_prefix(3);
            }
            document.text = NormaliseLineEnds(detail::DecodeUtf8(bytes));
            break;
        case FileKind::Cp1250:
            document.text = NormaliseLineEnds(DecodeCp1250(bytes));
            break;
        case FileKind::Utf16:
            // FileKind does not keep the byte order, so the start is sniffed again; substr(2)
            // drops the two-byte mark.
            document.text =
                NormaliseLineEnds(DecodeUtf16(bytes.substr(2), SniffFileStart(bytes) == FileStart::Utf16BigEndian));
            break;
        case FileKind::NotText:
            break;
    }
    return document;
}

Outcome<std::string> ReadWholeFile(const std::string& path) {
    Outcome<BoundedRead> read = ReadFileUpTo(path, UINT64_MAX);
    if (!read) {
        return read.failure();
    }
    return std::move(read.value().bytes);
}

Outcome<BoundedRead> ReadFileUpTo(const std::string& path, std::uint64_t maxBytes) {
    const auto fail = [&](int code) -> Outcome<BoundedRead> { return Failure{OpenFailedMessage(path, code), {}}; };
    // Passing the limit is a successful result with its flag set and no bytes, not a Failure.
    const auto tooLarge = [&](std::uint64_t seen) -> Outcome<BoundedRead> {
        return BoundedRead{std::string(), true, seen};
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail(errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    // Opening a directory for reading succeeds, so it has to be turned away here.
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    const bool regular = S_ISREG(info.st_mode);
    if (regular && static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge(static_cast<std::uint64_t>(info.st_size));
    }
    std::string content;
    if (regular && info.st_size > 0) {
        // The size is only a hint: files under /proc report 0 yet have content, so the loop reads
        // until read returns 0.
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int code = errno;
            ::close(fd);
            return fail(code);
        }
        if (got == 0) {
            break;
        }
        // A file that grows while it is read, or a device without end, stops
        // as soon as it would pass the limit.
        if (static_cast<std::uint64_t>(got) > maxBytes - content.size()) {
            ::close(fd);
            // With a limit of 100 and 90 bytes held, 11 more are too many, while 10 still fit. The
            // size reported for a regular file is always above the limit, even if the file was
            // smaller when fstat looked; for a device or pipe it is 0, as there is none to give.
            return tooLarge(regular ? std::max<std::uint64_t>(static_cast<std::uint64_t>(info.st_size), maxBytes + 1)
                                    : 0);
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return BoundedRead{std::move(content), false, 0};
}

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // Messages name the path the caller gave, not the target of a link.
    const auto fail = [&](int code) -> Status { return Failure{SaveFailedMessage(path, code), {}}; };
    if (path.empty() || path.back() == '/') {
        return fail(path.empty() ? ENOENT : EISDIR);
    }
    // Everything below works on the resolved path, so the temporary file lands in the target's own
    // directory; rename cannot cross file systems.
    const std::string target = ResolveTarget(path);
    const std::string directory = DirectoryOf(target);
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        return fail(EISDIR);
    }
    if (exists && !S_ISREG(old.st_mode)) {
        // A device or a pipe (/dev/null, a FIFO): a rename would replace the
        // node itself, so write into it.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            return fail(errno);
        }
        const bool written = WriteAll(fd, bytes);
        // Taken before close can change it; it means something only when WriteAll failed.
        const int code = errno;
        ::close(fd);
        return written ? Status(Done{}) : fail(code);
    }

    // The temporary name stays within NAME_MAX however long the target's is.
    std::string temp = (directory == "/" ? "" : directory) + "/." + name.substr(0, 200) + ".XXXXXX";
    // mkstemp replaces the XXXXXX in `temp` itself, so from here on `temp` names the real file.
    // For "/x/a.rtf" that is "/x/.a.rtf." and six characters.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return fail(errno);
    }
    // Only for use while `fd` is open; the failures after close remove the file themselves, so the
    // descriptor is not closed twice.
    const auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(code);
    };
    // mkstemp makes the file 0600; give it the old file's bits, or the usual
    // ones for a new file.
    if (exists) {
        // Keeps the owner when root saves someone else's file; harmless when it fails.
        [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    }
    ::fchmod(fd, exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask()));
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file. The owner was set before the mode, as changing the owner can clear the
    // set-user-ID bits.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        return abandon(errno);
    }
    // Some file systems report a failed write only at close, so the old file is not replaced until
    // this succeeds.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail(code);
    }
    // Replaces the target in one step: whoever opens it gets the old content or the new, never a
    // mixture.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail(code);
    }
    SyncDirectory(directory);
    return Done{};
}

}  // namespace sifry
