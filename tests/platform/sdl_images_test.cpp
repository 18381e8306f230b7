// Loading pictures into handles, at once and through the background loader.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "headless_fixture.h"
#include "platform/sdl/loader.h"

namespace {

// Cell k of a 3 x 2 sheet of 4 x 5 cells has the colour (40 k, 255 - 40 k, 7).
Rgba CellColour(int k) {
    // Cells 0 to 5 get red 0 to 200 in steps of 40 and green 255 to 55, so every cell differs from
    // every other.
    return Rgba{uint8_t(40 * k), uint8_t(255 - 40 * k), 7, 255};
}

class ImagesTest : public HeadlessTest {
protected:
    // The cell index is row times 3 plus column. For example, pixel (9, 7) is in row 7/5 = 1 and
    // column 9/4 = 2, which makes it cell 5.
    void Sheet(const std::string& gamePath) {
        Picture(gamePath, 12, 10, [](int x, int y) { return CellColour(y / 5 * 3 + x / 4); });
    }
};

TEST_F(ImagesTest, LoadGraphReadsGamePathsWithBackslashes) {
    Picture("data\\Image\\a.png", 6, 3, [](int, int) { return RED; });
    ImageHandle h = LoadGraph("data\\Image\\a.png");
    ASSERT_NE(h, -1);
    int w = 0, ht = 0;
    EXPECT_EQ(GetGraphSize(h, &w, &ht), 0);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(ht, 3);
    // Forward slashes reach the same file as well.
    EXPECT_NE(LoadGraph("data/Image/a.png"), -1);
}

TEST_F(ImagesTest, MissingOrUnreadableFilesGiveInvalidHandles) {
    std::filesystem::create_directories(dir + "/data");
    // This file exists but does not decode, unlike the missing file.
    std::ofstream(dir + "/data/junk.png") << "not a picture at all";
    for (const char* path : {"data\\nothing.png", "data\\junk.png", ""}) {
        ImageHandle h = LoadGraph(path);
        EXPECT_EQ(h, -1) << path;
        // w starts at 9 so the check below shows that a failed query writes 0 back.
        int w = 9, ht = 9;
        EXPECT_EQ(GetGraphSize(h, &w, &ht), -1);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(DrawGraph(0, 0, h, TRUE), -1);
    }
    // The handles start nonzero so their overwrite with -1 on failure can be seen.
    ImageHandle cells[4] = {1, 2, 3, 4};
    EXPECT_EQ(LoadDivGraph("data\\nothing.png", 4, 2, 2, 1, 1, cells), -1);
    for (ImageHandle c : cells)
        EXPECT_EQ(c, -1);
}

TEST_F(ImagesTest, DividedImageCellsRunLeftToRightThenTopToBottom) {
    Sheet("data\\sheet.png");
    ImageHandle cells[6];
    // The arguments are 6 cells, 3 across, 2 down, each 4 wide and 5 high, which exactly fills the
    // 12 x 10 sheet.
    ASSERT_EQ(LoadDivGraph("data\\sheet.png", 6, 3, 2, 4, 5, cells), 0);
    for (int k = 0; k < 6; ++k) {
        int w = 0, h = 0;
        ASSERT_EQ(GetGraphSize(cells[k], &w, &h), 0);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 5);
        ClearDrawScreen();
        ASSERT_EQ(DrawGraph(10, 10, cells[k], TRUE), 0);
        EXPECT_EQ(At(10, 10), CellColour(k)) << "cell " << k;
        EXPECT_EQ(At(13, 14), CellColour(k)) << "cell " << k;
        // Black one pixel past each edge shows the cell's width and height.
        EXPECT_EQ(At(14, 10), BLACK) << "cell " << k << " is 4 wide";
        EXPECT_EQ(At(10, 15), BLACK) << "cell " << k << " is 5 high";
    }
}

