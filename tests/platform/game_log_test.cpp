// qrnd.log and the report of game files that could not be loaded: the log is made
// afresh at each start and capped, a log that cannot be written changes nothing else,
// and each failed file is named once with its reason, on stderr and in the log.

#include "platform/common/game_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "ogg_files.h"
#include "platform/common/load_report.h"
#include "support/alloc_counter.h"
#include "support/read_file.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Text(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

TEST(GameLog, EachStartBeginsAFreshFile) {
    const std::string dir = fs::temp_directory_path() / "qrnd_game_log_fresh";
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(GameLogOpen(dir.c_str()));
    GameLogNote("first run %d", 1);
    GameLogClose();
    ASSERT_TRUE(GameLogOpen((dir + "/").c_str()));
    GameLogNote("second run");
    GameLogClose();
    GameLogNote("after closing: nowhere");
    EXPECT_EQ(ReadText(dir + "/qrnd.log"), "second run\n");
    fs::remove_all(dir);
}

// Far more lines than fit: the file stops below the cap with one note after the last
// whole line that fitted, and every line before it is there, in order.
TEST(GameLog, StaysUnderItsCapWithOneNote) {
    const std::string dir = fs::temp_directory_path() / "qrnd_game_log_cap";
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(GameLogOpen(dir.c_str()));
    const std::string filler(90, 'x');
    for (int i = 0; i < 2000; ++i)
        GameLogNote("line %04d %s", i, filler.c_str());
    GameLogClose();
    const std::string text = ReadText(dir + "/qrnd.log");
    EXPECT_LE(text.size(), size_t{32 * 1024});
    EXPECT_GT(text.size(), size_t{31 * 1024}) << "the cap is used, not wasted";
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "(qrnd.log is full: later lines are left out)");
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        char expected[128];
        std::snprintf(expected, sizeof expected, "line %04d %s", int(i), filler.c_str());
        ASSERT_EQ(lines[i], expected);
    }
    fs::remove_all(dir);
}

TEST(GameLog, LongLinesAreCutAndStayOneLine) {
    const std::string dir = fs::temp_directory_path() / "qrnd_game_log_long";
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(GameLogOpen(dir.c_str()));
    GameLogNote("%s", std::string(2000, 'y').c_str());
    GameLogNote("two\nlines");
    GameLogClose();
    const std::vector<std::string> lines = Lines(ReadText(dir + "/qrnd.log"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(480, 'y'));
    EXPECT_EQ(lines[1], "two lines");
    fs::remove_all(dir);
}

// The log of the run before (one that crashed, say) is kept as qrnd.log.1 when the
// next run starts; the one before that goes.
TEST(GameLog, ThePreviousRunsLogIsKeptAsQrndLog1) {
    const std::string dir = fs::temp_directory_path() / "qrnd_game_log_kept";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* run : {"first", "second", "third"}) {
        ASSERT_TRUE(GameLogOpen(dir.c_str()));
        GameLogNote("%s run", run);
        GameLogClose();
    }
    EXPECT_EQ(ReadText(dir + "/qrnd.log"), "third run\n");
    EXPECT_EQ(ReadText(dir + "/qrnd.log.1"), "second run\n");
    fs::remove_all(dir);
}

// Links put in the folder under the log's names are not written through: the file
// they point at stays as it was, and the log is a file of its own.
TEST(GameLog, LinksUnderTheLogsNamesAreNotFollowed) {
    const std::string dir = fs::temp_directory_path() / "qrnd_game_log_links";
    for (const char* name : {"qrnd.log", "qrnd.log.1"}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir + "/game");
        std::ofstream(dir + "/victim") << "precious";
        fs::create_symlink(dir + "/victim", dir + "/game/" + name);
        if (std::string(name) == "qrnd.log.1")
            std::ofstream(dir + "/game/qrnd.log") << "last run\n";
        ASSERT_TRUE(GameLogOpen((dir + "/game").c_str()));
        GameLogNote("this run");
        GameLogClose();
        EXPECT_EQ(ReadText(dir + "/victim"), "precious");
        EXPECT_FALSE(fs::is_symlink(dir + "/game/qrnd.log"));
        EXPECT_EQ(ReadText(dir + "/game/qrnd.log"), "this run\n");
    }
    fs::remove_all(dir);
}

