// The controls mapping as a table: what the game reads for each held key, mouse button
// and controller input, under the defaults and after rebinding; swaps; reserved keys;
// the names Settings.ini uses.

#include "platform/common/input_bindings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace {

// DirectInput scan codes, written out independently of the code under test.
constexpr int ESC = 0x01, K1 = 0x02, BACKSPACE = 0x0E, Q = 0x10, W = 0x11, R = 0x13, Y = 0x15,
              LBR = 0x1A, RBR = 0x1B, ENTER = 0x1C, A = 0x1E, S = 0x1F, D = 0x20, F = 0x21,
              LSHIFT = 0x2A, C = 0x2E, N = 0x31, LALT = 0x38, SPACE = 0x39, KP_ENTER = 0x9C,
              RALT = 0xB8, UP = 0xC8, P = 0x19;
// Game-side mouse bits, as opposed to the PHYS_MOUSE_* bits that describe the physical buttons fed
// in.
constexpr int LEFT = MOUSE_INPUT_LEFT, RIGHT = MOUSE_INPUT_RIGHT;

// What the game sees after mapping: every game key reported down and the game's mouse mask. The
// defaulted equality lets EXPECT_EQ compare whole readings.
struct Reading {
    std::set<int> keys;
    int mouse = 0;
    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reading& r) {
    os << "keys {";
    for (int k : r.keys)
        os << " " << k;
    return os << " } mouse " << r.mouse;
}

// Marks each listed scan code as held in a 256-entry array and passes it, the physical mouse mask
// and an optional pad to MapInput. Every nonzero game key is then collected. For example, {F}
// under the defaults reads keys {0x21} and mouse 0.
Reading Map(const Bindings& b, std::vector<int> keys, int mouse = 0,
            const PadState* pad = nullptr) {
    // Zero-initialised, so only the listed keys count as held.
    uint8_t held[256] = {};
    for (int k : keys)
        held[k] = 1;
    PhysicalInput in;
    in.keys = held;
    in.mouse = mouse;
    in.pad = pad;
    GameInput out;
    MapInput(b, in, &out);
    Reading r;
    for (int k = 0; k < 256; ++k)
        if (out.keys[k])
            r.keys.insert(k);
    r.mouse = out.mouseButtons;
    return r;
}

struct KeyCase {
    const char* what;
    std::vector<int> held;
    int mouse;
    Reading expected;
};

// Each case is labelled with its what text, so a failure names the row.
void CheckKeys(const Bindings& b, const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases)
        EXPECT_EQ(Map(b, c.held, c.mouse), c.expected) << c.what;
}

// Under the defaults every key reads as itself, even one the game ignores. Only the left and right
// buttons produce game mouse bits.
TEST(InputBindings, DefaultsGiveTodaysKeysAndButtons) {
    CheckKeys(DefaultBindings(),
              {
                  {"W", {W}, 0, {{W}, 0}},
                  {"A S D", {A, S, D}, 0, {{A, S, D}, 0}},
                  {"Left Shift", {LSHIFT}, 0, {{LSHIFT}, 0}},
                  {"R", {R}, 0, {{R}, 0}},
                  {"C", {C}, 0, {{C}, 0}},
                  {"Escape", {ESC}, 0, {{ESC}, 0}},
                  {"brackets", {LBR, RBR}, 0, {{LBR, RBR}, 0}},
                  {"Space", {SPACE}, 0, {{SPACE}, 0}},
                  {"1", {K1}, 0, {{K1}, 0}},
                  {"F, not read by the game", {F}, 0, {{F}, 0}},
                  {"Up arrow", {UP}, 0, {{UP}, 0}},
                  {"quit prompt keys", {Y, N, ENTER, BACKSPACE}, 0, {{Y, N, ENTER, BACKSPACE}, 0}},
                  {"left button", {}, PHYS_MOUSE_LEFT, {{}, LEFT}},
                  {"right button", {}, PHYS_MOUSE_RIGHT, {{}, RIGHT}},
                  {"middle button: unbound", {}, PHYS_MOUSE_MIDDLE, {{}, 0}},
                  {"side buttons: unbound", {}, PHYS_MOUSE_X1 | PHYS_MOUSE_X2, {{}, 0}},
              });
}

