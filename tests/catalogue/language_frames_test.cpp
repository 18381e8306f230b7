// The languages on the real backend over the generated asset set, with the real fonts:
// every run-time string of both languages fits the box it is drawn in, with the face
// and size it is drawn with, and no English paragraph ends on one word alone where it
// need not; the start-up prompt is the picture of the language the game starts in; and
// whole runs of the game (the tutorial to its results, a story battle to the game-over
// screen) allocate nothing in any frame, in either language, counted at the C allocator.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/language.h"
#include "app/player_options.h"
#include "app/save_data.h"
#include "outcome/tutorial_messages.h"
#include "platform/common/png_image.h"
#include "platform/platform.h"
#include "platform/platform_control.h"
#include "support/alloc_counter.h"

namespace {

bool HaveAssetSet() {
    return std::filesystem::is_directory(std::string(QRND_BUILD_DIR) + "/data/Image") &&
           std::filesystem::exists(std::string(QRND_BUILD_DIR) + "/data/lang/en.mo");
}

std::string TempFolder() {
    char folder[] = "/tmp/qrnd_language_XXXXXX";
    return mkdtemp(folder) ? folder : "";
}

// ---- Fitting ------------------------------------------------------------------------

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveAssetSet())
            GTEST_SKIP() << "no generated asset set in " << QRND_BUILD_DIR;
        work = TempFolder();
        PlatformOptions options;
        options.headless = true;
        options.dataDir = QRND_BUILD_DIR;
        options.workDir = work.c_str();
        PlatformConfigure(options);
        SetGraphMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32);
        ASSERT_EQ(DxLib_Init(), 0);
        SetDrawScreen(DX_SCREEN_BACK);
        // The game's fonts, made as the game makes them.
        LoadLoadingScreenAssets();
    }
    void TearDown() override {
        if (!work.empty()) {
            SetLanguage("ja");
            DxLib_End();
            std::error_code ec;
            std::filesystem::remove_all(work, ec);
        }
    }
    std::string work;
};

// The widest a figure line gets: the most time, kills and score a battle shows.
std::string Formatted(RuntimeText id) {
    char out[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (id == TEXT_DEATH_TIME_LEFT)
        std::snprintf(out, sizeof out, RuntimeTextOf(id), 999.99);
    else
        std::snprintf(out, sizeof out, RuntimeTextOf(id), 99999999);
#pragma GCC diagnostic pop
    return out;
}

TEST_F(TextFitTest, EveryRunTimeStringFitsItsBoxInBothLanguages) {
    // The Japanese widths are the boxes.
    ASSERT_EQ(SetLanguage("ja"), 0);
    ApplyLanguage();
    int japaneseWidth[RUNTIME_TEXT_COUNT];
    for (int i = 0; i < RUNTIME_TEXT_COUNT; ++i) {
        const FontHandle font = i <= TEXT_DEATH_SCORE ? assets.statFont : assets.noticeFont;
        japaneseWidth[i] = GetDrawStringWidthToHandle(Formatted(RuntimeText(i)).c_str(), -1, font);
        ASSERT_GT(japaneseWidth[i], 0) << i;
    }
    for (int m = 0; m < TUTORIAL_MESSAGE_COUNT; ++m)
        for (int k = 0; k < TutorialMessageLineCount(m); ++k)
            EXPECT_LE(
                GetDrawStringWidthToHandle(TutorialMessageLine(m, k), -1, assets.tutorialFont),
                TUTORIAL_LINE_WIDTH)
                << "Japanese message " << m << " line " << k;

    // The three sensitivity notices take turns at one place: their box is the widest.
    int noticeWidth = 0;
    for (int i = TEXT_DEATH_SCORE + 1; i < RUNTIME_TEXT_COUNT; ++i)
        noticeWidth = std::max(noticeWidth, japaneseWidth[i]);

    ASSERT_EQ(SetLanguage("en"), 0);
    ApplyLanguage();
    for (int i = 0; i < RUNTIME_TEXT_COUNT; ++i) {
        const FontHandle font = i <= TEXT_DEATH_SCORE ? assets.statFont : assets.noticeFont;
        const std::string text = Formatted(RuntimeText(i));
        EXPECT_LE(GetDrawStringWidthToHandle(text.c_str(), -1, font),
                  i <= TEXT_DEATH_SCORE ? japaneseWidth[i] : noticeWidth)
            << text;
    }
    for (int m = 0; m < TUTORIAL_MESSAGE_COUNT; ++m) {
        const int lines = TutorialMessageLineCount(m);
        EXPECT_LE(lines, TUTORIAL_MAX_LINES) << m;
        std::string joined;
        for (int k = 0; k < lines; ++k) {
            const char* line = TutorialMessageLine(m, k);
            EXPECT_LE(GetDrawStringWidthToHandle(line, -1, assets.tutorialFont),
                      TUTORIAL_LINE_WIDTH)
                << "English message " << m << ": " << line;
            // Broken at spaces only: no line starts or ends inside a word's letters
            // without the space the text had there.
            joined += (k ? " " : "") + std::string(line);
            EXPECT_NE(line[0], '\0') << m;
        }
        std::string original = GetTranslation(TUTORIAL_CONTEXT, TutorialMessageId(m).c_str());
        // No paragraph of several lines ends on one word alone where the last word of the
        // line before would fit beside it.
        int next = 0;
        for (size_t from = 0; from <= original.size() && next < lines;) {
            size_t nl = original.find('\n', from);
            const std::string para =
                original.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            from = nl == std::string::npos ? original.size() + 1 : nl + 1;
            std::vector<std::string> own;
            std::string text;
            do {
                own.push_back(TutorialMessageLine(m, next++));
                text += (own.size() > 1 ? " " : "") + own.back();
            } while (next < lines && text.size() < para.size());
            const std::string& last = own.back();
            if (own.size() < 2 || last.find(' ') != std::string::npos)
                continue;
            const std::string& before = own[own.size() - 2];
            const size_t space = before.rfind(' ');
            if (space == std::string::npos)
                continue;
            const std::string pair = before.substr(space + 1) + " " + last;
            EXPECT_GT(GetDrawStringWidthToHandle(pair.c_str(), -1, assets.tutorialFont),
                      TUTORIAL_LINE_WIDTH)
                << "English message " << m << " ends a paragraph on one word: " << last;
        }
        for (char& c : original)
            if (c == '\n')
                c = ' ';
        EXPECT_EQ(joined, original) << "message " << m << " is whole, broken at spaces";
    }
}

// ---- The start-up prompt ----------------------------------------------------------------

// The display prompt comes before the loading screen, but after the language is chosen:
// its picture is the language's own.
struct PromptRun {
    std::string shot;
    bool saved = false;
};

void OnPromptFlip(int frame, void* user) {
    PromptRun& r = *static_cast<PromptRun*>(user);
    if (frame == 0) {
        r.saved = PlatformSaveScreenshot(r.shot.c_str());
        PlatformInjectKey(0x1c, true);  // Enter closes the prompt
    } else {
        PlatformRequestEnd();
    }
}

PngImage ReadPicture(const std::string& path) {
    PngImage png;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    EXPECT_TRUE(DecodePng(bytes.data(), bytes.size(), &png)) << path;
    return png;
}

// Pixels that differ between two pictures in rows y0..y1.
int RowsDiffer(const PngImage& a, const PngImage& b, int y0, int y1) {
    if (a.width != b.width || a.height < y1 || b.height < y1)
        return -1;
    int differ = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t at = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
            differ += a.rgba[at] != b.rgba[at] || a.rgba[at + 1] != b.rgba[at + 1] ||
                      a.rgba[at + 2] != b.rgba[at + 2];
        }
    return differ;
}

