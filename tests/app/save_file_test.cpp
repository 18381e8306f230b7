// Save.dat: layout, defaults, short and odd files, and the safe replacement on write.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/save_data.h"
#include "platform/common/game_log.h"
#include "support/as_player.h"
#include "support/fresh_folder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Every element of the file as (offset, size): the 158-byte layout that old save
// files rely on, written out here independently of the game's own table.
struct Element {
    int offset;
    int size;
};

std::vector<Element> LayoutElements() {
    std::vector<Element> e;
    auto add = [&](int offset, int size, int count) {
        for (int i = 0; i < count; ++i)
            e.push_back({offset + i * size, size});
    };
    add(0, 1, 18);    // storyMissionUncleared
    add(18, 1, 6);    // extraMissionLocked
    add(24, 1, 6);    // chapterLocked
    add(30, 1, 12);   // storyRewardLocked
    add(42, 4, 6);    // freeBestScore
    add(66, 4, 6);    // freeBestRank
    add(90, 4, 6);    // freeBestDifficulty
    add(114, 1, 10);  // achievementLocked
    add(124, 4, 1);   // totalShotsFired
    add(128, 4, 1);   // totalKills
    add(132, 1, 1);   // freeModeLocked
    add(133, 4, 1);   // mouseSensitivity
    add(137, 4, 1);   // musicVolume
    add(141, 4, 1);   // soundVolume
    add(145, 4, 1);   // masterVolume
    add(149, 1, 1);   // dNoiseEnabled
    add(150, 4, 1);   // windowMode
    add(154, 4, 1);   // imageColorDepth
    return e;
}

// A file whose every byte differs from its neighbours, so a shifted field shows.
Bytes PatternFile(size_t size = SAVE_FILE_SIZE) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = uint8_t(i * 7 + 3);
    return b;
}

