#include "cli/cli_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "ciphers/cp1250.h"
#include "ciphers/panel_model.h"
#include "frontend/panel_text.h"
#include "richtext/document_file.h"
#include "richtext/file_error.h"
#include "richtext/file_type.h"
#include "richtext/rtf.h"

namespace sifry::cli {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the UTF-8 sequence a byte starts (1 for anything else).
std::size_t SequenceLength(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
}

// Where the complete characters of `utf8` end: an unfinished sequence at
// the end is left for the next block.
std::size_t CompleteEnd(std::string_view utf8) {
    for (std::size_t back = 1; back <= 3 && back <= utf8.size(); ++back) {
        const char c = utf8[utf8.size() - back];
        if (Continues(c)) continue;
        return SequenceLength(c) > back ? utf8.size() - back : utf8.size();
    }
    return utf8.size();
}

// A file opened for reading, closed when it goes.
class InputFile {
public:
    explicit InputFile(const std::string& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        error_ = fd_ < 0 ? errno : 0;
        struct stat info {};
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0) {
            regular_ = S_ISREG(info.st_mode);
            if (S_ISDIR(info.st_mode)) error_ = EISDIR;
        }
    }
    ~InputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::optional<Failure> OpenError() const {
        if (error_ == 0) return std::nullopt;
        return Failure{OpenFailedMessage(path_, error_), std::nullopt};
    }
    bool Regular() const { return regular_; }

    // The next block from `offset`; empty at the end. Valid until the next read.
    Outcome<std::string_view> Block(std::size_t offset, std::size_t size = kBlock) {
        buffer_.resize(size);
        for (;;) {
            const ssize_t got = ::pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(offset));
            if (got >= 0) return std::string_view(buffer_.data(), static_cast<std::size_t>(got));
            if (errno != EINTR) return Failure{OpenFailedMessage(path_, errno), std::nullopt};
        }
    }

    // Where data starts again at or after `offset`, skipping a hole of a
    // sparse file (zero bytes); the size at the end, `offset` when unknown.
    std::size_t NextData(std::size_t offset) const {
        const off_t next = ::lseek(fd_, static_cast<off_t>(offset), SEEK_DATA);
        if (next >= 0) return static_cast<std::size_t>(next);
        struct stat info {};
        if (errno == ENXIO && ::fstat(fd_, &info) == 0) return static_cast<std::size_t>(info.st_size);
        return offset;
    }

private:
    std::string path_;
    int fd_;
    int error_ = 0;
    bool regular_ = false;
    std::string buffer_;
};

// What the first reading of a plain file found.
struct Survey {
    bool rtf = false;
    bool utf8 = true;
    // The first character before any NUL that code page 1250 lacks, and its
    // offset in the file (UTF-8 only).
    char32_t badCharacter = 0;
    std::size_t badOffset = 0;
    // Where the text ends: at the first NUL, if one was seen.
    std::optional<std::size_t> nulOffset;
};