TEST(StartUpPrompt, ShowsThePictureOfTheLanguageTheGameStartsIn) {
    if (!HaveAssetSet())
        GTEST_SKIP() << "no generated asset set in " << QRND_BUILD_DIR;
    const std::string data = std::string(QRND_BUILD_DIR) + "/data/";
    const std::string ja = data + "Image/sys/pop/pop_00.png";
    const std::string en = data + "lang/en/Image/sys/pop/pop_00.png";
    struct Case {
        const char* language;
        std::string own, other;
    } cases[] = {{"ja", ja, en}, {"en", en, ja}};
    for (const Case& c : cases) {
        const std::string work = TempFolder();
        PromptRun run;
        run.shot = work + "/prompt.png";
        PlatformOptions options;
        options.headless = true;
        options.dataDir = QRND_BUILD_DIR;
        options.workDir = work.c_str();
        PlatformConfigure(options);
        PlatformSetFlipHook(OnPromptFlip, &run);
        playerOptions.language = c.language;
        playerOptions.followSystemLanguage = false;
        GameMain();
        PlatformSetFlipHook(nullptr, nullptr);
        playerOptions = PlayerOptions{};
        ASSERT_TRUE(run.saved) << c.language;
        const PngImage shot = ReadPicture(run.shot);
        // The second heading's band (the colour depth's), clear of the check marks: the
        // languages' pictures differ there.
        EXPECT_EQ(RowsDiffer(shot, ReadPicture(c.own), 92, 110), 0) << c.language;
        EXPECT_GT(RowsDiffer(shot, ReadPicture(c.other), 92, 110), 0) << c.language;
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
    }
}

// ---- Allocation-free runs -------------------------------------------------------------

struct Input {
    int frame;
    enum { KEY, POINTER, BUTTON } kind;
    int a, b;
};

