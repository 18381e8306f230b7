// The controls page: the press that chose a row never binds it, bindings that would
// leave menus without a click or a way back are refused with a note, and holding
// Escape brings the defaults back.

#include "frontend/controls_screen.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/bindings_file.h"
#include "app/scenes.h"
#include "frontend/widgets_fixture.h"
#include "platform/common/input_bindings.h"

namespace {

namespace fs = std::filesystem;

// Scan codes and controller numbers written out here.
constexpr int ESC = 0x01, ENTER = 0x1C, SPACE = 0x39, F = 0x21, Q = 0x10;
constexpr int PAD_BUTTON_A = 0, PAD_IN_A = 1 + 0;
// Rows in the page's order: fire is the sixth, reload the eighth, menu back the last.
constexpr int ROW_WALK = 4, ROW_FIRE = 5, ROW_RELOAD = 7, ROW_MENU_BACK = 13;
constexpr const char* REFUSED = "Not bound: menus need a way to confirm and go back";
constexpr const char* RESTORED = "Default controls restored";

bool SameBindings(const Bindings& a, const Bindings& b) {
    return std::memcmp(a.key, b.key, sizeof a.key) == 0 &&
           std::memcmp(a.pad, b.pad, sizeof a.pad) == 0;
}

// One way of pressing: held down for a frame with the backend's press, then let go.
struct Press {
    const char* what;
    int mouse;               // MOUSE_INPUT_* bits held
    int key;                 // scan code held, 0 none
    int padButton;           // controller button held, -1 none
    int keyInput, padInput;  // what the backend reports as pressed
};

class ControlsPageTest : public FrontendTest {
protected:
    fs::path oldDir_, dir_;

    void SetUp() override {
        FrontendTest::SetUp();
        oldDir_ = fs::current_path();
        char tmpl[] = "/tmp/qrnd_controls_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        fs::current_path(dir_);
        ActiveBindings() = DefaultBindings();
        save.mouseSensitivity = 1.0f;
        ShowScene(SCENE_CONFIG);
        OpenControlsPage();
        Frame();  // nothing held: the page takes presses from now on
    }
    void TearDown() override {
        ActiveBindings() = DefaultBindings();
        controlsPage = ControlsPageState{};
        fs::current_path(oldDir_);
        fs::remove_all(dir_);
    }