TEST(InputBindings, AReboundKeyAnswersForItsActionAndTheOldOneForNothing) {
    Bindings b = DefaultBindings();
    // Fire held no key of its own to clash with, but the right button belonged to the weapon
    // switch. The two swap, which is checked by the last line of this test.
    ASSERT_TRUE(BindKey(&b, ACTION_RELOAD, F));
    ASSERT_TRUE(BindKey(&b, ACTION_FIRE, BIND_MOUSE_RIGHT));  // swaps with the switch
    ASSERT_TRUE(BindKey(&b, ACTION_SKILL, BIND_MOUSE_MIDDLE));
    ASSERT_TRUE(BindKey(&b, ACTION_MOVE_UP, UP));
    // Readings stay in the game's terms: holding the new key reports the action's default key, and
    // the old key now reports nothing.
    CheckKeys(b, {
                     {"F reloads", {F}, 0, {{R}, 0}},
                     {"R: nothing", {R}, 0, {{}, 0}},
                     {"right button fires", {}, PHYS_MOUSE_RIGHT, {{}, LEFT}},
                     {"left button switches", {}, PHYS_MOUSE_LEFT, {{}, RIGHT}},
                     {"middle button: skill", {}, PHYS_MOUSE_MIDDLE, {{C}, 0}},
                     {"C: nothing", {C}, 0, {{}, 0}},
                     {"Up walks up", {UP}, 0, {{W}, 0}},
                     {"W: nothing", {W}, 0, {{}, 0}},
                     {"the others as before", {A, S, D, SPACE}, 0, {{A, S, D, SPACE}, 0}},
                 });
    EXPECT_EQ(b.key[ACTION_SWITCH_WEAPON], BIND_MOUSE_LEFT);
}

TEST(InputBindings, AKeyInUseIsSwappedNotDuplicated) {
    Bindings b = DefaultBindings();
    ASSERT_TRUE(BindKey(&b, ACTION_RELOAD, W));
    EXPECT_EQ(b.key[ACTION_RELOAD], W);
    EXPECT_EQ(b.key[ACTION_MOVE_UP], R);
    CheckKeys(b, {{"W reloads", {W}, 0, {{R}, 0}}, {"R walks up", {R}, 0, {{W}, 0}}});
    // The action that held the key takes the old key of the one that takes it.
    ASSERT_TRUE(BindKey(&b, ACTION_MENU_BACK, Q));
    ASSERT_TRUE(BindKey(&b, ACTION_SKILL, Q));
    EXPECT_EQ(b.key[ACTION_SKILL], Q);
    EXPECT_EQ(b.key[ACTION_MENU_BACK], C);
    // Menu back reads as Backspace plus the right button, so C held alone gives both.
    CheckKeys(b, {{"C: menu back", {C}, 0, {{BACKSPACE}, RIGHT}}});
    // Every key at most once.
    std::set<int> seen;
    // Unbound actions are skipped because any number of them may share BIND_NONE.
    for (int a = 0; a < ACTION_COUNT; ++a)
        if (b.key[a] != BIND_NONE) {
            EXPECT_TRUE(seen.insert(b.key[a]).second) << ActionSettingName(a);
        }
    // Binding what the action already holds changes nothing.
    const Bindings before = b;
    ASSERT_TRUE(BindKey(&b, ACTION_SKILL, Q));
    EXPECT_EQ(std::vector<int16_t>(b.key, b.key + ACTION_COUNT),
              std::vector<int16_t>(before.key, before.key + ACTION_COUNT));
}

// Every reserved key is refused for every action, as are an out-of-range input and an out-of-range
// action.
TEST(InputBindings, ReservedKeysCannotBeTakenAndAlwaysMeanThemselves) {
    Bindings b = DefaultBindings();
    for (int key : {ESC, ENTER, KP_ENTER, Y, N, BACKSPACE, LALT, RALT}) {
        for (int a = 0; a < ACTION_COUNT; ++a)
            EXPECT_FALSE(BindKey(&b, a, key)) << key << " for " << ActionSettingName(a);
    }
    EXPECT_FALSE(BindKey(&b, ACTION_FIRE, 0x300));  // no such input
    EXPECT_FALSE(BindKey(&b, ACTION_COUNT, F));
    // Pause moved to P: Escape still pauses.
    ASSERT_TRUE(BindKey(&b, ACTION_PAUSE, P));
    ASSERT_TRUE(BindKey(&b, ACTION_MENU_BACK, N + 1));  // M
    CheckKeys(b, {
                     {"P pauses", {P}, 0, {{ESC}, 0}},
                     {"Escape is still Escape", {ESC}, 0, {{ESC}, 0}},
                     {"Backspace is still only Backspace", {BACKSPACE}, 0, {{BACKSPACE}, 0}},
                     {"Alt and Enter", {LALT, ENTER}, 0, {{LALT, ENTER}, 0}},
                 });
}

