// The shared menu mechanics: fade-in, strict hit boxes, the list rule, the back button
// and gesture, the cursor.

#include "frontend/widgets_fixture.h"

namespace {

// Calls the widget functions one at a time rather than through RunFrame, so each check sees what a
// single call asked for or drew.
class WidgetsTest : public FrontendTest {
protected:
    // A fully shown menu frame with the pointer and buttons as the test set them.
    void Snapshot() {
        // Draws logged after this belong to the calls that follow; pointer and button changes on
        // the recording backend reach input through these reads, so each change needs a Snapshot
        // first.
        RecClearLogs();
        ReadMouse();
        SnapshotKeyboard();
    }
    // Reads the pending requests in sound, set by the widget call itself, not those the last
    // UpdateSound carried out.
    static bool HitOf(int effect) { return sound.effectRequest[effect] != 0; }
    static void ClearRequests() { std::memset(sound.effectRequest, 0, sizeof sound.effectRequest); }
};

TEST_F(WidgetsTest, FadeStepsByFiveAndShowsOnTheFiftyFirstFrame) {
    game.sceneFade = 0;
    int frames = 0;
    // Each call adds 5: from 0, the 50 calls up to 250 return false and the 51st lifts 250 to 255.
    while (!StepSceneFade())
        ++frames;
    EXPECT_EQ(frames + 1, 51);
    EXPECT_EQ(game.sceneFade, 255);
    EXPECT_TRUE(StepSceneFade());  // stays shown
    EXPECT_EQ(game.sceneFade, 255);

    const int cases[][2] = {{-90, -85}, {249, 254}, {250, 255}, {252, 255}, {300, 300}};
    for (const auto& c : cases) {
        game.sceneFade = c[0];
        StepSceneFade();
        EXPECT_EQ(game.sceneFade, c[1]) << c[0];
    }
}

TEST_F(WidgetsTest, HitImageBoxLeavesTheBorderPixelsOutside) {
    RecSetImageSize("probe.png", 100, 50);
    const ImageHandle box = LoadGraph("data\\Image\\sys\\probe.png");
    struct Case {
        int x, y;
        bool inside;
    };
    // The 100×50 box at (20, 30) is hit only for x 21 to 119 and y 31 to 79; the edge rows and
    // columns are outside.
    const Case cases[] = {
        {20, 40, false}, {21, 40, true},  {119, 40, true}, {120, 40, false},
        {50, 30, false}, {50, 31, true},  {50, 79, true},  {50, 80, false},
        {21, 31, true},  {119, 79, true}, {0, 0, false},
    };
    for (const Case& c : cases) {
        input.mouseX = c.x;
        input.mouseY = c.y;
        EXPECT_EQ(HitImageBox(box, 20, 30), c.inside) << c.x << "," << c.y;
    }
    input.mouseX = 50;
    input.mouseY = 40;
    EXPECT_FALSE(HitImageBox(-1, 20, 30));  // an image that failed to load has no area
}

// Three boxes; 1 overlaps 0, and 2 is locked.
TEST_F(WidgetsTest, ListHoverSoundsOncePerNewItemAndLowerIndexWinsOverlaps) {
    RecSetImageSize("item.png", 100, 40);
    const ImageHandle box = LoadGraph("data\\Image\\sys\\item.png");
    const int xs[3] = {100, 150, 400};
    bool locked2 = true;
    auto hit = [&](int i) { return !(i == 2 && locked2) && HitImageBox(box, xs[i], 100); };
    // The count, 3, stands for no item, in both the result and prev.
    int hover = 3, prev = 3;

    struct Step {
        int x;
        int hover;
        bool sound;
    };
    const Step steps[] = {
        {50, 3, false},   // nowhere
        {120, 0, true},   // enter item 0
        {130, 0, false},  // resting
        {160, 0, false},  // overlap of 0 and 1 goes to 0
        {220, 1, true},   // straight onto item 1
        {450, 3, false},  // item 2 is locked
        {220, 1, true},   // leaving and re-entering sounds again
    };
    // Item 0 spans x 100 to 200 and item 1 150 to 250, so x = 160 hits both and the scan from
    // index 0 keeps item 0. SE_HIT is asked only when the result is an item that differs from
    // prev, and prev takes the result, so crossing locked item 2 makes the return to item 1 sound
    // again.
    for (const Step& s : steps) {
        ClearRequests();
        input.mouseX = s.x;
        input.mouseY = 120;
        EXPECT_EQ(UpdateListHover(hover, prev, 3, hit), s.hover) << s.x;
        EXPECT_EQ(HitOf(SE_HIT), s.sound) << s.x;
        EXPECT_EQ(prev, s.hover);
    }
    locked2 = false;
    input.mouseX = 450;
    ClearRequests();
    EXPECT_EQ(UpdateListHover(hover, prev, 3, hit), 2);
    EXPECT_TRUE(HitOf(SE_HIT));
}

TEST_F(WidgetsTest, ConfirmNeedsAHoveredItemAndAFreshClick) {
    struct Case {
        int hover, down, downPrev;
        bool confirmed;
    };
    // Confirmation needs a hover below the count and the left button down now but up at the
    // previous read; SE_GO comes exactly with it.
    const Case cases[] = {
        {0, 1, 0, true}, {3, 1, 0, false}, {0, 1, 1, false}, {0, 0, 1, false}, {2, 1, 0, true},
    };
    for (const Case& c : cases) {
        ClearRequests();
        input.leftDown = c.down;
        input.leftDownPrev = c.downPrev;
        EXPECT_EQ(ListItemConfirmed(c.hover, 3), c.confirmed);
        EXPECT_EQ(HitOf(SE_GO), c.confirmed);
    }
}

// The 130×56 hit box at (20, 654) is hit for x 21 to 149 and y 655 to 709; UpdateBackButton gives
// 1 while hovered, 2 on a click and 0 otherwise.
TEST_F(WidgetsTest, BackButtonHoverClickAndRightClick) {
    game.sceneFade = FADE_SHOWN;
    Point(21, 655);  // just inside the hit box at (20, 654)
    Snapshot();
    EXPECT_EQ(UpdateBackButton(), 1);
    EXPECT_TRUE(HitOf(SE_HIT));
    ClearRequests();
    EXPECT_EQ(UpdateBackButton(), 1);  // second call of the frame: no second sound
    EXPECT_FALSE(HitOf(SE_HIT));

    DrawBackButton();
    EXPECT_EQ(RecCountDrawsOf(assets.buttonCommon[3]), 1);
    EXPECT_EQ(RecCountDrawsOf(assets.buttonCommonEffect[3]), 1);
    EXPECT_EQ(RecDrawAt(RecFindDraw(assets.buttonCommonEffect[3])).x, 10.0f);

    RecSetButtons(MOUSE_INPUT_LEFT);
    Snapshot();
    EXPECT_EQ(UpdateBackButton(), 2);
    EXPECT_TRUE(IsBackRequested());
    RecSetButtons(MOUSE_INPUT_LEFT);
    Snapshot();  // held, not a new click
    EXPECT_FALSE(IsBackRequested());

    // Edges are outside; a right click anywhere is the back gesture.
    RecSetButtons(0);
    Point(20, 655);
    Snapshot();
    EXPECT_EQ(UpdateBackButton(), 0);
    RecSetButtons(MOUSE_INPUT_RIGHT);
    Snapshot();
    EXPECT_TRUE(IsBackRequested());
    RecSetButtons(0);
    Point(20 + BACK_HITBOX_W, 655);
    Snapshot();
    EXPECT_EQ(UpdateBackButton(), 0);
}

// At 250 the scene is still fading, so hover, clicks, the right-click gesture, the effect draw and
// both sounds are held back.
TEST_F(WidgetsTest, NothingDuringTheFadeAndHoverSoundsWhenItCompletes) {
    game.sceneFade = 250;
    Point(60, 680);
    RecSetButtons(MOUSE_INPUT_RIGHT | MOUSE_INPUT_LEFT);
    Snapshot();
    ClearRequests();
    EXPECT_EQ(UpdateBackButton(), 0);
    EXPECT_FALSE(TakeBackRequest());
    DrawBackButton();
    EXPECT_EQ(RecCountDrawsOf(assets.buttonCommonEffect[3]), 0);
    EXPECT_FALSE(HitOf(SE_HIT));
    EXPECT_FALSE(HitOf(SE_BACK));

    // The fade completes with the pointer resting on the button (buttons still held).
    StepSceneFade();
    // Nothing is cleared after the checks above, so this SE_HIT came once the fade reached 255;
    // buttons held since the previous read are no fresh press, so there is no back request.
    Snapshot();
    EXPECT_FALSE(TakeBackRequest());
    EXPECT_TRUE(HitOf(SE_HIT));
    EXPECT_EQ(game.sceneFade, FADE_SHOWN);

    // Release then press makes the right press fresh; taking it asks for SE_BACK and zeroes
    // sceneFade.
    RecSetButtons(0);
    Snapshot();
    RecSetButtons(MOUSE_INPUT_RIGHT);
    Snapshot();
    ClearRequests();
    EXPECT_TRUE(TakeBackRequest());
    EXPECT_TRUE(HitOf(SE_BACK));
    EXPECT_EQ(game.sceneFade, 0);
}

TEST_F(WidgetsTest, CursorIsSightCentredOnThePointer) {
    input.mouseX = 321;
    input.mouseY = 123;
    RecClearLogs();
    DrawMenuCursor();
    ASSERT_EQ(RecDrawCount(), 1);
    const RecDraw& d = RecDrawAt(0);
    EXPECT_EQ(d.op, REC_DRAW_ROTA);
    EXPECT_EQ(d.handle, assets.sight02);
    EXPECT_EQ(d.x, 321.0f);
    EXPECT_EQ(d.y, 123.0f);
    EXPECT_EQ(d.scale, 1.0);
    EXPECT_EQ(d.angle, 0.0);
    EXPECT_EQ(d.trans, TRUE);
    EXPECT_EQ(d.turn, FALSE);
}

// Once UpdateSound has carried out the first request the track is playing, so the second call
// leaves the request at 0.
TEST_F(WidgetsTest, MusicIsRequestedOnlyWhileItsTrackIsSilent) {
    RequestMusicUnlessPlaying(MUSIC_CONFIG);
    EXPECT_EQ(sound.musicRequest[MUSIC_CONFIG], 1);
    UpdateSound();
    RequestMusicUnlessPlaying(MUSIC_CONFIG);
    EXPECT_EQ(sound.musicRequest[MUSIC_CONFIG], 0);
}

}  // namespace
