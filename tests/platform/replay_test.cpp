// The replay journal: a session recorded on the real backend plays back with the same
// input, clock, load and sound readings; the reader refuses damaged files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/input_bindings.h"
#include "platform/common/replay_format.h"
#include "platform/platform.h"
#include "platform/platform_control.h"
#include "support/alloc_counter.h"

namespace {

class ReplayTest : public ::testing::Test {
protected:
    std::string dir, file, save;

    void SetUp() override {
        char templ[] = "/tmp/qrnd_replay_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        file = dir + "/session.qrpl";
        save = dir + "/Save.dat";
    }
    void TearDown() override {
        DxLib_End();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Configure(uint32_t seed) {
        PlatformOptions options;
        options.headless = true;
        options.dataDir = dir.c_str();
        options.workDir = dir.c_str();
        options.seed = seed;
        PlatformConfigure(options);
        SetGraphMode(64, 48, 32);
        SetWindowUserCloseEnableFlag(FALSE);
    }
    std::vector<uint8_t> Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
    }
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A session: two pumps with input, a close request, and the readings in between.
    void RecordSession() {
        WriteBytes(save, {1, 2, 3, 4, 5});
        Configure(99);
        ASSERT_TRUE(PlatformRecordTo(file.c_str()));
        ASSERT_EQ(DxLib_Init(), 0);
        PlatformInjectKey(17, true);
        PlatformInjectPointer(30, 20);
        PlatformInjectMotion(5, -7);
        PlatformInjectButton(MOUSE_INPUT_RIGHT, true);
        ASSERT_EQ(ProcessMessage(), 0);
        Sleep(17);
        EXPECT_EQ(GetNowCount(), 17);
        EXPECT_EQ(CheckSoundMem(12345), -1);
        EXPECT_EQ(GetASyncLoadNum(), 0);
        PlatformInjectKey(17, false);
        PlatformInjectClose();
        ASSERT_EQ(ProcessMessage(), 0);
        DxLib_End();
        EXPECT_FALSE(PlatformReplayFailed());
    }
};

TEST_F(ReplayTest, PlaybackAnswersWhatTheSessionRead) {
    RecordSession();
    std::remove(save.c_str());
    Configure(1);  // the recording's seed replaces this one
    std::string error;
    ASSERT_TRUE(PlatformReplayFrom(file.c_str(), &error)) << error;
    EXPECT_EQ(Read(save), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(GetRand(1000));
    ASSERT_EQ(DxLib_Init(), 0);

    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(CheckHitKey(17), 1);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_RIGHT);
    int x = 0, y = 0;
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 13);
    Sleep(500);  // the clock answers the recorded reading, not the replay's own
    EXPECT_EQ(GetNowCount(), 17);
    EXPECT_EQ(CheckSoundMem(12345), -1);
    EXPECT_EQ(GetASyncLoadNum(), 0);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(CheckHitKey(17), 0);
    EXPECT_EQ(GetWindowUserCloseFlag(TRUE), 1);
    // The recording is over: so is the session.
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_FALSE(PlatformReplayFailed());

    // The same seed as the recorded session: the same random numbers.
    DxLib_End();
    Configure(99);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetRand(1000), draws[size_t(i)]);
}

// The journal holds what the game read through the recorded session's bindings, so a
// session recorded with reload on F and fire on the right button plays back the same
// with the defaults in place.
TEST_F(ReplayTest, PlaybackFollowsTheRecordedBindingsNotTodays) {
    constexpr int F = 0x21, R = 0x13;
    Bindings custom = DefaultBindings();
    ASSERT_TRUE(BindKey(&custom, ACTION_RELOAD, F));
    ASSERT_TRUE(BindKey(&custom, ACTION_FIRE, BIND_MOUSE_RIGHT));
    ActiveBindings() = custom;
    Configure(7);
    ASSERT_TRUE(PlatformRecordTo(file.c_str()));
    ASSERT_EQ(DxLib_Init(), 0);
    PlatformInjectKey(F, true);
    PlatformInjectButton(MOUSE_INPUT_RIGHT, true);
    // Injected input is mapped at once, as the next reads see it.
    EXPECT_EQ(CheckHitKey(R), 1);
    EXPECT_EQ(CheckHitKey(F), 0);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
    ASSERT_EQ(ProcessMessage(), 0);
    PlatformInjectKey(R, true);  // no longer reload: answers for nothing
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(CheckHitKey(R), 1);  // F is still held
    PlatformInjectKey(F, false);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(CheckHitKey(R), 0);
    DxLib_End();

    ActiveBindings() = DefaultBindings();
    Configure(1);
    std::string error;
    ASSERT_TRUE(PlatformReplayFrom(file.c_str(), &error)) << error;
    ASSERT_EQ(DxLib_Init(), 0);
    const int expectedR[3] = {1, 1, 0};
    for (int pump = 0; pump < 3; ++pump) {
        ASSERT_EQ(ProcessMessage(), 0);
        EXPECT_EQ(CheckHitKey(R), expectedR[pump]) << pump;
        EXPECT_EQ(CheckHitKey(F), 0) << pump;
        EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT) << pump;
    }
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_FALSE(PlatformReplayFailed());
}