TEST(InputBindings, ControllerInputsGiveTheirActionsReadings) {
    // isAxis chooses between setting an axis to value and pressing button number. For buttons the
    // value is ignored.
    struct Case {
        const char* what;
        bool isAxis;
        int number, value;
        Reading expected;
    };
    auto run = [](const Bindings& b, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // A new PadState per case, so each row tests one input on its own.
            PadState pad;
            if (c.isAxis)
                PadSetAxis(&pad, c.number, c.value);
            else
                PadSetButton(&pad, c.number, true);
            EXPECT_EQ(Map(b, {}, 0, &pad), c.expected) << c.what;
        }
    };
    run(DefaultBindings(),
        {
            {"stick up", true, PAD_LEFT_Y, -8000, {{W}, 0}},
            {"stick inside the dead zone", true, PAD_LEFT_Y, -7999, {{}, 0}},
            {"stick right", true, PAD_LEFT_X, 32767, {{D}, 0}},
            {"right trigger", true, PAD_RIGHT_TRIGGER, 16001, {{}, LEFT}},
            {"right trigger not pulled", true, PAD_RIGHT_TRIGGER, 16000, {{}, 0}},
            {"left trigger", true, PAD_LEFT_TRIGGER, 32767, {{}, RIGHT}},
            {"left shoulder", false, PAD_LEFT_SHOULDER, 1, {{}, RIGHT}},
            {"right shoulder", false, PAD_RIGHT_SHOULDER, 1, {{}, RIGHT}},
            {"A", false, PAD_A, 1, {{}, LEFT}},
            {"B", false, PAD_B, 1, {{BACKSPACE}, RIGHT}},
            {"X", false, PAD_X, 1, {{R}, 0}},
            {"Y", false, PAD_Y, 1, {{C}, 0}},
            {"Start", false, PAD_START, 1, {{ESC}, 0}},
            {"d-pad: unbound", false, 11, 1, {{}, 0}},
            {"right stick aims only", true, PAD_RIGHT_X, 32767, {{}, 0}},
        });
    Bindings b = DefaultBindings();
    // A pad button is bound as PAD_IN_BUTTON plus its number, and 11 is the d-pad input used
    // below.
    ASSERT_TRUE(BindPad(&b, ACTION_RELOAD, PAD_IN_BUTTON + PAD_RIGHT_SHOULDER));
    // The left trigger was the switch's, so the two swap. Walk had no pad input, so the switch
    // ends up unbound.
    ASSERT_TRUE(BindPad(&b, ACTION_WALK, PAD_IN_LEFT_TRIGGER));  // swaps with the switch
    ASSERT_TRUE(BindPad(&b, ACTION_SENSITIVITY_UP, PAD_IN_BUTTON + 11));
    run(b, {
               {"right shoulder reloads", false, PAD_RIGHT_SHOULDER, 1, {{R}, 0}},
               {"X: nothing", false, PAD_X, 1, {{}, 0}},
               {"left trigger walks", true, PAD_LEFT_TRIGGER, 32767, {{LSHIFT}, 0}},
               {"left shoulder: the switch is no longer on its default",
                false,
                PAD_LEFT_SHOULDER,
                1,
                {{}, 0}},
               {"d-pad up: sensitivity up", false, 11, 1, {{RBR}, 0}},
           });
    EXPECT_EQ(b.pad[ACTION_SWITCH_WEAPON], BIND_NONE);  // walk had none to give
}

TEST(InputBindings, NamesRoundTripAndUnknownNamesAreRefused) {
    int keys = 0;
    // Input numbers have gaps, so only those IsKeyInput accepts are round-tripped through their
    // names.
    for (int input = 1; input <= BIND_MOUSE_X2; ++input) {
        if (!IsKeyInput(input))
            continue;
        ++keys;
        EXPECT_EQ(KeyInputFromName(KeyInputName(input)), input) << KeyInputName(input);
    }
    EXPECT_GE(keys, 110);  // the whole keyboard of the scan code table and five buttons
    for (int input = 1; input <= PAD_IN_RIGHT_TRIGGER; ++input)
        if (IsPadInput(input)) {
            EXPECT_EQ(PadInputFromName(PadInputName(input)), input) << PadInputName(input);
        }
    EXPECT_EQ(KeyInputFromName("F"), F);
    EXPECT_EQ(KeyInputFromName("MouseRight"), BIND_MOUSE_RIGHT);
    EXPECT_EQ(KeyInputFromName("None"), BIND_NONE);
    EXPECT_EQ(PadInputFromName("RightTrigger"), PAD_IN_RIGHT_TRIGGER);
    // Name lookup is exact: case, trailing spaces and names from the other table are all refused
    // with -1.
    for (const char* bad : {"", "f", "Mouse", "W ", "Keypad10", "RightTrigger"})
        EXPECT_EQ(KeyInputFromName(bad), -1) << bad;
    for (const char* bad : {"", "a", "Trigger", "W"})
        EXPECT_EQ(PadInputFromName(bad), -1) << bad;
}

}  // namespace