// The runs of the end-to-end scenarios: the tutorial to its results and back, and the
// first story mission at the second level, lost standing still, to the game-over screen.
const Input TUTORIAL_RUN[] = {
    {0, Input::KEY, 0x1c, 1},         {1, Input::KEY, 0x1c, 0},     // the display prompt
    {1595, Input::POINTER, 100, 410}, {1605, Input::BUTTON, 1, 1},  // the tutorial button
    {1606, Input::BUTTON, 1, 0},      {6960, Input::KEY, 0x39, 1},  // the results, left
    {6961, Input::KEY, 0x39, 0},
};
const Input STORY_RUN[] = {
    {0, Input::KEY, 0x1c, 1},         {1, Input::KEY, 0x1c, 0},
    {1595, Input::POINTER, 100, 457}, {1605, Input::BUTTON, 1, 1},       // story
    {1606, Input::BUTTON, 1, 0},      {1660, Input::POINTER, 200, 250},  // chapter 1
    {1670, Input::BUTTON, 1, 1},      {1671, Input::BUTTON, 1, 0},
    {1725, Input::POINTER, 300, 125}, {1750, Input::BUTTON, 1, 1},       // mission A
    {1751, Input::BUTTON, 1, 0},      {1805, Input::POINTER, 800, 370},  // second level
    {1815, Input::BUTTON, 1, 1},      {1816, Input::BUTTON, 1, 0},
    {1875, Input::KEY, 0x39, 1},      {1876, Input::KEY, 0x39, 0},  // chapter text
    {1935, Input::KEY, 0x39, 1},      {1936, Input::KEY, 0x39, 0},  // the briefing
};

constexpr int MAX_FRAMES = 7200;

struct Run {
    const Input* inputs;
    int inputCount;
    int firstCounted, lastFrame;
    size_t allocations[MAX_FRAMES];
    bool counting;
    int battleFrames;  // counted frames the battle scene ran in
};
Run run;

// The input of a frame, given before it starts.
void InjectFrame(int frame) {
    for (int i = 0; i < run.inputCount; ++i) {
        const Input& in = run.inputs[i];
        if (in.frame != frame)
            continue;
        if (in.kind == Input::KEY)
            PlatformInjectKey(in.a, in.b != 0);
        else if (in.kind == Input::POINTER)
            PlatformInjectPointer(in.a, in.b);
        else
            PlatformInjectButton(MOUSE_INPUT_LEFT, in.b != 0);
    }
}

void OnFlip(int frame, void*) {
    if (run.counting) {
        run.allocations[frame] = AllocCounterStop();
        run.counting = false;
        run.battleFrames += game.scene == SCENE_BATTLE;
    }
    if (frame + 1 >= run.lastFrame) {
        PlatformRequestEnd();
        return;
    }
    InjectFrame(frame + 1);
    if (frame + 1 >= run.firstCounted) {
        run.counting = true;
        AllocCounterStart();
    }
}

// Frames of the run that allocated, as "frame:count" (empty when none did).
std::string RunAndListAllocatingFrames(const char* language, const Input* inputs, int count,
                                       int firstCounted, int lastFrame) {
    const std::string work = TempFolder();
    run = Run{};
    run.inputs = inputs;
    run.inputCount = count;
    run.firstCounted = firstCounted;
    run.lastFrame = lastFrame;
    // Every picture drawn by the backend's own copies, as in a window without a GPU:
    // SDL's software renderer allocates for each rotated copy by itself, which is no
    // frame of the game's making (a GPU's renderer allocates nothing there either).
    setenv("QRND_DRAW", "software", 1);
    PlatformOptions options;
    options.headless = true;
    options.dataDir = QRND_BUILD_DIR;
    options.workDir = work.c_str();
    options.seed = 3;
    PlatformConfigure(options);
    PlatformSetFlipHook(OnFlip, nullptr);
    playerOptions.language = language;
    playerOptions.followSystemLanguage = false;
    InjectFrame(0);
    GameMain();
    PlatformSetFlipHook(nullptr, nullptr);
    unsetenv("QRND_DRAW");
    if (run.counting)
        AllocCounterStop();
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::string out;
    EXPECT_GT(run.battleFrames, (lastFrame - firstCounted) / 2) << "the run reached its battle";
    for (int f = firstCounted; f < lastFrame && f < MAX_FRAMES; ++f)
        if (run.allocations[f] != 0)
            out += " " + std::to_string(f) + ":" + std::to_string(run.allocations[f]);
    return out;
}

class AllocationFreeRunTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!HaveAssetSet())
            GTEST_SKIP() << "no generated asset set in " << QRND_BUILD_DIR;
        if (!AllocCounterSeesCAllocator())
            GTEST_SKIP() << "the C allocator is the sanitizer's here";
    }
};

TEST_P(AllocationFreeRunTest, TheWholeTutorialAndItsResults) {
    // From the tutorial's first frame through its fourteen lessons, the results and
    // the way back to the title.
    EXPECT_EQ(RunAndListAllocatingFrames(GetParam(), TUTORIAL_RUN, int(std::size(TUTORIAL_RUN)),
                                         1606, 7000),
              "");
}

TEST_P(AllocationFreeRunTest, AStoryBattleToTheGameOverScreen) {
    EXPECT_EQ(
        RunAndListAllocatingFrames(GetParam(), STORY_RUN, int(std::size(STORY_RUN)), 1937, 4100),
        "");
}

INSTANTIATE_TEST_SUITE_P(Languages, AllocationFreeRunTest, ::testing::Values("ja", "en"));

}  // namespace
