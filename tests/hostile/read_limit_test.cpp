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
using sifry::BoundedRead;
using sifry::Outcome;
using sifry::ReadFileUpTo;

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
        const Outcome<BoundedRead> read = ReadFileUpTo(Write("f", size), 100);
        ASSERT_TRUE(read.ok()) << size << read.failure().reason;
        EXPECT_FALSE(read.value().tooLarge) << size;
        EXPECT_EQ(read.value().bytes, std::string(size, 'x'));
        EXPECT_EQ(read.value().size, 0u) << "the size is only told for a file that is too large";
    }
}

TEST_F(ReadLimit, LargerFilesAreNotReadAndTellTheirSize) {
    for (std::size_t size : {101u, 100'000u, 3'000'000u}) {
        const Outcome<BoundedRead> read = ReadFileUpTo(Write("f", size), 100);
        ASSERT_TRUE(read.ok()) << size;
        EXPECT_TRUE(read.value().tooLarge) << size;
        EXPECT_EQ(read.value().bytes, "");
        EXPECT_EQ(read.value().size, size);
    }
}

// /dev/zero never ends: the read stops at the limit instead of filling
// memory, and its size is unknown.
TEST_F(ReadLimit, DeviceWithoutEndStopsAtTheLimit) {
    const Outcome<BoundedRead> zero = ReadFileUpTo("/dev/zero", 1'000'000);
    ASSERT_TRUE(zero.ok());
    EXPECT_TRUE(zero.value().tooLarge);
    EXPECT_EQ(zero.value().size, 0u);
    EXPECT_EQ(zero.value().bytes, "");
    const Outcome<BoundedRead> null = ReadFileUpTo("/dev/null", 10);
    ASSERT_TRUE(null.ok());
    EXPECT_FALSE(null.value().tooLarge);
}

TEST_F(ReadLimit, FailuresGiveTheReason) {
    const std::string missing = (dir_ / "missing").string();
    Outcome<BoundedRead> read = ReadFileUpTo(missing, 100);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().reason, "Soubor \"" + missing + "\" nelze otevřít: soubor nebo složka neexistuje");
    read = ReadFileUpTo(dir_.string(), 100);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().reason, "Soubor \"" + dir_.string() + "\" nelze otevřít: je to složka, ne soubor");
}

}  // namespace