uint32_t Le32(const Bytes& b, int at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

void PutLe32(Bytes& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

uint32_t FloatBits(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

// Runs each test in a fresh empty working folder, since Save.dat lives in the
// working folder.
class SaveFileTest : public FreshFolderTest {
protected:

    static void WriteRaw(const Bytes& b) {
        std::ofstream f("Save.dat", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    static Bytes ReadRaw(const char* name = "Save.dat") {
        std::ifstream f(name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), {});
    }
    // The in-memory save as the game stores it.
    static Bytes Stored() {
        WriteSaveFile();
        return ReadRaw();
    }
};

TEST_F(SaveFileTest, MissingFileGivesDefaultsAndCreatesNothing) {
    std::memset(&save, 0x5A, sizeof save);
    ReadSaveFile();
    EXPECT_FALSE(fs::exists("Save.dat"));
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(save.storyMissionUncleared[i], 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(save.extraMissionLocked[i], 1);
        EXPECT_EQ(save.chapterLocked[i], 1);
        EXPECT_EQ(save.freeBestScore[i], 0);
        EXPECT_EQ(save.freeBestRank[i], 5);
        EXPECT_EQ(save.freeBestDifficulty[i], 0);
    }
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(save.storyRewardLocked[i], 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(save.achievementLocked[i], 1);
    EXPECT_EQ(save.totalShotsFired, 0);
    EXPECT_EQ(save.totalKills, 0);
    EXPECT_EQ(save.freeModeLocked, 1);
    EXPECT_EQ(save.mouseSensitivity, 1.0f);
    EXPECT_EQ(save.musicVolume, 50);
    EXPECT_EQ(save.soundVolume, 50);
    EXPECT_EQ(save.masterVolume, 125);
    EXPECT_EQ(save.dNoiseEnabled, 1);
    EXPECT_EQ(save.windowMode, 0);
    EXPECT_EQ(save.imageColorDepth, 16);
}

TEST_F(SaveFileTest, FieldsSitAtTheirOffsetsLittleEndian) {
    SetSaveDefaults();
    save.storyMissionUncleared[17] = 0;
    save.extraMissionLocked[0] = 0;
    save.freeBestScore[0] = 0x01020304;
    save.freeBestRank[5] = 2;
    save.freeBestDifficulty[3] = 3;
    save.achievementLocked[9] = 0;
    save.totalShotsFired = -2;
    save.totalKills = 123456;
    save.freeModeLocked = 0;
    save.mouseSensitivity = 0.7f;
    save.musicVolume = 90;
    save.soundVolume = 10;
    save.masterVolume = 250;
    save.dNoiseEnabled = 0;
    save.windowMode = 1;
    save.imageColorDepth = 32;
    Bytes b = Stored();
    ASSERT_EQ(b.size(), size_t(SAVE_FILE_SIZE));
    EXPECT_EQ(b[16], 1);
    EXPECT_EQ(b[17], 0);
    EXPECT_EQ(b[18], 0);
    EXPECT_EQ(b[19], 1);
    EXPECT_EQ(b[42], 4);
    EXPECT_EQ(b[45], 1);
    EXPECT_EQ(Le32(b, 66 + 20), 2u);
    EXPECT_EQ(Le32(b, 90 + 12), 3u);
    EXPECT_EQ(b[123], 0);
    EXPECT_EQ(Le32(b, 124), 0xFFFFFFFEu);
    EXPECT_EQ(Le32(b, 128), 123456u);
    EXPECT_EQ(b[132], 0);
    EXPECT_EQ(Le32(b, 133), FloatBits(0.7f));
    EXPECT_EQ(Le32(b, 137), 90u);
    EXPECT_EQ(Le32(b, 141), 10u);
    EXPECT_EQ(Le32(b, 145), 250u);
    EXPECT_EQ(b[149], 0);
    EXPECT_EQ(Le32(b, 150), 1u);
    EXPECT_EQ(Le32(b, 154), 32u);
}

TEST_F(SaveFileTest, ReadThenWriteGivesTheSameBytes) {
    Bytes pattern = PatternFile();
    WriteRaw(pattern);
    ReadSaveFile();
    EXPECT_EQ(Stored(), pattern);
    EXPECT_FALSE(fs::exists("Save.dat.tmp"));
}

TEST_F(SaveFileTest, ExtraBytesAfterTheLastFieldAreIgnored) {
    WriteRaw(PatternFile(400));
    ReadSaveFile();
    EXPECT_EQ(Stored(), PatternFile());
}

TEST_F(SaveFileTest, AllZeroFileUnlocksEverything) {
    WriteRaw(Bytes(SAVE_FILE_SIZE, 0));
    SetSaveDefaults();
    ReadSaveFile();
    EXPECT_EQ(save.chapterLocked[5], 0);
    EXPECT_EQ(save.freeModeLocked, 0);
    EXPECT_EQ(save.achievementLocked[0], 0);
    EXPECT_EQ(save.freeBestRank[0], 0);
    EXPECT_EQ(save.mouseSensitivity, 0.0f);
    EXPECT_EQ(save.musicVolume, 0);
    EXPECT_EQ(save.masterVolume, 0);
    EXPECT_EQ(save.windowMode, 0);
    EXPECT_EQ(save.imageColorDepth, 0);
    EXPECT_EQ(Stored(), Bytes(SAVE_FILE_SIZE, 0));
}

// A short file fills whole elements in order as far as it reaches; an element cut by
// the end of the file and everything after it keep their previous values.
TEST_F(SaveFileTest, ShortFilesFillWholeElementsInOrder) {
    const size_t lengths[] = {0,   1,   17,  18,  41,  42,  43,  45,  46, 124,
                              132, 133, 134, 136, 137, 149, 150, 153, 157};
    const Bytes pattern = PatternFile();
    for (size_t n : lengths) {
        SCOPED_TRACE(n);
        // Previous values: what the start-up sets before reading.
        std::memset(&save, 0, sizeof save);
        save.musicVolume = 50;
        save.soundVolume = 50;
        save.masterVolume = 250;
        save.mouseSensitivity = -1.0f;
        const Bytes before = Stored();

        WriteRaw(Bytes(pattern.begin(), pattern.begin() + long(n)));
        ReadSaveFile();
        const Bytes after = Stored();
        for (const Element& e : LayoutElements()) {
            bool present = size_t(e.offset + e.size) <= n;
            const Bytes& want = present ? pattern : before;
            for (int i = 0; i < e.size; ++i)
                ASSERT_EQ(after[e.offset + i], want[e.offset + i])
                    << "offset " << e.offset << (present ? " from file" : " kept");
        }
    }
}

TEST_F(SaveFileTest, NonFiniteSensitivityReadsAsStored) {
    const uint32_t patterns[] = {0x7FC00000u, 0xFFC00001u, 0x7F800000u, 0xFF800000u};
    for (uint32_t bits : patterns) {
        SCOPED_TRACE(bits);
        Bytes b = PatternFile();
        PutLe32(b, 133, bits);
        WriteRaw(b);
        ReadSaveFile();
        EXPECT_FALSE(std::isfinite(save.mouseSensitivity));
        EXPECT_EQ(FloatBits(save.mouseSensitivity), bits);
        EXPECT_EQ(Stored(), b);
    }
}

// Failures while writing leave the previous Save.dat exactly as it was.
TEST_F(SaveFileTest, FailedWriteKeepsTheOldFile) {
    const Bytes old = PatternFile();
    WriteRaw(old);
    SetSaveDefaults();

    // The temporary file cannot be created.
    fs::create_directory("Save.dat.tmp");
    WriteSaveFile();
    EXPECT_EQ(ReadRaw(), old);
    fs::remove("Save.dat.tmp");

    // The disk fills up in the middle of the write: a file size limit below 158 bytes
    // makes the write stop part way (SIGXFSZ ignored, so the write reports EFBIG).
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    WriteSaveFile();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadRaw(), old);
    EXPECT_FALSE(fs::exists("Save.dat.tmp"));

    // Once writing works again the new contents replace the old ones.
    WriteSaveFile();
    EXPECT_NE(ReadRaw(), old);
    EXPECT_EQ(ReadRaw().size(), size_t(SAVE_FILE_SIZE));
}

TEST_F(SaveFileTest, FailedFirstWriteLeavesNoSaveFile) {
    SetSaveDefaults();
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    WriteSaveFile();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(fs::exists("Save.dat"));
    EXPECT_FALSE(fs::exists("Save.dat.tmp"));
}

// ---- A Save.dat that is there but cannot be read, and a folder others may change ----

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only a missing Save.dat is a new game. One that is there but cannot be read (a
// folder in its place, a loop of links) leaves the defaults in memory for the run,
// is named in qrnd.log, and is never written over while the game runs.
TEST_F(SaveFileTest, ASaveThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    };
    const Case cases[] = {
        {"a folder named Save.dat",
         [] {
             fs::create_directory("Save.dat");
             std::ofstream("Save.dat/inside") << "x";
         },
         [] { return fs::is_directory("Save.dat") && fs::exists("Save.dat/inside"); }},
        {"a loop of links",
         [] {
             fs::create_symlink("loop2", "Save.dat");
             fs::create_symlink("Save.dat", "loop2");
         },
         [] { return fs::is_symlink("Save.dat") && fs::read_symlink("Save.dat") == "loop2"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("Save.dat");
        fs::remove_all("loop2");
        c.make();
        ASSERT_TRUE(GameLogOpen(dir_.c_str()));
        std::memset(&save, 0x5A, sizeof save);
        testing::internal::CaptureStderr();
        ReadSaveFile();
        EXPECT_EQ(save.freeModeLocked, 1) << "the defaults for this run";
        EXPECT_EQ(save.masterVolume, 125);
        save.freeModeLocked = 0;
        WriteSaveFile();  // after a mission
        WriteSaveFile();  // on quit
        const std::string err = testing::internal::GetCapturedStderr();
        GameLogClose();
        EXPECT_TRUE(c.unchanged());
        EXPECT_FALSE(fs::exists("Save.dat.tmp"));
        const std::string log = ReadText(dir_ / "qrnd.log");
        EXPECT_NE(log.find("Save.dat"), std::string::npos) << log;
        EXPECT_NE(err.find("Save.dat"), std::string::npos) << err;

        // A later run that reads it again (the obstacle gone) saves as usual.
        fs::remove_all("Save.dat");
        fs::remove_all("loop2");
        ReadSaveFile();
        WriteSaveFile();
        EXPECT_EQ(ReadRaw().size(), size_t(SAVE_FILE_SIZE));
    }
}

// The same for a Save.dat the player's account may not read (its mode, as antivirus
// software or a copy from another account leaves it): checked as an ordinary user.
TEST_F(SaveFileTest, ASaveWithoutReadPermissionIsNeverWrittenOver) {
    const Bytes old = PatternFile();
    WriteRaw(old);
    ASSERT_EQ(::chown(dir_.c_str(), PlayerUid(), PlayerGid()), 0);
    ASSERT_EQ(::chown("Save.dat", PlayerUid(), PlayerGid()), 0);
    ASSERT_EQ(::chmod("Save.dat", 0), 0);
    const int status = RunAsPlayer([] {
        if (std::FILE* f = std::fopen("Save.dat", "rb")) {
            std::fclose(f);
            return 3;  // readable after all: this account ignores file modes
        }
        ReadSaveFile();
        save.freeModeLocked = 0;
        WriteSaveFile();
        return 0;
    });
    if (status == -1)
        GTEST_SKIP() << "cannot run a child process as an ordinary user";
    ASSERT_NE(status, 3) << "the ordinary user could read a file of mode 000";
    ASSERT_EQ(status, 0);
    ASSERT_EQ(::chmod("Save.dat", 0600), 0);
    EXPECT_EQ(ReadRaw(), old);
}

// Save.dat is written only in a folder no other user may change; the sticky bit (as on
// /tmp) keeps others from replacing the game's files and is enough.
TEST_F(SaveFileTest, AFolderOtherUsersMayChangeIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        mode_t mode;
        bool otherOwner;
        bool otherGroup;
        bool written;
    };
    const Case cases[] = {
        {"the player's own folder", 0700, false, false, true},
        {"readable by everyone", 0755, false, false, true},
        {"writable by everyone", 0777, false, false, false},
        {"writable by everyone, sticky", 01777, false, false, true},
        {"writable by the owner's own group", 0770, false, false, true},
        {"writable by another group", 0770, false, true, false},
        {"writable by another group, sticky", 01770, false, true, true},
        {"owned by another user", 0700, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir_ / "f";
        fs::remove_all(folder);
        fs::create_directory(folder);
        if ((c.otherOwner || c.otherGroup) && ::geteuid() != 0) {
            std::printf("skipped '%s': only the super-user can give a folder away\n", c.what);
            continue;
        }
        ASSERT_EQ(::chown(folder.c_str(), c.otherOwner ? PLAYER_UID : ::geteuid(),
                          c.otherGroup ? PLAYER_GID : ::getegid()),
                  0);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        fs::current_path(folder);
        testing::internal::CaptureStderr();
        WriteSaveFile();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::exists("Save.dat"), c.written);
        EXPECT_FALSE(fs::exists("Save.dat.tmp"));
        if (!c.written) {
            EXPECT_NE(err.find("Save.dat"), std::string::npos) << err;
        }
        fs::current_path(dir_);
    }
}

// A write that fails is named in qrnd.log with the system's reason.
TEST_F(SaveFileTest, AFailedWriteIsLoggedWithItsReason) {
    ASSERT_TRUE(GameLogOpen(dir_.c_str()));
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;  // below 158 bytes; room for the log's line
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    WriteSaveFile();
    testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    GameLogClose();
    const std::string log = ReadText(dir_ / "qrnd.log");
    EXPECT_NE(log.find("Save.dat"), std::string::npos) << log;
    EXPECT_NE(log.find(std::strerror(EFBIG)), std::string::npos) << log;
}

}  // namespace
