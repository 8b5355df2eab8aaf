// Reading a file for a panel with a limit on its size: a file, a device
// without end and a file that is not there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "richtext/document_file.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using sifry::ReadFileUpTo;
using sifry::ReadOutcome;

class ReadLimit : public sifry::testing::ScratchDirTest {
protected:
    std::string Write(const std::string& name, std::size_t size) const {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }
};

TEST_F(ReadLimit, FilesUpToTheLimitAreReadWhole) {
    for (std::size_t size : {0u, 1u, 99u, 100u}) {
        std::string bytes = "stale";
        std::uint64_t seen = 7;
        std::string error;
        EXPECT_EQ(ReadFileUpTo(Write("f", size), 100, bytes, &seen, &error), ReadOutcome::Read) << size << error;
        EXPECT_EQ(bytes, std::string(size, 'x'));
        EXPECT_EQ(seen, 7u) << "the size is only told for a file that is too large";
    }
}

TEST_F(ReadLimit, LargerFilesAreNotReadAndTellTheirSize) {
    for (std::size_t size : {101u, 100'000u, 3'000'000u}) {
        std::string bytes = "stale";
        std::uint64_t seen = 0;
        EXPECT_EQ(ReadFileUpTo(Write("f", size), 100, bytes, &seen, nullptr), ReadOutcome::TooLarge) << size;
        EXPECT_EQ(bytes, "");
        EXPECT_EQ(seen, size);
    }
}

// /dev/zero never ends: the read stops at the limit instead of filling
// memory, and its size is unknown.
TEST_F(ReadLimit, DeviceWithoutEndStopsAtTheLimit) {
    std::string bytes;
    std::uint64_t seen = 99;
    EXPECT_EQ(ReadFileUpTo("/dev/zero", 1'000'000, bytes, &seen, nullptr), ReadOutcome::TooLarge);
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(ReadFileUpTo("/dev/null", 10, bytes, &seen, nullptr), ReadOutcome::Read);
}

TEST_F(ReadLimit, FailuresGiveTheReason) {
    std::string bytes;
    std::string error;
    const std::string missing = (dir_ / "missing").string();
    EXPECT_EQ(ReadFileUpTo(missing, 100, bytes, nullptr, &error), ReadOutcome::Failed);
    EXPECT_EQ(error, "Cannot read " + missing + ": No such file or directory");
    EXPECT_EQ(ReadFileUpTo(dir_.string(), 100, bytes, nullptr, &error), ReadOutcome::Failed);
    EXPECT_EQ(error, "Cannot read " + dir_.string() + ": Is a directory");
}

}  // namespace
