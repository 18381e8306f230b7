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

// Gives each test its own empty folder under the system temporary directory, with helpers that
// write and read whole files there in binary mode.
class OsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the run's random seed and the test's name, so different tests do
        // not share files; removing it first clears anything an earlier run left behind.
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
    // The arguments are buffer, byte count and offset: three bytes from offset 6 of 0123456789 are
    // 678.
    EXPECT_EQ(OsReadAt(fd, buf, 3, 6), 3);
    EXPECT_EQ(std::string(buf, 3), "678");
    // Eight bytes asked for at offset 7 of a 10-byte file give back only the three bytes 789.
    EXPECT_EQ(OsReadAt(fd, buf, 8, 7), 3) << "a read past the end gives what is there";
    EXPECT_EQ(OsReadAt(fd, buf, 4, 10), 0);
    // Offset 0 still yields 01 after the earlier reads, so the reads do not depend on a file
    // position.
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
    // The temporary file would go in a folder that does not exist, so writing it fails, the call
    // returns false and the target keeps its old contents.
    EXPECT_FALSE(OsReplaceFile(Path("Save.dat").c_str(), temp.c_str(), "new", 3));
    EXPECT_EQ(Read(Path("Save.dat")), "old contents");
}

// A file or link left under the temporary name (by a crash, or by another user) is
// never written through: the temporary file is made afresh, for the player alone.
TEST_F(OsFilesTest, ReplaceFileMakesItsTemporaryFileAfreshWithoutFollowingLinks) {
    struct Case {
        const char* what;
        const char* linkTo;  // the temporary name is a link to this file; nullptr: a file
    };
    // Covers a link to an existing file, a dangling link whose target must not be created, and an
    // ordinary leftover file longer than the new data.
    const Case cases[] = {
        {"a link to a file", "victim"},
        {"a link to a file not there yet", "planted"},
        {"a stale temporary file", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Path("Save.dat.tmp"));
        fs::remove(Path("planted"));
        Write(Path("victim"), "precious");
        Write(Path("Save.dat"), "old contents");
        if (c.linkTo)
            fs::create_symlink(Path(c.linkTo), Path("Save.dat.tmp"));
        else
            Write(Path("Save.dat.tmp"), "left by a crash, longer than the new one");
        ASSERT_TRUE(
            OsReplaceFile(Path("Save.dat").c_str(), Path("Save.dat.tmp").c_str(), "new", 3));
        EXPECT_EQ(Read(Path("Save.dat")), "new");
        EXPECT_FALSE(fs::is_symlink(Path("Save.dat")));
        EXPECT_EQ(Read(Path("victim")), "precious");
        EXPECT_FALSE(fs::exists(Path("planted")));
        // symlink_status looks at the name itself, so even a dangling link left under the
        // temporary name would count as existing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(Path("Save.dat.tmp"))));
        // The replaced file must be readable and writable by its owner only, with no group or
        // other permission bits.
        EXPECT_EQ(fs::status(Path("Save.dat")).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
}

// The lock file is not made through a link under its name.
TEST_F(OsFilesTest, LockDoesNotFollowALink) {
    // The link points at a name that does not exist; if the lock followed it, planted would
    // appear.
    fs::create_symlink(Path("planted"), Path(".lock"));
    const int token = OsLockFile(Path(".lock").c_str());
    OsUnlockFile(token);
    EXPECT_FALSE(fs::exists(Path("planted")));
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
    // A lock file that cannot be created gives -2, kept apart from -1, which means another holder
    // has the lock.
    EXPECT_EQ(OsLockFile(unwritable.c_str()), -2);
}

}  // namespace
