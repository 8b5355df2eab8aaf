// sifry-cli -i and -o on files a user may meet: hostile RTF, binary files,
// files that are not there, and targets that cannot take a save. Every case
// ends in exit 0 with a sensible text or exit 1 with a message, never in a
// signal or a hang, and a failed save leaves the old file as it was.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ciphers/panel_model.h"
#include "ciphers/text.h"
#include "richtext/file_type.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using sifry::testing::ChildOptions;
using sifry::testing::ChildResult;
using sifry::testing::RunChild;

// Small hostile files must not make the program reach for gigabytes. The
// sanitizers reserve a huge address space of their own, so no limit there.
std::optional<std::uint64_t> SmallFileAddressLimit() {
#if SIFRY_SANITIZED
    return std::nullopt;
#else
    return std::uint64_t{1} << 30;
#endif
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Immutable(const std::string& path, bool on) {
    const std::string command = std::string("chattr ") + (on ? "+i" : "-i") + " '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

class CliHostileFiles : public sifry::testing::ScratchDirTest {
protected:
    void TearDown() override {
        for (const std::string& path : immutable_) Immutable(path, false);
        for (const std::string& path : mounted_) umount2(path.c_str(), MNT_DETACH);
        ScratchDirTest::TearDown();
    }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    // Runs sifry-cli with standard output into a file, which Out() reads.
    ChildResult Cli(const std::vector<std::string>& args, ChildOptions options = {}) {
        options.stdoutPath = Path("stdout");
        if (!options.addressSpaceLimit) options.addressSpaceLimit = SmallFileAddressLimit();
        options.timeout = std::chrono::seconds(60);
        ChildResult result = RunChild(SIFRY_CLI_PATH, args, options);
        out_ = ReadFile(Path("stdout"));
        fs::remove(Path("stdout"));
        return result;
    }

    const std::string& Out() const { return out_; }

    // The names in the test's directory.
    std::set<std::string> Listing(const fs::path& dir) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
        return names;
    }

    std::string out_;
    std::vector<std::string> immutable_;
    std::vector<std::string> mounted_;
};

// One process result: clean exit with the expected status, and a message
// exactly when it failed.
void ExpectClean(const ChildResult& result, int exitCode, const std::string& what) {
    ASSERT_TRUE(result.Exited()) << what << ": " << result.Describe() << "\n" << result.err;
    EXPECT_EQ(result.exitCode, exitCode) << what << "\n" << result.err;
    if (exitCode == 0) {
        EXPECT_EQ(result.err, "") << what;
    } else {
        EXPECT_TRUE(result.err.starts_with("sifry-cli: ")) << what << ": " << result.err;
        EXPECT_TRUE(result.err.ends_with("\n")) << what;
    }
}

struct HostileRtf {
    const char* name;
    std::function<std::string()> bytes;  // made only when it runs, so the
                                         // test's own memory stays small
    std::string expected;                // fold's output
};

TEST_F(CliHostileFiles, HostileRtfReadsWhatItCanQuickly) {
    const auto nested = [](bool closed) {
        const std::size_t depth = 1'000'000;
        return "{\\rtf1 a" + std::string(depth, '{') + (closed ? "deep" + std::string(depth, '}') + "b}" : "z");
    };
    const HostileRtf cases[] = {
        {"a million nested groups", [&] { return nested(true); }, "ADEEPB"},
        {"a million groups never closed", [&] { return nested(false); }, "AZ"},
        {"\\bin claiming 4 GB", [] { return "{\\rtf1 ab\\bin4000000000 xyz}"; }, "AB"},
        {"\\bin claiming more than 64 bits", [] { return "{\\rtf1 ab\\bin99999999999999999999999 xyz}"; }, "AB"},
        {"negative \\bin", [] { return "{\\rtf1 a\\bin-5 bc}"; }, "ABC"},
        {"a million paragraph marks",
         [] {
             std::string rtf = "{\\rtf1 ";
             for (int i = 0; i < 1'000'000; ++i) rtf += "\\par ";
             return rtf + "x}";
         },
         std::string(1'000'000, '\n') + "X"},
        {"300 000 fonts and font numbers at the ends of int",
         [] {
             std::string rtf = "{\\rtf1{\\fonttbl";
             for (int i = 0; i < 300'000; ++i) rtf += "{\\f" + std::to_string(i * 7) + " F;}";
             return rtf + "}\\f2147483647 x\\f-2147483648 y}";
         },
         "XY"},
        {"\\uc at the end of int", [] { return "{\\rtf1\\uc2147483647 \\u269 abc{\\uc0 \\u382 q}}"; }, "CZQ"},
        {"NUL through escapes", [] { return "{\\rtf1 a\\'00b\\u0 c d}"; }, "AB D"},
        {"empty document", [] { return "{\\rtf1}"; }, ""},
    };
    for (const HostileRtf& c : cases) {
        const ChildResult result = Cli({"-i", Write("in.rtf", c.bytes()), "fold"});
        ExpectClean(result, 0, c.name);
        EXPECT_EQ(Out(), c.expected) << c.name;
        std::cout << "[ figures  ] " << c.name << ": " << result.wallSeconds << " s, " << result.maxRssKiB
                  << " KiB peak\n";
    }
}

// Every cut of a formatted document: a truncated file reads as far as it goes.
TEST_F(CliHostileFiles, TruncatedRtfAtEveryByte) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 P\\'f8\\'edli\\'9a {\\b\\cf1 \\'9elu\\'9dou\\'e8k\\'fd}"
        "\\par\\uc1 k\\u367?\\u328? {\\*\\generator x;}\\'fap\\'ecl}";
    const ChildResult full = Cli({"-i", Write("full.rtf", rtf), "fold"});
    ExpectClean(full, 0, "whole document");
    EXPECT_EQ(Out(), "PRILIS ZLUTOUCKY\nKUN UPEL");
    for (std::size_t length = 0; length < rtf.size(); ++length) {
        const ChildResult result = Cli({"-i", Write("cut.rtf", rtf.substr(0, length)), "fold"});
        ExpectClean(result, 0, "cut after " + std::to_string(length) + " bytes");
        EXPECT_LE(Out().size(), rtf.size()) << length;
    }
}

// \u beyond Unicode, surrogates and the ends of int read as U+FFFD (or
// U+FFFF for -1), which code page 1250 lacks: exit 1 naming the place.
TEST_F(CliHostileFiles, UnicodeEscapesOutOfRange) {
    const std::pair<const char*, const char*> cases[] = {
        {"99999999999", "U+FFFD"}, {"1114112", "U+FFFD"},    {"55296", "U+FFFD"},
        {"-10179", "U+FFFD"},      {"2147483648", "U+FFFD"}, {"-2147483649", "U+FFFD"},
        {"-99999", "U+FFFD"},      {"-1", "U+FFFF"},         {"65535", "U+FFFF"},
    };
    const std::string old = Write("old.rtf", "old contents");
    for (const auto& [value, shown] : cases) {
        const ChildResult result =
            Cli({"-i", Write("u.rtf", std::string("{\\rtf1 a\\par b\\u") + value + " c}"), "fold", "-o", old});
        ExpectClean(result, 1, value);
        EXPECT_NE(result.err.find("line 2, column 2: character " + std::string(shown)), std::string::npos)
            << value << ": " << result.err;
        EXPECT_EQ(ReadFile(old), "old contents") << value;
    }
    // In range, with or without a code-page-1250 form.
    const ChildResult inRange = Cli({"-i", Write("u.rtf", "{\\rtf1 a\\u-30488 b\\u269 c}"), "fold"});
    ExpectClean(inRange, 1, "U+88E8");
    const ChildResult czech = Cli({"-i", Write("u.rtf", "{\\rtf1 \\u381?luty}"), "upper"});
    ExpectClean(czech, 0, "U+017D");
    EXPECT_EQ(Out(), "ŽLUTY");
}

// Random bytes (no NUL): code page 1250, every byte kept, line ends as the
// panel makes them.
TEST_F(CliHostileFiles, RandomBytesReadAsCodePage1250) {
    std::mt19937 random(2024);
    std::string bytes(1 << 20, '\0');
    for (char& c : bytes) c = static_cast<char>(1 + random() % 255);
    const ChildResult result = Cli({"--raw", "-i", Write("random.bin", bytes), "upper"});
    ExpectClean(result, 0, "random bytes");
    EXPECT_TRUE(Out() == sifry::UpperAscii(sifry::NormalizeLineEnds(bytes)));
}

// A program file, an Office document or binary data is no text: refused
// with the reason, nothing written. A text with a NUL ends at it, as in a panel.
TEST_F(CliHostileFiles, ExecutableAndNulBytes) {
    const std::string docx = Write("dopis.docx", std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml");
    const std::string binary = Write("data.bin", std::string("\x01\x02\0\x03\0\x04", 6));
    for (const std::string& path : {std::string(SIFRY_CLI_PATH), docx, binary}) {
        const ChildResult refused = Cli({"-i", path, "--raw", "upper"});
        ExpectClean(refused, 1, path);
        EXPECT_EQ(refused.err, "sifry-cli: " + path + ": " + std::string(sifry::kNotTextReasonEnglish) + "\n");
        EXPECT_EQ(Out(), "");
    }
    // UTF-16 with its mark is text.
    const ChildResult utf16 =
        Cli({"-i", Write("utf16.txt", std::string("\xFF\xFE\x7E\x01l\0u\0\x65\x01", 10)), "upper"});
    ExpectClean(utf16, 0, "UTF-16");
    EXPECT_EQ(Out(), "žLUť");

    const ChildResult cp1250 = Cli({"-i", Write("nul.txt", std::string("ab\xE8\0def\r\nghi", 11)), "upper"});
    ExpectClean(cp1250, 0, "code page 1250 with NUL");
    EXPECT_EQ(Out(), "ABč");

    const ChildResult utf8 = Cli({"-i", Write("nul.txt", std::string("žluť\0x", 8)), "upper"});
    ExpectClean(utf8, 0, "UTF-8 with NUL");
    EXPECT_EQ(Out(), "žLUť");

    const ChildResult leading = Cli({"-i", Write("nul.txt", std::string("\0abc", 4)), "upper"});
    ExpectClean(leading, 0, "NUL first");
    EXPECT_EQ(Out(), "");

    const ChildResult empty = Cli({"-i", Write("empty.txt", ""), "morse"});
    ExpectClean(empty, 0, "empty file");
    EXPECT_EQ(Out(), "");
}

TEST_F(CliHostileFiles, InputThatCannotBeRead) {
    Write("plain", "x");
    const std::pair<std::string, std::string> cases[] = {
        {Path("gone.txt"), "nelze otevřít: soubor nebo složka neexistuje"},
        {dir_.string(), "nelze otevřít: je to složka, ne soubor"},
        {Path("plain/x.txt"), "nelze otevřít: část cesty není složka"},
        {Path("no/such/dir/x.txt"), "nelze otevřít: soubor nebo složka neexistuje"},
    };
    const std::string old = Write("old.rtf", "old contents");
    for (const auto& [path, reason] : cases) {
        const ChildResult result = Cli({"-i", path, "upper", "-o", old});
        ExpectClean(result, 1, path);
        EXPECT_NE(result.err.find(reason), std::string::npos) << path << ": " << result.err;
        EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
        EXPECT_EQ(ReadFile(old), "old contents") << path;
    }
}

TEST_F(CliHostileFiles, SavesThatCannotHappenLeaveEverythingAsItWas) {
    const std::string input = Write("in.txt", "abc");
    Write("plain", "x");
    const std::pair<std::string, std::string> cases[] = {
        {Path("no/such/dir/out.rtf"), "nelze uložit: soubor nebo složka neexistuje"},
        {dir_.string(), "nelze uložit: je to složka, ne soubor"},
        {Path("plain/out.rtf"), "nelze uložit: část cesty není složka"},
        {"/dev/full", "nelze uložit: na disku není dost místa"},
    };
    const std::set<std::string> before = Listing(dir_);
    for (const auto& [path, reason] : cases) {
        const ChildResult result = Cli({"-i", input, "upper", "-o", path});
        ExpectClean(result, 1, path);
        EXPECT_NE(result.err.find(reason), std::string::npos) << path << ": " << result.err;
        EXPECT_EQ(Out(), "");
        EXPECT_EQ(Listing(dir_), before) << path;
    }
    ChildOptions toFull;
    const ChildResult stdoutFull = [&] {
        toFull.stdoutPath = "/dev/full";
        toFull.addressSpaceLimit = SmallFileAddressLimit();
        return RunChild(SIFRY_CLI_PATH, {"-i", input, "upper"}, toFull);
    }();
    ExpectClean(stdoutFull, 1, "standard output on /dev/full");
    EXPECT_NE(stdoutFull.err.find("Cannot write standard output: No space left on device"), std::string::npos)
        << stdoutFull.err;
}

TEST_F(CliHostileFiles, SaveOntoAnImmutableFile) {
    const std::string old = Write("old.rtf", "old contents");
    if (!Immutable(old, true)) GTEST_SKIP() << "chattr +i is not supported on " << dir_;
    immutable_.push_back(old);
    const std::string input = Write("in.txt", "abc");
    const std::set<std::string> before = Listing(dir_);
    const ChildResult result = Cli({"-i", input, "upper", "-o", old});
    ExpectClean(result, 1, "immutable target");
    EXPECT_NE(result.err.find("nelze uložit: operace není povolena"), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(old), "old contents");
    EXPECT_EQ(Listing(dir_), before);
}

TEST_F(CliHostileFiles, SaveIntoAFullFileSystem) {
    const std::string full = Path("full");
    fs::create_directory(full);
    if (mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    }
    mounted_.push_back(full);
    const std::string old = full + "/out.rtf";
    std::ofstream(old, std::ios::binary) << "old contents";
    // Far more RTF than the 64 KiB the file system holds.
    const ChildResult result = Cli({"-i", Write("in.txt", std::string(200'000, 'x')), "upper", "-o", old});
    ExpectClean(result, 1, "full file system");
    EXPECT_NE(result.err.find("nelze uložit: na disku není dost místa"), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(old), "old contents");
    EXPECT_EQ(Listing(full), std::set<std::string>{"out.rtf"});
}

// RTF in other code pages reads as the letters it holds: those code page
// 1250 has come through, the rest are named in the refusal.
TEST_F(CliHostileFiles, RtfInOtherCodePages) {
    const ChildResult baltic = Cli({"-i",
                                    Write("baltic.rtf",
                                          "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset186 Arial Baltic;}"
                                          "{\\f1\\fcharset162 Arial Tur;}}\\f0 \\'c8{\\f1 \\'de}}"),
                                    "upper"});
    ExpectClean(baltic, 0, "Baltic and Turkish");
    EXPECT_EQ(Out(), "ČŞ");
    // 中国 in Shift-JIS, as Word writes Japanese.
    const ChildResult japanese =
        Cli({"-i",
             Write("japanese.rtf",
                   "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS Mincho;}}"
                   "\\f0\\fs24 \\'92\\'86\\'8d\\'91\\par}"),
             "fold"});
    ExpectClean(japanese, 1, "Japanese");
    EXPECT_NE(japanese.err.find("line 1, column 1: character U+4E2D has no code-page-1250 form"), std::string::npos)
        << japanese.err;
    EXPECT_EQ(Out(), "");
    // A bullet of a Symbol font in a list.
    const ChildResult list = Cli(
        {"-i",
         Write("list.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\listtext\\f1 \\u61623\\'b7\\tab}Bod}"),
         "upper"});
    ExpectClean(list, 0, "Symbol bullet");
    EXPECT_EQ(Out(), "•\tBOD");
}

// Out of memory is a message and exit 1, never an abort. A file named with
// -i costs what it costs on standard input: under an address-space limit
// far below the file's size a bytewise command still streams it with
// --raw, while a command that needs the whole text says it has no room.
TEST_F(CliHostileFiles, BigFileUnderAMemoryLimit) {
#if SIFRY_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
    const std::string line = "Prilis zlutoucky kun upel dabelske ody 0123456789\r\n";
    const std::size_t size = std::size_t{96} << 20;
    const std::string path = Path("big.txt");
    {
        std::string block;
        while (block.size() < (1u << 20)) block += line;
        std::ofstream out(path, std::ios::binary);
        for (std::size_t written = 0; written < size; written += block.size()) out << block;
    }
    const std::uint64_t fileSize = fs::file_size(path);
    ChildOptions limited;
    limited.addressSpaceLimit = std::uint64_t{64} << 20;
    limited.stdoutPath = Path("big.out");
    limited.timeout = std::chrono::seconds(120);
    const ChildResult streamed = RunChild(SIFRY_CLI_PATH, {"-i", path, "--raw", "fold"}, limited);
    ASSERT_TRUE(streamed.Exited()) << streamed.Describe();
    EXPECT_EQ(streamed.exitCode, 0) << streamed.err;
    EXPECT_EQ(fs::file_size(Path("big.out")), fileSize);
    std::ifstream out(Path("big.out"), std::ios::binary);
    std::string first;
    std::getline(out, first);
    EXPECT_EQ(first, "PRILIS ZLUTOUCKY KUN UPEL DABELSKE ODY 0123456789\r");
    std::cout << "[ figures  ] -i --raw fold on " << (fileSize >> 20) << " MiB under 64 MiB: " << streamed.wallSeconds
              << " s, " << streamed.maxRssKiB / 1024 << " MiB peak\n";

    // A sparse file of 4 GiB whose text is three letters and a NUL: room is
    // made for the text, not for the file.
    const std::string sparse = Path("sparse.txt");
    {
        std::ofstream(sparse, std::ios::binary) << "abc";
        fs::resize_file(sparse, std::uint64_t{4} << 30);
        std::fstream tail(sparse, std::ios::binary | std::ios::in | std::ios::out);
        tail.seekp(std::streamoff{4000000000});
        tail << "\xFF";  // not UTF-8: the file is code page 1250
    }
    struct stat info {};
    if (::stat(sparse.c_str(), &info) == 0 && info.st_blocks < 1024 * 1024) {
        const ChildResult small = RunChild(SIFRY_CLI_PATH, {"-i", sparse, "upper"}, limited);
        ASSERT_TRUE(small.Exited()) << small.Describe();
        EXPECT_EQ(small.exitCode, 0) << small.err;
        EXPECT_EQ(ReadFile(Path("big.out")), "ABC");
    } else {
        std::cout << "[ skipped  ] sparse files are not sparse here\n";
    }
    fs::remove(sparse);

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"-i", path, "reverse"}, {"-i", path, "fold"}, {"--raw", "reverse"}}) {
        ChildOptions options = limited;
        if (args.front() == "--raw") options.stdinPath = path;
        const ChildResult whole = RunChild(SIFRY_CLI_PATH, args, options);
        ASSERT_TRUE(whole.Exited()) << args.back() << ": " << whole.Describe() << "\n" << whole.err;
        EXPECT_EQ(whole.exitCode, 1) << args.back();
        EXPECT_EQ(whole.err, "sifry-cli: Not enough memory: the text is too large for the memory available\n")
            << args.back();
    }
}

// A large plain file goes through in one pass. Its size can be changed
// with SIFRY_HOSTILE_LARGE_MB (0 skips it); time and memory are printed.
TEST_F(CliHostileFiles, LargePlainFile) {
    std::size_t megabytes = 200;
    if (const char* value = std::getenv("SIFRY_HOSTILE_LARGE_MB")) megabytes = std::strtoul(value, nullptr, 10);
    if (megabytes == 0) GTEST_SKIP() << "SIFRY_HOSTILE_LARGE_MB is 0";
    const std::string line = "Prilis zlutoucky kun upel dabelske ody 0123456789\r\n";
    const std::size_t size = megabytes << 20;
    const std::string path = Path("large.txt");
    {
        std::string block;
        while (block.size() < (1u << 20)) block += line;
        std::ofstream out(path, std::ios::binary);
        for (std::size_t written = 0; written < size; written += block.size()) {
            out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
        }
    }
    ChildOptions options;
    options.stdoutPath = Path("large.out");
    options.timeout = std::chrono::seconds(600);
    const ChildResult result = RunChild(SIFRY_CLI_PATH, {"-i", path, "upper"}, options);
    ASSERT_TRUE(result.Exited()) << result.Describe();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Upper-case, with each CR LF written as LF.
    const std::size_t lines = size / line.size();
    EXPECT_EQ(fs::file_size(Path("large.out")), size - lines);
    std::ifstream out(Path("large.out"), std::ios::binary);
    std::string first;
    std::getline(out, first);
    EXPECT_EQ(first, "PRILIS ZLUTOUCKY KUN UPEL DABELSKE ODY 0123456789");
    std::cout << "[ figures  ] sifry-cli -i on " << megabytes << " MiB: " << result.wallSeconds << " s wall, "
              << result.cpuSeconds << " s CPU, " << result.maxRssKiB / 1024 << " MiB peak ("
              << static_cast<double>(result.maxRssKiB) / 1024 / static_cast<double>(megabytes) << " x the file)\n";
    RecordProperty("large_file_seconds", std::to_string(result.wallSeconds));
    RecordProperty("large_file_peak_mib", std::to_string(result.maxRssKiB / 1024));
}

}  // namespace