Outcome<Survey> SurveyFile(InputFile& file) {
    Survey survey;
    std::string carry;
    bool checking = true;     // no NUL and no bad character yet
    bool startFound = false;  // the first byte that is not blank has been seen
    std::size_t offset = 0;   // of the block in the file
    for (;;) {
        if (!checking && carry.empty()) {
            // Past the text only the UTF-8 matters, and a hole is zero bytes: valid.
            offset = file.NextData(offset);
        }
        if (!startFound) {
            Outcome<std::string_view> read = file.Block(offset);
            if (!read) return read.failure();
            const std::string_view block = read.value();
            std::size_t i = 0;
            while (i < block.size() && IsBlank(block[i])) ++i;
            if (i < block.size()) {
                startFound = true;
                // The document's first bytes, which may cross a block.
                Outcome<std::string_view> head = file.Block(offset + i, 8);
                if (!head) return head.failure();
                if (LooksLikeRtf(head.value())) {
                    survey.rtf = true;
                    return survey;
                }
            }
        }
        Outcome<std::string_view> read = file.Block(offset);
        if (!read) return read.failure();
        const std::string_view data = read.value();
        if (data.empty()) break;
        const std::size_t segmentOffset = offset - carry.size();
        carry.append(data);
        offset += data.size();
        const std::size_t cut = CompleteEnd(carry);
        const std::string_view segment = std::string_view(carry).substr(0, cut);
        // Converting checks the UTF-8 too, so a segment converted whole needs no other look.
        bool valid = false;
        if (checking) {
            std::size_t skip = 0;
            if (segmentOffset == 0 && segment.starts_with(kUtf8Bom)) skip = kUtf8Bom.size();
            const std::size_t nul = segment.find('\0');
            const std::string_view part = segment.substr(skip, nul == std::string_view::npos ? nul : nul - skip);
            Utf8Error error;
            if (Utf8ToCp1250(part, &error)) {
                valid = nul == std::string_view::npos;
            } else if (error.character == 0) {
                survey.utf8 = false;  // malformed: the file is code page 1250
                return survey;
            } else {
                survey.badCharacter = error.character;
                survey.badOffset = segmentOffset + skip + error.offset;
                checking = false;
            }
            if (nul != std::string_view::npos) {
                if (checking) survey.nulOffset = segmentOffset + nul;
                checking = false;
            }
        }
        if (!valid && !IsValidUtf8(segment)) {
            survey.utf8 = false;
            return survey;
        }
        carry.erase(0, cut);
    }
    if (!carry.empty()) survey.utf8 = false;  // an unfinished character at the end
    return survey;
}

// "PATH: line L, column C: ..." for the character at `offset`, counted as
// the panel counts: each line end one line, columns in characters.
Outcome<std::string> PositionOf(InputFile& file, const std::string& path, std::size_t offset, char32_t character) {
    std::size_t line = 1;
    std::size_t column = 1;
    bool afterCr = false;
    Outcome<std::string_view> first = file.Block(0, kUtf8Bom.size());
    if (!first) return first.failure();
    std::size_t at = first.value() == kUtf8Bom ? kUtf8Bom.size() : 0;  // a BOM is not text
    while (at < offset) {
        Outcome<std::string_view> read = file.Block(at);
        if (!read) return read.failure();
        const std::string_view block = read.value();
        if (block.empty()) break;
        for (std::size_t i = 0; i < block.size() && at < offset; ++i, ++at) {
            const char c = block[i];
            if (afterCr) {
                afterCr = false;
                if (c == '\n') continue;
            }
            if (c == '\n' || c == '\r') {
                ++line;
                column = 1;
                afterCr = c == '\r';
            } else if (!Continues(c)) {
                ++column;
            }
        }
    }
    return path + ": " + frontend::PositionError(line, column, character);
}

// Converts the plain file's blocks into panel text: the part before the
// first NUL, every line end as CR LF. A piece never ends after a CR, so
// that a CR LF pair stays one line end.
Status ConvertPlainFile(InputFile& file, const std::string& path, bool utf8,
                        const std::function<Status(std::string_view)>& take) {
    std::string carry;
    Text piece;
    std::size_t offset = 0;
    bool ended = false;
    while (!ended) {
        Outcome<std::string_view> read = file.Block(offset);
        if (!read) return read.failure();
        std::string_view data = read.value();
        ended = data.empty();
        if (offset == 0 && utf8 && data.starts_with(kUtf8Bom)) data.remove_prefix(kUtf8Bom.size());
        offset += read.value().size();
        const std::size_t nul = data.find('\0');
        if (nul != std::string_view::npos) {
            data = data.substr(0, nul);
            ended = true;
        }
        carry.append(data);
        std::size_t cut = ended ? carry.size() : utf8 ? CompleteEnd(carry) : carry.size();
        if (!ended && cut > 0 && carry[cut - 1] == '\r') --cut;
        const std::string_view segment = std::string_view(carry).substr(0, cut);
        piece.clear();
        if (utf8) {
            std::optional<Text> bytes = Utf8ToCp1250(segment);
            if (!bytes) return Failure{path + ": the file changed while it was read", std::nullopt};
            AppendWithCrLf(piece, *bytes);
        } else {
            AppendWithCrLf(piece, segment);
        }
        carry.erase(0, cut);
        if (!piece.empty()) {
            if (Status taken = take(piece); !taken) return taken;
        }
    }
    return Done{};
}

Failure NotTextFailure(const std::string& path) {
    return Failure{path + ": " + std::string(kNotTextReasonEnglish), std::nullopt};
}

