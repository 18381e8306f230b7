// Save.dat: layout, defaults, short and odd files, and the safe replacement on write.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/save_data.h"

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
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = fs::current_path();
        char tmpl[] = "/tmp/qrnd_save_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(oldDir_);
        fs::remove_all(dir_);
    }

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

    fs::path oldDir_, dir_;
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

}  // namespace