class LoadReportTest : public HeadlessTest {
protected:
    std::string Data(const std::string& name) const { return dir + "/data/" + name; }

    // Flips until nothing is queued any more.
    void FinishLoading() {
        for (int i = 0; i < 100 && GetASyncLoadNum() > 0; ++i)
            ScreenFlip();
        ASSERT_EQ(GetASyncLoadNum(), 0);
    }

    // The report's lines on stderr.
    std::vector<std::string> Report(int* failures) {
        testing::internal::CaptureStderr();
        *failures = ReportLoadFailures();
        return Lines(testing::internal::GetCapturedStderr());
    }

    std::vector<std::string> LogLines() const { return Lines(ReadText(dir + "/qrnd.log")); }
};

// One file of every kind of failure, loaded as the game loads (in the background),
// beside files that load; a good picture asked for twice counts once.
TEST_F(LoadReportTest, NamesEachFailedFileOnceWithItsReason) {
    Picture("data\\good.png", 4, 4, [](int, int) { return RED; });
    WriteBytes(Data("text.png"), Text("not a picture at all"));
    const auto badCrc = ReadFile(QRND_TESTDATA_DIR "/png/damaged/badcrc.png");
    ASSERT_FALSE(badCrc.empty()) << "the shared test data is missing: " QRND_TESTDATA_DIR;
    WriteBytes(Data("damaged.png"), badCrc);
    Picture("data\\small.png", 4, 4, [](int, int) { return GREEN; });
    WriteBytes(Data("good.ogg"), EncodeTone(4410, 44100, 2, 440, 0.5));
    WriteBytes(Data("bad.ogg"),
               ReadFile(QRND_TEST_CORPUS_DIR "/ogg/crash-stream-pagein-negative-memmove.oga"));
    WriteBytes(Data("text.ogg"), Text("OggS but not really"));

    SetUseASyncLoadFlag(TRUE);
    EXPECT_NE(LoadGraph("data\\good.png"), -1);
    EXPECT_NE(LoadGraph("data\\missing.png"), -1) << "queued: the handle fails later";
    EXPECT_NE(LoadGraph("data\\text.png"), -1);
    EXPECT_NE(LoadGraph("data\\damaged.png"), -1);
    ImageHandle cells[4];
    EXPECT_EQ(LoadDivGraph("data\\small.png", 4, 2, 2, 8, 8, cells), 0);
    EXPECT_NE(LoadGraph("data/good.png"), -1);
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMPRESS);
    EXPECT_NE(LoadSoundMem("data\\bad.ogg"), -1);
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    EXPECT_NE(LoadSoundMem("data\\good.ogg"), -1);
    EXPECT_NE(LoadSoundMem("data\\text.ogg"), -1);
    SetUseASyncLoadFlag(FALSE);
    // Loaded at once: named as soon as it fails, before the queued ones land.
    EXPECT_EQ(LoadSoundMem("data\\sound\\none.ogg"), -1);
    FinishLoading();

    int failures = 0;
    const std::vector<std::string> expected = {
        "qrnd: data/sound/none.ogg: missing",
        "qrnd: data/missing.png: missing",
        "qrnd: data/text.png: not a PNG",
        "qrnd: data/damaged.png: damaged PNG",
        "qrnd: data/small.png: picture smaller than its cells",
        "qrnd: data/bad.ogg: bad Ogg stream",
        "qrnd: data/text.ogg: bad Ogg stream",
        "qrnd: 7 of 9 game files could not be loaded",
    };
    EXPECT_EQ(Report(&failures), expected);
    EXPECT_EQ(failures, 7);

    // The log holds the start-up facts, where the data was found, then the same lines.
    const std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(log.end() - long(expected.size()), log.end()), expected);
    EXPECT_EQ(log[log.size() - expected.size() - 1], "game data: the folder " + dir + "/data/");
    EXPECT_NE(log[0].find("QRND -Vellmoreth- "), std::string::npos);

    // Only the first report writes; invalid handles still draw nothing.
    EXPECT_TRUE(Report(&failures).empty());
    EXPECT_EQ(LogLines().size(), log.size());
    EXPECT_EQ(DrawGraph(0, 0, cells[0], TRUE), -1);
}