// An RTF or UTF-16 file, or one that is not a regular file: read whole, as the window does.
Status ReadWholeDocument(const std::string& path, const std::function<Status(std::string_view)>& take) {
    Outcome<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return bytes.failure();
    if (KindOfDocument(bytes.value()) == FileKind::NotText) return NotTextFailure(path);
    RichDocument document = DecodeDocument(bytes.value());
    // The decoded document is four bytes a character; the file's bytes go
    // before the panel text is built, so a large file needs less at once.
    std::string().swap(bytes.value());
    Outcome<Text> text = frontend::DocumentToPanelText(document.text);
    if (!text) return Failure{path + ": " + text.failure().reason, text.failure().offset};
    std::u32string().swap(document.text);
    return take(text.value());
}

// A plain UTF-8 file with the Morse look-alikes `which` takes read as
// marks; none for any other file, which reads as it always does.
std::optional<Outcome<Text>> ReadUtf8FileWithMorseMarks(const std::string& path, MarkLookAlikes which) {
    InputFile file(path);
    if (file.OpenError() || !file.Regular()) return std::nullopt;
    Outcome<std::string_view> start = file.Block(0, kSniffedBytes);
    if (!start || SniffFileStart(start.value()) != FileStart::Readable) return std::nullopt;
    Outcome<Survey> survey = SurveyFile(file);
    if (!survey || survey.value().rtf || !survey.value().utf8) return std::nullopt;
    frontend::Utf8PanelReader reader;
    reader.ReadMorseMarks(which);
    for (std::size_t offset = 0;;) {
        Outcome<std::string_view> read = file.Block(offset);
        if (!read) return Outcome<Text>(read.failure());
        if (read.value().empty() || !reader.Add(read.value())) break;
        offset += read.value().size();
    }
    Outcome<Text> text = reader.Finish();
    if (!text) return Outcome<Text>(Failure{path + ": " + text.failure().reason, std::nullopt});
    return text;
}

}  // namespace

Status ReadInputFilePieces(const std::string& path, const std::function<Status(std::string_view)>& take,
                           const std::function<void(std::size_t)>& expect) {
    InputFile file(path);
    if (std::optional<Failure> failure = file.OpenError()) return *failure;
    if (!file.Regular()) return ReadWholeDocument(path, take);
    {
        Outcome<std::string_view> start = file.Block(0, kSniffedBytes);
        if (!start) return start.failure();
        switch (SniffFileStart(start.value())) {
            case FileStart::NotText:
                return NotTextFailure(path);
            case FileStart::Utf16LittleEndian:
            case FileStart::Utf16BigEndian:
                return ReadWholeDocument(path, take);
            case FileStart::Readable:
                break;
        }
    }
    Outcome<Survey> survey = SurveyFile(file);
    if (!survey) return survey.failure();
    if (survey.value().rtf) return ReadWholeDocument(path, take);
    if (survey.value().utf8 && survey.value().badCharacter != 0) {
        Outcome<std::string> where = PositionOf(file, path, survey.value().badOffset, survey.value().badCharacter);
        return Failure{where ? where.value() : where.failure().reason, std::nullopt};
    }
    if (expect) {
        // The panel's text is seldom longer than the file's text: each line
        // end may gain a byte, but every non-ASCII character of UTF-8 loses
        // one or more.
        const std::size_t size = survey.value().nulOffset.value_or(InputFileSize(path));
        expect(size + size / 16);
    }
    return ConvertPlainFile(file, path, survey.value().utf8, take);
}

Outcome<Text> ReadInputFile(const std::string& path, std::optional<MarkLookAlikes> morseMarks) {
    if (morseMarks) {
        if (std::optional<Outcome<Text>> read = ReadUtf8FileWithMorseMarks(path, *morseMarks)) return std::move(*read);
    }
    Text text;
    const Status read = ReadInputFilePieces(
        path,
        [&text](std::string_view piece) -> Status {
            text.append(piece);
            return Done{};
        },
        [&text](std::size_t size) { text.reserve(size); });
    if (!read) return read.failure();
    return text;
}

std::size_t InputFileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return static_cast<std::size_t>(info.st_size);
}

}  // namespace sifry::cli