// Recording and playing back take their room at start-up; a frame's readings then
// allocate nothing.
TEST_F(ReplayTest, FramesAllocateNothingWhileRecordingOrPlaying) {
    auto frame = [] {
        ProcessMessage();
        GetNowCount();
        CheckSoundMem(7);
        GetASyncLoadNum();
        PlatformInjectPadAxis(2, 30000);
    };
    Configure(5);
    ASSERT_TRUE(PlatformRecordTo(file.c_str()));
    ASSERT_EQ(DxLib_Init(), 0);
    for (int i = 0; i < 3; ++i)
        frame();
    AllocCounterStart();
    for (int i = 0; i < 50; ++i)
        frame();
    EXPECT_EQ(AllocCounterStop(), 0u);
    DxLib_End();

    Configure(1);
    std::string error;
    ASSERT_TRUE(PlatformReplayFrom(file.c_str(), &error)) << error;
    ASSERT_EQ(DxLib_Init(), 0);
    AllocCounterStart();
    for (int i = 0; i < 50; ++i)
        frame();
    EXPECT_EQ(AllocCounterStop(), 0u);
    EXPECT_FALSE(PlatformReplayFailed());
    PlatformInjectPadAxis(2, 0);
}

TEST_F(ReplayTest, AGameThatLeavesTheRecordingStops) {
    RecordSession();
    Configure(1);
    std::string error;
    ASSERT_TRUE(PlatformReplayFrom(file.c_str(), &error)) << error;
    ASSERT_EQ(DxLib_Init(), 0);
    GetNowCount();  // the recording holds a pump here
    EXPECT_TRUE(PlatformReplayFailed());
    EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(ReplayTest, NoSaveFileIsReplayedAsNone) {
    Configure(3);
    ASSERT_TRUE(PlatformRecordTo(file.c_str()));
    ASSERT_EQ(DxLib_Init(), 0);
    DxLib_End();
    WriteBytes(save, {9, 9});
    Configure(1);
    std::string error;
    ASSERT_TRUE(PlatformReplayFrom(file.c_str(), &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(save));
}

TEST_F(ReplayTest, RefusesFilesThatAreNotReplays) {
    RecordSession();
    const std::vector<uint8_t> good = Read(file);
    ReplayHeader header;
    size_t offset = 0;
    ASSERT_TRUE(ReplayReadHeader(good.data(), good.size(), &header, &offset));
    EXPECT_EQ(header.seed, 99u);
    EXPECT_EQ(header.saveLength, 5);

    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    } headerCases[] = {
        {"magic", 0, 'X'}, {"version", 8, 2}, {"save flag", 14, 2}, {"save length", 15, 159}};
    for (const Case& c : headerCases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(ReplayReadHeader(bad.data(), bad.size(), &header, &offset));
    }
    EXPECT_FALSE(ReplayReadHeader(good.data(), 16, &header, &offset));  // cut short
    std::string error;
    WriteBytes(file, {'Q', 'R', 'N', 'D'});
    EXPECT_FALSE(PlatformReplayFrom(file.c_str(), &error));
    EXPECT_NE(error.find("not a replay"), std::string::npos);
}

TEST_F(ReplayTest, RecordsOutOfRangeAreBad) {
    // One good record of each kind, then each damaged.
    const uint8_t clock[] = {REPLAY_CLOCK, 17, 0, 0, 0};
    const uint8_t negative[] = {REPLAY_LOADS, 0, 0, 0, 0x80};
    const uint8_t sound[] = {REPLAY_SOUND, 2};
    const uint8_t language[] = {REPLAY_SYSTEM_LANGUAGE, 2};  // 1 Japanese, 0 other
    const uint8_t cut[] = {REPLAY_CLOCK, 17, 0};
    const uint8_t unknown[] = {9};
    ReplayRecord rec;
    size_t at = 0;
    ASSERT_EQ(ReplayReadRecord(clock, sizeof clock, &at, &rec), ReplayRead::RECORD);
    EXPECT_EQ(rec.value, 17);
    EXPECT_EQ(ReplayReadRecord(clock, sizeof clock, &at, &rec), ReplayRead::END);
    const uint8_t japanese[] = {REPLAY_SYSTEM_LANGUAGE, 1};
    at = 0;
    ASSERT_EQ(ReplayReadRecord(japanese, sizeof japanese, &at, &rec), ReplayRead::RECORD);
    EXPECT_EQ(rec.tag, REPLAY_SYSTEM_LANGUAGE);
    EXPECT_EQ(rec.value, 1);
    EXPECT_EQ(at, 2u);
    for (auto [bytes, size] : {std::pair{negative, sizeof negative},
                               {sound, sizeof sound},
                               {language, sizeof language},
                               {cut, sizeof cut},
                               {unknown, sizeof unknown}}) {
        at = 0;
        EXPECT_EQ(ReplayReadRecord(bytes, size, &at, &rec), ReplayRead::BAD);
        EXPECT_EQ(at, 0u);
    }
    // A pointer that is not a number, or off any screen.
    std::vector<uint8_t> pump(51, 0);
    pump[0] = REPLAY_PUMP;
    for (double v : {std::nan(""), -1.0, 9000.0}) {
        std::memcpy(&pump[35], &v, 8);
        at = 0;
        EXPECT_EQ(ReplayReadRecord(pump.data(), pump.size(), &at, &rec), ReplayRead::BAD) << v;
    }
}

}  // namespace
