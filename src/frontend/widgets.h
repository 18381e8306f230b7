#pragma once
// The mechanics every menu screen shares: the fade-in that gates input, the strict
// image hit box, the hover-and-confirm rule of lists, the back button and the back
// gesture, the menu cursor, and the scene change.

#include "platform/platform.h"

// Widget state kept across frames. One instance, `widgets`.
struct WidgetState {
    int backHoverPrev;  // hover result of the back button's previous evaluation (0/1)
};
extern WidgetState widgets;

// Back button position (cell 3 of button_Common) and its highlight.
constexpr int BACK_BUTTON_X = 20;
constexpr int BACK_BUTTON_Y = 654;
constexpr int BACK_EFFECT_X = 10;
constexpr int BACK_EFFECT_Y = 644;
constexpr int BACK_BUTTON_CELL = 3;
// The usual fade-in step of a menu screen.
constexpr int SCENE_FADE_STEP = 5;

// Raises sceneFade by 5 up to 255; true when the screen is fully shown afterwards.
bool StepSceneFade();
// Hands over to another scene, which starts black and fades itself in.
void ChangeScene(int scene);
// Strict test of the pointer against the size of `image` placed at (x, y): the border
// pixels are outside.
bool HitImageBox(ImageHandle image, int x, int y);

// 0 not hovered (or not fully shown), 1 hovered, 2 clicked. hit.ogg on hover entry.
int UpdateBackButton();
// The back button, highlighted while hovered on a fully shown screen.
void DrawBackButton();
// Right click, or a click on the back button.
bool IsBackRequested();
// The whole back gesture of a fully shown screen: on a request, back.ogg and sceneFade 0;
// true when the screen should now perform its back action.
bool TakeBackRequest();
// SIGHT02.png centred on the pointer; the last drawing of a menu frame.
void DrawMenuCursor();

// Asks for a music slot unless it is playing already, so a screen never restarts its
// own track.
void RequestMusicUnlessPlaying(int slot);

// Step 3 of the list rule: hit.ogg when `hover` is an item other than the previous
// evaluation's, then remember it.
void NoteListHover(int hover, int& hoverPrev, int count);

// Hover over a list of `count` items: the first item (in index order) whose test is
// true is hovered, `count` when none. A new hovered item sounds hit.ogg once;
// `hoverPrev` keeps the previous evaluation (none included, so re-entering sounds again).
// `hit(i)` is false for items the screen skips (locked, hidden). Run only while the
// screen is fully shown.
template <typename ItemHit>
int UpdateListHover(int& hover, int& hoverPrev, int count, ItemHit hit) {
    hover = count;
    for (int i = 0; i < count; ++i) {
        if (hit(i)) {
            hover = i;
            break;
        }
    }
    NoteListHover(hover, hoverPrev, count);
    return hover;
}
// True on a left click over a hovered item; requests go.ogg. The screen then sets
// sceneFade 0 (or changes scene) and performs the item's action.
bool ListItemConfirmed(int hover, int count);
