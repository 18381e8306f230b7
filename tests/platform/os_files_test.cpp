// The file operations that differ between systems: positional reads, the lock and the
// safe replacement of a small file.

#include "platform/common/os_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class OsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("qrnd-os-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const char* name) const { return (dir / name).string(); }

    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

TEST_F(OsFilesTest, ReadAtReadsFromThePositionAndZeroAtTheEnd) {
    Write(Path("f"), "0123456789");
    int fd = OsOpenRead(Path("f").c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(OsFileSize(fd), 10);
    char buf[8] = {};
    EXPECT_EQ(OsReadAt(fd, buf, 3, 6), 3);
    EXPECT_EQ(std::string(buf, 3), "678");
    EXPECT_EQ(OsReadAt(fd, buf, 8, 7), 3) << "a read past the end gives what is there";
    EXPECT_EQ(OsReadAt(fd, buf, 4, 10), 0);
    EXPECT_EQ(OsReadAt(fd, buf, 2, 0), 2) << "no shared position moved by the reads";
    EXPECT_EQ(std::string(buf, 2), "01");
    OsClose(fd);
    EXPECT_EQ(OsOpenRead(Path("missing").c_str()), -1);
}

TEST_F(OsFilesTest, ReplaceFilePutsTheNewBytesInPlaceAndLeavesNoTemporaryFile) {
    Write(Path("Save.dat"), "old contents");
    ASSERT_TRUE(OsReplaceFile(Path("Save.dat").c_str(), Path("Save.dat.tmp").c_str(), "new", 3));
    EXPECT_EQ(Read(Path("Save.dat")), "new");
    EXPECT_FALSE(fs::exists(Path("Save.dat.tmp")));
}

TEST_F(OsFilesTest, ReplaceFileThatCannotWriteKeepsTheOldFile) {
    Write(Path("Save.dat"), "old contents");
    std::string temp = (dir / "no-such-folder" / "Save.dat.tmp").string();
    EXPECT_FALSE(OsReplaceFile(Path("Save.dat").c_str(), temp.c_str(), "new", 3));
    EXPECT_EQ(Read(Path("Save.dat")), "old contents");
}

TEST_F(OsFilesTest, LockIsRefusedWhileHeldAndFreeAfterUnlock) {
    int first = OsLockFile(Path(".lock").c_str());
    ASSERT_GE(first, 0);
    EXPECT_EQ(OsLockFile(Path(".lock").c_str()), -1) << "a second holder is refused";
    OsUnlockFile(first);
    int again = OsLockFile(Path(".lock").c_str());
    EXPECT_GE(again, 0);
    OsUnlockFile(again);
    std::string unwritable = (dir / "no-such-folder" / ".lock").string();
    EXPECT_EQ(OsLockFile(unwritable.c_str()), -2);
}

}  // namespace