TEST_F(ImagesTest, DividedImageLargerThanItsPictureFails) {
    Sheet("data\\sheet.png");
    ImageHandle cells[8];
    // Four cells across need 16 pixels of a 12-wide sheet, and none of the cells is handed out.
    EXPECT_EQ(LoadDivGraph("data\\sheet.png", 8, 4, 2, 4, 5, cells), -1);
    for (ImageHandle c : cells)
        EXPECT_EQ(c, -1);
    EXPECT_EQ(LoadDivGraph("data\\sheet.png", 7, 3, 2, 4, 5, cells), -1) << "7 cells in 3 x 2";
    // Zero cells across is refused.
    EXPECT_EQ(LoadDivGraph("data\\sheet.png", 2, 0, 2, 4, 5, cells), -1);
}

TEST_F(ImagesTest, DeletedHandleDrawsNothingAndOtherCellsLive) {
    Sheet("data\\sheet.png");
    ImageHandle cells[6];
    ASSERT_EQ(LoadDivGraph("data\\sheet.png", 6, 3, 2, 4, 5, cells), 0);
    EXPECT_EQ(DeleteGraph(cells[0]), 0);
    // A second delete of the same handle reports -1.
    EXPECT_EQ(DeleteGraph(cells[0]), -1);
    EXPECT_EQ(DrawGraph(0, 0, cells[0], TRUE), -1);
    EXPECT_EQ(At(0, 0), BLACK);
    EXPECT_EQ(DrawGraph(0, 0, cells[5], TRUE), 0);
    EXPECT_EQ(At(0, 0), CellColour(5));
}

// Async: every queued file counts until the flip that completes it, exactly
// LOADER_JOBS_PER_FLIP per flip in queue order, whatever the threads do.
TEST_F(ImagesTest, AsyncLoadsCompleteAFixedNumberPerFlipInQueueOrder) {
    constexpr int FILES = 20;
    for (int i = 0; i < FILES; ++i)
        Picture("data\\p" + std::to_string(i) + ".png", 2 + i, 3, [i](int, int) {
            return Rgba{uint8_t(i * 10), 0, 0, 255};
        });
    SetUseASyncLoadFlag(TRUE);
    ImageHandle handles[FILES + 2];
    for (int i = 0; i < FILES; ++i)
        handles[i] = LoadGraph(("data\\p" + std::to_string(i) + ".png").c_str());
    // Even a missing file gets a handle while it is queued.
    handles[FILES] = LoadGraph("data\\missing.png");
    ImageHandle cells[2];
    Sheet("data\\sheet.png");
    // The divided load is queued too. Its cell 1 is the last job in the queue.
    EXPECT_EQ(LoadDivGraph("data\\sheet.png", 2, 2, 1, 4, 5, cells), 0);
    handles[FILES + 1] = cells[1];
    SetUseASyncLoadFlag(FALSE);
    const int total = FILES + 2;
    for (ImageHandle h : handles)
        EXPECT_NE(h, -1) << "a queued load hands out its handle";

    int w, h;
    EXPECT_EQ(GetASyncLoadNum(), total);
    EXPECT_EQ(GetGraphSize(handles[0], &w, &h), -1) << "not usable before it completes";
    EXPECT_EQ(DrawGraph(0, 0, handles[0], TRUE), -1);
    // Polling and ProcessMessage do not move the headless loader forward. Only ScreenFlip does.
    EXPECT_EQ(GetASyncLoadNum(), total) << "polling completes nothing on the virtual clock";
    ProcessMessage();
    EXPECT_EQ(GetASyncLoadNum(), total);

    int flips = 0;
    while (GetASyncLoadNum() > 0) {
        ScreenFlip();
        ++flips;
        // Only the first done jobs in queue order are finished, so handle i is usable exactly when
        // i < done and it is not the missing file.
        int done = std::min(total, flips * LOADER_JOBS_PER_FLIP);
        EXPECT_EQ(GetASyncLoadNum(), total - done);
        for (int i = 0; i < total; ++i) {
            bool usable = GetGraphSize(handles[i], &w, &h) == 0;
            EXPECT_EQ(usable, i < done && i != FILES) << "handle " << i << " after flip " << flips;
        }
        // This bounds the loop if the count ever stops falling.
        ASSERT_LT(flips, 10);
    }
    EXPECT_EQ(GetGraphSize(handles[7], &w, &h), 0);
    // File p7 was drawn 2 + 7 = 9 pixels wide.
    EXPECT_EQ(w, 9);
    EXPECT_EQ(DrawGraph(0, 0, handles[FILES], TRUE), -1) << "a missing file stays invalid";
    EXPECT_EQ(DrawGraph(0, 0, handles[FILES + 1], TRUE), 0);
    EXPECT_EQ(At(0, 0), CellColour(1));
}