TEST_F(LoadReportTest, ACompleteSetSaysNothingOnStderr) {
    Picture("data\\good.png", 4, 4, [](int, int) { return RED; });
    SetUseASyncLoadFlag(TRUE);
    LoadGraph("data\\good.png");
    SetUseASyncLoadFlag(FALSE);
    FinishLoading();
    int failures = -1;
    EXPECT_TRUE(Report(&failures).empty());
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(LogLines().back(), "all 1 game files loaded");
}

TEST_F(LoadReportTest, NoDataSaysWhereItLookedThenOnlyTheSummary) {
    testing::internal::CaptureStderr();
    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("QOVRAX");
    EXPECT_EQ(LoadGraph("data\\Image\\a.png"), -1);
    EXPECT_EQ(LoadGraph("data\\Image\\b.png"), -1);
    SetUseDXArchiveFlag(FALSE);
    const std::string startup = testing::internal::GetCapturedStderr();
    const std::string where =
        "qrnd: no game data: looked for " + dir + "/data.QOVRAX and the folder " + dir + "/data/";
    EXPECT_EQ(startup, where + "\n");
    int failures = 0;
    const std::vector<std::string> summary = {
        "qrnd: 2 of 2 game files could not be loaded: no game data was found"};
    EXPECT_EQ(Report(&failures), summary);
    const std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], where);
    EXPECT_EQ(log.back(), summary[0]);
}

// Noting failed loads (as the loader does while frames go on) and writing the report
// take nothing from the heap. Called directly, with no load queued, so the loader's
// workers (whose decoding allocates) stay idle while the allocations are counted.
TEST_F(LoadReportTest, NotingFailuresAndTheReportAllocateNothing) {
    if (!AllocCounterSeesCAllocator())
        GTEST_SKIP() << "the sanitizer's allocator hides the C allocator";
    fs::create_directories(dir + "/data");
    char paths[20][32];
    for (int i = 0; i < 20; ++i) {
        std::snprintf(paths[i], sizeof paths[i], "data\\Image\\file%02d.png", i);
        LoadReportRequested(paths[i]);
    }
    testing::internal::CaptureStderr();
    GameLogNote("warms the log's own buffer");
    AllocCounterStart();
    for (int i = 0; i < 40; ++i)
        LoadReportFailed(paths[i % 10], i % 3 ? LoadFailure::MISSING : LoadFailure::BAD_OGG);
    const int failures = ReportLoadFailures();
    const size_t allocations = AllocCounterStop();
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(failures, 10);
    ASSERT_EQ(lines.size(), 11u) << "ten files, then the summary";
    EXPECT_EQ(lines[0], "qrnd: data/Image/file00.png: bad Ogg stream");
    EXPECT_EQ(lines.back(), "qrnd: 10 of 20 game files could not be loaded");
    EXPECT_EQ(allocations, 0u);
}

// A working folder where qrnd.log cannot be made (a folder holds its name, which
// stops even the super-user): the layer starts, loads, draws and reports as before.
TEST_F(LoadReportTest, AnUnwritableLogChangesNothingElse) {
    DxLib_End();
    const std::string work = dir + "/work";
    fs::create_directories(work + "/qrnd.log");
    PlatformOptions options;
    options.headless = true;
    options.dataDir = dir.c_str();
    options.workDir = work.c_str();
    PlatformConfigure(options);
    SetGraphMode(screenW, screenH, 32);
    SetDoubleStartValidFlag(FALSE);
    ASSERT_EQ(DxLib_Init(), 0);
    SetDrawScreen(DX_SCREEN_BACK);

    Picture("data\\good.png", 4, 4, [](int, int) { return BLUE; });
    SetUseASyncLoadFlag(TRUE);
    const ImageHandle good = LoadGraph("data\\good.png");
    LoadGraph("data\\missing.png");
    SetUseASyncLoadFlag(FALSE);
    FinishLoading();
    ClearDrawScreen();
    EXPECT_EQ(DrawGraph(2, 3, good, TRUE), 0);
    EXPECT_EQ(At(2, 3), BLUE);
    int failures = 0;
    const std::vector<std::string> expected = {"qrnd: data/missing.png: missing",
                                               "qrnd: 1 of 2 game files could not be loaded"};
    EXPECT_EQ(Report(&failures), expected);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(fs::is_directory(work + "/qrnd.log"));
}

}  // namespace
