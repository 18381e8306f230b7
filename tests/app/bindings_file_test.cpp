// Settings.ini's control lines: a round trip through the file, damaged and unknown
// entries, an older file without controls, and other settings kept as they were.

#include "app/bindings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int F = 0x21, W = 0x11, R = 0x13;

bool SameBindings(const Bindings& a, const Bindings& b) {
    for (int i = 0; i < ACTION_COUNT; ++i)
        if (a.key[i] != b.key[i] || a.pad[i] != b.pad[i])
            return false;
    return true;
}

class BindingsFileTest : public ::testing::Test {
protected:
    fs::path oldDir_, dir_;
    void SetUp() override {
        oldDir_ = fs::current_path();
        char tmpl[] = "/tmp/qrnd_bindings_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        fs::current_path(dir_);
        ActiveBindings() = DefaultBindings();
    }
    void TearDown() override {
        ActiveBindings() = DefaultBindings();
        fs::current_path(oldDir_);
        fs::remove_all(dir_);
    }
    static void Write(const std::string& text) {
        std::ofstream("Settings.ini", std::ios::binary) << text;
    }
    static std::string Read() {
        std::ifstream f("Settings.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

TEST_F(BindingsFileTest, RoundTripKeepsOtherLinesAndRestoresEveryBinding) {
    Write("# my notes\nlanguage=en\nvolume.extra = 3\n");
    Bindings& b = ActiveBindings();
    ASSERT_TRUE(BindKey(&b, ACTION_FIRE, BIND_MOUSE_RIGHT));
    ASSERT_TRUE(BindKey(&b, ACTION_RELOAD, F));
    ASSERT_TRUE(BindPad(&b, ACTION_SKILL, PAD_IN_BUTTON + 11));
    ASSERT_TRUE(BindKey(&b, ACTION_MENU_BACK, W));  // move up is left without a key
    const Bindings chosen = b;
    SaveBindings();
    SaveBindings();  // written twice: still one line a key

    const std::string text = Read();
    EXPECT_EQ(text.rfind("# my notes\nlanguage=en\nvolume.extra = 3\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nbind.fire=MouseRight\n"), std::string::npos);
    EXPECT_NE(text.find("\nbind.switch_weapon=MouseLeft\n"), std::string::npos);
    EXPECT_NE(text.find("\nbind.reload=F\n"), std::string::npos);
    EXPECT_NE(text.find("\nbind.move_up=None\n"), std::string::npos);
    EXPECT_NE(text.find("\npad.skill=DpadUp\n"), std::string::npos);
    EXPECT_EQ(text.find("bind.fire="), text.rfind("bind.fire="));
    EXPECT_EQ(text.find("# Controls"), text.rfind("# Controls"));

    ActiveBindings() = DefaultBindings();
    LoadBindings();
    EXPECT_TRUE(SameBindings(ActiveBindings(), chosen));
}

// Every action of both columns on an input of its own choosing, saved and loaded into
// fresh defaults: the loaded table is the table that was set, entry for entry. The
// tables are written out here, not made by the page's swaps.
TEST_F(BindingsFileTest, EveryActionLoadsExactlyAsSaved) {
    constexpr int NONE = BIND_NONE, G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26, Z = 0x2C,
                  X = 0x2D, V = 0x2F, B = 0x30, M = 0x32, Q = 0x10, E = 0x12, T = 0x14, U = 0x16,
                  TAB = 0x0F, UP = 0xC8;
    constexpr int PA = PAD_IN_BUTTON + 0, PB = PAD_IN_BUTTON + 1, PX = PAD_IN_BUTTON + 2,
                  PY = PAD_IN_BUTTON + 3, BACK = PAD_IN_BUTTON + 4, START = PAD_IN_BUTTON + 6,
                  LSP = PAD_IN_BUTTON + 7, RSP = PAD_IN_BUTTON + 8, LB = PAD_IN_BUTTON + 9,
                  RB = PAD_IN_BUTTON + 10, DUP = PAD_IN_BUTTON + 11, DDOWN = PAD_IN_BUTTON + 12,
                  DLEFT = PAD_IN_BUTTON + 13, DRIGHT = PAD_IN_BUTTON + 14;
    struct Case {
        const char* what;
        // In action order: move up/down/left/right, walk, fire, switch weapon, reload,
        // skill, pause, sensitivity down/up, menu confirm, menu back.
        int key[ACTION_COUNT];
        int pad[ACTION_COUNT];
    } cases[] = {
        {"every action on a new input",
         {UP, H, J, K, L, BIND_MOUSE_MIDDLE, BIND_MOUSE_X1, Z, X, V, B, M, BIND_MOUSE_LEFT,
          BIND_MOUSE_RIGHT},
         {DUP, DDOWN, DLEFT, DRIGHT, LSP, PA, PB, PY, PX, BACK, LB, RB, PAD_IN_RIGHT_TRIGGER,
          PAD_IN_LEFT_TRIGGER}},
        {"every other action unbound",
         {NONE, Q, NONE, E, NONE, BIND_MOUSE_X2, NONE, T, NONE, U, NONE, TAB, NONE, G},
         {NONE, RSP, NONE, START, LB, NONE, RB, NONE, PB, NONE, PA, NONE, DUP, NONE}},
        {"every action unbound",
         {NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE},
         {NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE}},
        // The player moved sensitivity down to Y: the skill, which held Y, has nothing.
        {"sensitivity down on Y",
         {0x11, 0x1F, 0x1E, 0x20, 0x2A, BIND_MOUSE_LEFT, BIND_MOUSE_RIGHT, 0x13, 0x2E, 0x01, 0x1A,
          0x1B, 0x39, NONE},
         {PAD_IN_LEFT_UP, PAD_IN_LEFT_DOWN, PAD_IN_LEFT_LEFT, PAD_IN_LEFT_RIGHT, NONE,
          PAD_IN_RIGHT_TRIGGER, PAD_IN_LEFT_TRIGGER, PX, NONE, START, PY, NONE, PA, PB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("language=en\n");
        Bindings set{};
        for (int a = 0; a < ACTION_COUNT; ++a) {
            set.key[a] = int16_t(c.key[a]);
            set.pad[a] = int16_t(c.pad[a]);
        }
        ActiveBindings() = set;
        SaveBindings();
        ActiveBindings() = DefaultBindings();
        LoadBindings();
        for (int a = 0; a < ACTION_COUNT; ++a) {
            EXPECT_EQ(ActiveBindings().key[a], c.key[a]) << ActionSettingName(a);
            EXPECT_EQ(ActiveBindings().pad[a], c.pad[a]) << ActionSettingName(a);
        }
        // Saved again, the file is the same: nothing drifts from one start to the next.
        const std::string once = Read();
        SaveBindings();
        EXPECT_EQ(Read(), once);
    }
}

TEST_F(BindingsFileTest, MissingDamagedAndUnknownEntriesFallBackToTheDefaults) {
    struct Case {
        const char* what;
        std::string text;
        int reloadKey;  // what reload ends up on; every other action keeps its default
    } cases[] = {
        {"an older file without controls", "language=ja\n", R},
        {"an unknown key name", "bind.reload=Banana\n", R},
        {"a pad name for a key", "bind.reload=RightTrigger\n", R},
        {"a reserved key", "bind.reload=Escape\n", R},
        {"an empty value", "bind.reload=\n", R},
        {"an unknown action", "bind.jump=F\n", R},
        {"a line without '='", "bind.reload F\n", R},
        {"a comment", "# bind.reload=F\n", R},
        {"spaces and CR LF", "  bind.reload =  F \r\n", F},
        {"the last line wins", "bind.reload=G\nbind.reload=F\n", F},
        {"a NUL byte: that line alone is skipped", std::string("bind.reload=F\n\0x\n", 17), F},
        {"a damaged binding line is skipped", "bind.reload=F\nbind.reload=\x83G\n", F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.text);
        ActiveBindings() = DefaultBindings();
        ASSERT_TRUE(BindKey(&ActiveBindings(), ACTION_SKILL, 0x22));  // forgotten by the load
        LoadBindings();
        Bindings expected = DefaultBindings();
        expected.key[ACTION_RELOAD] = int16_t(c.reloadKey);
        EXPECT_TRUE(SameBindings(ActiveBindings(), expected));
    }
    fs::remove("Settings.ini");
    LoadBindings();
    EXPECT_TRUE(SameBindings(ActiveBindings(), DefaultBindings()));
}

TEST_F(BindingsFileTest, AKeyNamedTwiceEndsOnOneActionOnly) {
    // Applied in the actions' order as swaps: reload, after fire, keeps R and fire gets
    // back the left button it gave away.
    const Bindings b = BindingsFromSettings("bind.reload=R\nbind.fire=R\nbind.skill=F\n");
    EXPECT_EQ(b.key[ACTION_RELOAD], R);
    EXPECT_EQ(b.key[ACTION_FIRE], BIND_MOUSE_LEFT);
    EXPECT_EQ(b.key[ACTION_SKILL], F);
}

}  // namespace
