/*
 * Checks how a file's bytes become a document and how files are read and replaced on disk. The
 * decoding half is table driven: a case gives raw bytes, and one parameterised test compares both
 * the recognised kind and the decoded text with it. The disk half runs in a scratch directory,
 * where Put and Get use plain streams, so that ReadWholeFile and WriteFileAtomically are judged by
 * something other than themselves. The expected messages are in Czech and compared word for word,
 * so new wording in the library has to be repeated here.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "richtext/document_file.h"
#include "richtext/file_error.h"
#include "richtext_test_support.h"
#include "support/scratch_dir.h"

namespace sifry {
namespace {

namespace fs = std::filesystem;
using test::Utf8;

// The expected text has its line ends already turned into \n. Bytes holding a NUL need std::string
// with an explicit length, because a bare literal would be cut at the first NUL.
struct DecodeCase {
    const char* name;
    std::string bytes;
    FileKind kind;
    std::u32string text;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// a dump of the struct's bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeDocumentTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeDocumentTest, PicksTheKindAndDecodes) {
    const DecodeCase& c = GetParam();
    const FileKind kind = KindOfDocument(c.bytes);
    const RichDocument document = DecodeDocument(c.bytes);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(Utf8(document.text), Utf8(c.text));
    // Formatting can come from RTF alone, so the other kinds, refused data included, must give no
    // runs.
    if (kind != FileKind::Rtf) {
        EXPECT_TRUE(document.runs.empty());
    }
}

// Cp1250 is what remains when the bytes are not valid UTF-8 as a whole: "\xC4\x8D \xC4" starts
// with a proper č but ends in a lone lead byte, so all of it is read as Cp1250. The line ends
// \r\n, \r and \n each become one \n, which makes "d\r\r\ne\n\r" a d, two breaks, an e and two
// breaks.
INSTANTIATE_TEST_SUITE_P(
    Files, DecodeDocumentTest,
    ::testing::Values(DecodeCase{"Rtf", "{\\rtf1\\ansi\\ansicpg1250 \\'e8\\par x}", FileKind::Rtf, U"č\nx"},
                      DecodeCase{"RtfAfterBlanks", "\r\n {\\rtf1 a}", FileKind::Rtf, U"a"},
                      DecodeCase{"Empty", "", FileKind::Utf8, U""},
                      DecodeCase{"Ascii", "plain text", FileKind::Utf8, U"plain text"},
                      DecodeCase{"Utf8", "P\xC5\x99\xC3\xADli\xC5\xA1 \xE2\x82\xAC", FileKind::Utf8, U"Příliš €"},
                      DecodeCase{"Utf8BomIsDropped", "\xEF\xBB\xBF\xC4\x8D", FileKind::Utf8, U"č"},
                      DecodeCase{"OnlyTheFirstBomIsDropped",
                                 "\xEF\xBB\xBF\xEF\xBB\xBF"
                                 "a",
                                 FileKind::Utf8, U"\uFEFFa"},
                      DecodeCase{"Cp1250", "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2", FileKind::Cp1250,
                                 U"Příliš žluťoučký kůň"},
                      DecodeCase{"Cp1250UndefinedBytes", "\x81\x83\x88\x90\x98", FileKind::Cp1250,
                                 U"\u0081\u0083\u0088\u0090\u0098"},
                      DecodeCase{"BrokenUtf8IsCp1250", "\xC4\x8D \xC4", FileKind::Cp1250, U"ÄŤ Ä"},
                      DecodeCase{"LineEndsUtf8", "a\r\nb\rc\nd\r\r\ne\n\r", FileKind::Utf8, U"a\nb\nc\nd\n\ne\n\n"},
                      DecodeCase{"LineEndsCp1250", "\xE8\r\n\xE8\r", FileKind::Cp1250, U"č\nč\n"},
                      DecodeCase{"NotQuiteRtf", "{\\rtfx}", FileKind::Utf8, U"{\\rtfx}"},
                      DecodeCase{"RtfInsideText", "text {\\rtf1 a}", FileKind::Utf8, U"text {\\rtf1 a}"}));

// UTF-16 by its mark; what is no text at all is refused by its mark or by the
// data that goes on after its NULs, while a text that ends at a NUL stays text.
INSTANTIATE_TEST_SUITE_P(
    TextOrNot, DecodeDocumentTest,
    ::testing::Values(DecodeCase{"Utf16LittleEndian", std::string("\xFF\xFEP\0\x59\x01\r\0\n\0\x3D\xD8\x00\xDE", 14),
                                 FileKind::Utf16, U"Př\n\U0001F600"},
                      DecodeCase{"Utf16BigEndianLoneSurrogate", std::string("\xFE\xFF\0P\x01\x59\0\r\xDC\x00", 10),
                                 FileKind::Utf16, U"Př\n\uFFFD"},
                      DecodeCase{"Zip", std::string("PK\x03\x04\x14\0\0\0", 8), FileKind::NotText, U""},
                      DecodeCase{"OldOffice", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", FileKind::NotText, U""},
                      DecodeCase{"Pdf", "%PDF-1.4\n", FileKind::NotText, U""},
                      DecodeCase{"Binary", std::string("\x01\0\x02\0\x03", 5), FileKind::NotText, U""},
                      DecodeCase{"OneNulIsText", std::string("ab\0cd", 5), FileKind::Utf8,
                                 std::u32string(U"ab\0cd", 5)},
                      DecodeCase{"NulPaddingIsText", "abc" + std::string(100, '\0'), FileKind::Utf8,
                                 U"abc" + std::u32string(100, U'\0')},
                      DecodeCase{"RtfWithNuls", std::string("{\\rtf1 a\0b\0c\0}", 14), FileKind::Rtf, U"abc"}));

// The common reasons in Czech whatever the locale; the rare rest in the
// system's words.
TEST(FileErrorReason, SaysTheCommonReasonsInCzech) {
    // The last two rows ask strerror at run time, so they hold in whatever language the system
    // answers.
    const std::pair<int, std::string> cases[] = {
        {ENOENT, "soubor nebo složka neexistuje"},
        {EACCES, "chybí oprávnění"},
        {EPERM, "operace není povolena"},
        {EISDIR, "je to složka, ne soubor"},
        {ENOTDIR, "část cesty není složka"},
        {ENOSPC, "na disku není dost místa"},
        {EDQUOT, "je vyčerpána disková kvóta"},
        {EROFS, "systém souborů je jen pro čtení"},
        {EFBIG, "soubor je příliš velký"},
        {ENAMETOOLONG, "název je příliš dlouhý"},
        {EIO, std::strerror(EIO)},
        {ELOOP, std::strerror(ELOOP)},
    };
    for (const auto& [errnum, reason] : cases) {
        EXPECT_EQ(FileErrorReason(errnum), reason) << errnum;
    }
    // The path goes between the quotes as it is, blanks included.
    EXPECT_EQ(OpenFailedMessage("/tmp/a b.txt", ENOENT),
              "Soubor \"/tmp/a b.txt\" nelze otevřít: soubor nebo složka neexistuje");
    EXPECT_EQ(SaveFailedMessage("x.rtf", EROFS), "Soubor \"x.rtf\" nelze uložit: systém souborů je jen pro čtení");
}

// A scratch directory removed at the end of each test.
class FileTest : public sifry::testing::ScratchDirTest {
protected:
    // Binary mode keeps NULs and line ends as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the caller goes on.
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened also reads as an empty string, so a check for empty content
    // needs a second one that the file exists, such as the entry count in WriteCreatesAndReplaces.
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts hidden entries too, but does not descend into subdirectories.
    std::size_t EntriesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
};

TEST_F(FileTest, ReadWholeFileReadsEveryByte) {
    // As 7 is odd, i * 7 passes through all 256 byte values in every 256 steps, NUL and line ends
    // among them. The size is no multiple of 4096, so reading in blocks of that size would end
    // with a partial one.
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    Put(Path("data"), bytes);
    Outcome<std::string> read = ReadWholeFile(Path("data"));
    ASSERT_TRUE(read.ok()) << read.failure().reason;
    EXPECT_EQ(read.value(), bytes);

    // An empty file is a success with an empty value, not a failure.
    Put(Path("empty"), "");
    read = ReadWholeFile(Path("empty"));
    ASSERT_TRUE(read.ok()) << read.failure().reason;
    EXPECT_TRUE(read.value().empty());
}

TEST_F(FileTest, ReadWholeFileReportsTheReason) {
    Put(Path("file"), "x");
    // Linux lets a directory be opened for reading and fails at the read itself, yet the expected
    // message is still the one about opening.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {Path("missing"), "soubor nebo složka neexistuje"},
        {dir_.string(), "je to složka, ne soubor"},
        {Path("file") + "/inside", "část cesty není složka"},
    };
    for (const auto& c : cases) {
        const Outcome<std::string> read = ReadWholeFile(c.path);
        ASSERT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.failure().reason, "Soubor \"" + c.path + "\" nelze otevřít: " + c.reason);
    }
}

TEST_F(FileTest, WriteCreatesAndReplaces) {
    ASSERT_TRUE(WriteFileAtomically(Path("out.rtf"), "first").ok());
    EXPECT_EQ(Get(Path("out.rtf")), "first");
    // The sizes go from 5 bytes to 1 MiB to none, so the content must be replaced whole, with no
    // tail of the longer text left behind.
    ASSERT_TRUE(WriteFileAtomically(Path("out.rtf"), std::string(1 << 20, 'z')).ok());
    EXPECT_EQ(Get(Path("out.rtf")), std::string(1 << 20, 'z'));
    ASSERT_TRUE(WriteFileAtomically(Path("out.rtf"), "").ok());
    EXPECT_EQ(Get(Path("out.rtf")), "");
    EXPECT_EQ(EntriesInDir(), 1u) << "no temporary file is left behind";
}

TEST_F(FileTest, WriteKeepsPermissionBits) {
    Put(Path("private"), "old");
    // 0640 is neither mkstemp's 0600 nor the 0644 of a new file under the usual mask, so it can
    // only come from the old file.
    ASSERT_EQ(::chmod(Path("private").c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(Path("private"), "new").ok());
    struct stat info {};
    ASSERT_EQ(::stat(Path("private").c_str(), &info), 0);
    // The mask 07777 strips the file type, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A new file gets the usual bits, not mkstemp's 0600.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically(Path("fresh"), "x").ok());
    ::umask(mask);
    ASSERT_EQ(::stat(Path("fresh").c_str(), &info), 0);
    // The usual bits are 0666 less the umask: with 022 set above, 0644.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(FileTest, WriteThroughASymbolicLinkKeepsTheLink) {
    Put(Path("real"), "old");
    // Renaming a new file over the link's own path would turn the link into a regular file and
    // leave "real" with its old text; the two checks below catch one each.
    fs::create_symlink(Path("real"), Path("link"));
    ASSERT_TRUE(WriteFileAtomically(Path("link"), "new").ok());
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_EQ(Get(Path("real")), "new");
}

// Saving to a pipe or a device (say /dev/null) writes into it instead of
// replacing the node with a regular file.
TEST_F(FileTest, WriteIntoAPipeKeepsThePipe) {
    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open for reading (O_RDWR never blocks on a FIFO), so the write
    // neither blocks nor hangs the test when it goes wrong.
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(WriteFileAtomically(fifo, "through the pipe").ok());
    char buffer[64] = {};
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    // With nothing in the pipe the read gives -1; the guard turns that into length 0 instead of a
    // huge unsigned number.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(FileTest, FailedWritesReportTheReason) {
    Put(Path("file"), "x");
    fs::create_directory(Path("sub"));
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {Path("missing/out.rtf"), "soubor nebo složka neexistuje"},
        {Path("file") + "/out.rtf", "část cesty není složka"},
        {Path("sub"), "je to složka, ne soubor"},
    };
    for (const auto& c : cases) {
        const Status written = WriteFileAtomically(c.path, "data");
        ASSERT_FALSE(written.ok()) << c.path;
        EXPECT_EQ(written.failure().reason, "Soubor \"" + c.path + "\" nelze uložit: " + c.reason);
    }
    // A refused write must leave no trace: the file keeps its text, the directory stays empty, and
    // "file" and "sub" remain the only two entries.
    EXPECT_EQ(Get(Path("file")), "x");
    EXPECT_TRUE(fs::is_directory(Path("sub")));
    EXPECT_TRUE(fs::is_empty(Path("sub")));
    EXPECT_EQ(EntriesInDir(), 2u);
}

// Root may write anywhere, but not into an immutable directory.
TEST_F(FileTest, FailedWriteLeavesTheOldFileUntouched) {
    const std::string locked = Path("locked");
    fs::create_directory(locked);
    Put(locked + "/doc.rtf", "the old text");
    // In an immutable directory no entry can be created, renamed or removed. Setting the flag
    // takes privileges and a file system that knows it, hence the skip.
    if (std::system(("chattr +i '" + locked + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "chattr +i is not supported here";
    }
    const Status written = WriteFileAtomically(locked + "/doc.rtf", "new text");
    // The flag is lifted before the first assertion, because a failing ASSERT returns at once and
    // the scratch directory could then not be removed.
    std::system(("chattr -i '" + locked + "'").c_str());
    ASSERT_FALSE(written.ok());
    // The immutable flag gives EPERM, not EACCES, so the reason is the one about the operation and
    // not the one about missing permission.
    EXPECT_EQ(written.failure().reason, "Soubor \"" + locked + "/doc.rtf\" nelze uložit: operace není povolena");
    EXPECT_EQ(Get(locked + "/doc.rtf"), "the old text");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace sifry