    static std::string SettingsText() {
        std::ifstream f("Settings.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static bool NoteDrawn(const char* note) {
        for (int i = 0; i < RecDrawCount(); ++i)
            if (RecDrawAt(i).op == REC_DRAW_STRING && std::strcmp(RecDrawAt(i).text, note) == 0)
                return true;
        return false;
    }
    // The pointer onto a row (choosing it), for one frame.
    void PointAtRow(int row) {
        Point(300, CONTROLS_ROW_Y0 + CONTROLS_ROW_PITCH * row + 10);
        Frame();
    }

    void Down(const Press& p) {
        RecSetButtons(p.mouse);
        if (p.key)
            RecSetKey(p.key, true);
        if (p.padButton >= 0)
            RecSetPadButton(p.padButton, true);
        RecSetBindingPress(p.keyInput, p.padInput);
        ProcessMessage();  // the controller acts at the pump, as in the main loop
        Frame();
    }
    void Up(const Press& p) {
        RecSetButtons(0);
        if (p.key)
            RecSetKey(p.key, false);
        if (p.padButton >= 0)
            RecSetPadButton(p.padButton, false);
        ProcessMessage();
        Frame();
    }
    void PressOnce(const Press& p) {
        Down(p);
        Up(p);
    }
};

const Press CLICK = {"a click", MOUSE_INPUT_LEFT, 0, -1, BIND_MOUSE_LEFT, BIND_NONE};
const Press SPACE_KEY = {"Space", 0, SPACE, -1, SPACE, BIND_NONE};
const Press ENTER_KEY = {"Enter", 0, ENTER, -1, ENTER, BIND_NONE};
const Press PAD_A = {"the controller's A", 0, 0, PAD_BUTTON_A, BIND_NONE, PAD_IN_A};
const Press F_KEY = {"F", 0, F, -1, F, BIND_NONE};

// Choosing menu back with a click and clicking again was how players locked themselves
// out: the second press of the input that chose the row only cancels.
TEST_F(ControlsPageTest, TheInputThatChoseARowCancelsIt) {
    for (const Press& p : {CLICK, SPACE_KEY, PAD_A}) {
        SCOPED_TRACE(p.what);
        PointAtRow(ROW_MENU_BACK);
        PressOnce(p);
        ASSERT_TRUE(controlsPage.waiting);
        ASSERT_EQ(controlsPage.chosen, ROW_MENU_BACK);
        PressOnce(p);
        EXPECT_FALSE(controlsPage.waiting);
        EXPECT_TRUE(SameBindings(ActiveBindings(), DefaultBindings()));
        EXPECT_FALSE(fs::exists("Settings.ini")) << SettingsText();
        Frame();
    }
    // A click still chooses rows and confirms afterwards: the page is left by its back
    // button, clicked.
    Point(BACK_BUTTON_X + 30, BACK_BUTTON_Y + 20);
    Frame();
    PressOnce(CLICK);
    EXPECT_FALSE(controlsPage.open);
}

TEST_F(ControlsPageTest, NothingIsTakenUntilThePressThatChoseTheRowIsLetGo) {
    PointAtRow(ROW_RELOAD);
    Down(CLICK);
    ASSERT_TRUE(controlsPage.waiting);
    // F while the click is still held: not the new key.
    RecSetKey(F, true);
    RecSetBindingPress(F, BIND_NONE);
    Frame();
    RecSetKey(F, false);
    Frame();
    EXPECT_TRUE(controlsPage.waiting);
    EXPECT_EQ(ActiveBindings().key[ACTION_RELOAD], 0x13);  // still R
    Up(CLICK);
    PressOnce(F_KEY);
    EXPECT_FALSE(controlsPage.waiting);
    EXPECT_EQ(ActiveBindings().key[ACTION_RELOAD], F);
    EXPECT_NE(SettingsText().find("\nbind.reload=F\n"), std::string::npos);
}

// A binding that takes from a device the player has its last click (confirm) or right
// click (back) in menus is refused, with a note; the keyboard and mouse always count,
// the controller while one is connected.
TEST_F(ControlsPageTest, BindingsThatLeaveMenusWithoutAClickOrABackAreRefused) {
    struct Case {
        const char* what;
        bool fireHasNoPadInput;  // the table starts with fire unbound on the controller
        int padsConnected;
        int row;
        Press choose, bind;
        bool refused;
    } cases[] = {
        {"menu back on the left button: fire would lose it", false, 0, ROW_MENU_BACK, ENTER_KEY,
         CLICK, true},
        {"fire on F: F clicks", false, 0, ROW_FIRE, ENTER_KEY, F_KEY, false},
        {"walk on A, fire unbound: the controller would have no click", true, 1, ROW_WALK,
         ENTER_KEY, PAD_A, true},
        {"the same without a controller", true, 0, ROW_WALK, ENTER_KEY, PAD_A, false},
        {"walk on A, fire on the trigger: it still clicks", false, 1, ROW_WALK, ENTER_KEY, PAD_A,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bindings start = DefaultBindings();
        if (c.fireHasNoPadInput)
            start.pad[ACTION_FIRE] = BIND_NONE;
        ActiveBindings() = start;
        fs::remove("Settings.ini");
        RecSetPadCount(c.padsConnected);
        PointAtRow(c.row);
        PressOnce(c.choose);
        ASSERT_TRUE(controlsPage.waiting);
        Down(c.bind);
        EXPECT_FALSE(controlsPage.waiting);
        Up(c.bind);
        EXPECT_EQ(SameBindings(ActiveBindings(), start), c.refused);
        EXPECT_EQ(fs::exists("Settings.ini"), !c.refused);
        EXPECT_EQ(NoteDrawn(REFUSED), c.refused);
        Frames(30);
    }
}

// Escape held on the page for about two seconds: the defaults, kept in Settings.ini,
// whatever the mouse is bound to. A shorter hold, or one let go, does nothing.
TEST_F(ControlsPageTest, HoldingEscapeRestoresTheDefaults) {
    Bindings lockedOut = DefaultBindings();
    lockedOut.key[ACTION_FIRE] = BIND_NONE;
    lockedOut.key[ACTION_MENU_BACK] = BIND_MOUSE_LEFT;
    lockedOut.key[ACTION_RELOAD] = Q;
    ActiveBindings() = lockedOut;

    RecSetKey(ESC, true);
    Frames(55);  // under a second
    RecSetKey(ESC, false);
    Frame();
    RecSetKey(ESC, true);
    Frames(90);  // a second and a half: the count started again
    EXPECT_TRUE(SameBindings(ActiveBindings(), lockedOut));
    EXPECT_FALSE(fs::exists("Settings.ini"));
    RecSetKey(ESC, false);
    Frame();

    // Held from a row that waits for its key: the press cancels, the hold goes on.
    PointAtRow(ROW_RELOAD);
    PressOnce(ENTER_KEY);
    ASSERT_TRUE(controlsPage.waiting);
    RecSetKey(ESC, true);
    RecSetBindingPress(ESC, BIND_NONE);
    Frames(150);  // two and a half seconds
    EXPECT_FALSE(controlsPage.waiting);
    EXPECT_TRUE(controlsPage.open);
    EXPECT_TRUE(SameBindings(ActiveBindings(), DefaultBindings()));
    EXPECT_TRUE(NoteDrawn(RESTORED));
    EXPECT_NE(SettingsText().find("\nbind.fire=MouseLeft\n"), std::string::npos);
    EXPECT_NE(SettingsText().find("\nbind.menu_back=None\n"), std::string::npos);
    RecSetKey(ESC, false);
    Frame();
    EXPECT_EQ(game.scene, SCENE_CONFIG);
}

}  // namespace