TEST_F(ImagesTest, HandleDeletedWhileQueuedNeverBecomesUsable) {
    Picture("data\\a.png", 2, 2, [](int, int) { return RED; });
    SetUseASyncLoadFlag(TRUE);
    ImageHandle h = LoadGraph("data\\a.png");
    SetUseASyncLoadFlag(FALSE);
    EXPECT_EQ(DeleteGraph(h), 0);
    // LoaderFinishAll drains the queue. The deleted job must not bring its handle back.
    LoaderFinishAll();
    EXPECT_EQ(GetASyncLoadNum(), 0);
    EXPECT_EQ(DrawGraph(0, 0, h, TRUE), -1);
}

TEST_F(ImagesTest, ShutdownWithLoadsQueuedIsClean) {
    for (int i = 0; i < 30; ++i)
        Picture("data\\q" + std::to_string(i) + ".png", 50, 50, [](int, int) { return BLUE; });
    SetUseASyncLoadFlag(TRUE);
    for (int i = 0; i < 30; ++i)
        LoadGraph(("data\\q" + std::to_string(i) + ".png").c_str());
    EXPECT_EQ(GetASyncLoadNum(), 30);
    // Ending the library with 30 loads queued still succeeds and drops every pending load.
    EXPECT_EQ(DxLib_End(), 0);
    EXPECT_EQ(GetASyncLoadNum(), 0);
}

}  // namespace

namespace {

// On the live clock loads land as their decodes finish, whenever the game polls.
TEST(LiveLoader, QueuedLoadsLandWhileTheGamePolls) {
    // The dummy drivers let SDL start without a display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char templ[] = "/tmp/qrnd_live_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    std::string dir = templ;
    constexpr int FILES = 12;
    for (int i = 0; i < FILES; ++i)
        WritePicture(dir + "/data/l" + std::to_string(i) + ".png", 64, 64, [i](int, int) {
            return Rgba{uint8_t(i), 0, 0, 255};
        });
    // headless is not set, so the loader runs on the live clock.
    PlatformOptions options;
    options.dataDir = dir.c_str();
    options.workDir = dir.c_str();
    PlatformConfigure(options);
    SetGraphMode(64, 48, 32);
    ASSERT_EQ(DxLib_Init(), 0);
    SetUseASyncLoadFlag(TRUE);
    ImageHandle handles[FILES];
    for (int i = 0; i < FILES; ++i)
        handles[i] = LoadGraph(("data\\l" + std::to_string(i) + ".png").c_str());
    SetUseASyncLoadFlag(FALSE);
    // Queued, not loaded: a handle becomes usable only when the game polls, however
    // soon the background decode is done.
    int w0 = 0, h0 = 0;
    // The last queued handle is checked at once; it is still unusable because the game has not
    // polled yet.
    EXPECT_EQ(GetGraphSize(handles[FILES - 1], &w0, &h0), -1);
    EXPECT_LE(GetASyncLoadNum(), FILES);
    // The game polls up to 500 times 5 ms, about 2.5 seconds, for the background decodes to land.
    for (int tries = 0; tries < 500 && GetASyncLoadNum() > 0; ++tries) {
        ProcessMessage();
        SDL_Delay(5);
    }
    EXPECT_EQ(GetASyncLoadNum(), 0);
    for (int i = 0; i < FILES; ++i) {
        int w = 0, h = 0;
        EXPECT_EQ(GetGraphSize(handles[i], &w, &h), 0) << i;
        EXPECT_EQ(w, 64);
    }
    EXPECT_EQ(DxLib_End(), 0);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    // The error_code form keeps a failed cleanup from throwing.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
