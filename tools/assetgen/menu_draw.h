#pragma once
// Shared pieces of the menu and screen pictures: the sizes the screens' layouts rely on,
// and the drawing vocabulary every menu picture is made of (panels, frames, plates,
// labels, wrapped Japanese text, backdrops).

#include <string>
#include <vector>

#include "canvas.h"
#include "words.h"

// Pixel sizes of the menu pictures whose size is a layout: hit areas (tested with the
// strict "inside the picture" rule), highlight frames drawn over a target, and panels
// that other pictures are placed into. The screens draw and test at fixed positions; these
// sizes make every target sit exactly over what the player sees.
namespace menu {

struct Size {
    int w, h;
};

// Start-up prompt window and its check mark.
constexpr Size PROMPT = {212, 202};
constexpr Size CHECK = {12, 12};
// The four check boxes (full screen, window, 16-bit, 32-bit) are drawn 14 x 14 at x 65,
// one pixel up and left of where their check mark is drawn.
constexpr int PROMPT_BOX_X = 65;
constexpr int PROMPT_BOX_Y[4] = {35, 55, 119, 139};
constexpr Size PROMPT_BOX = {14, 14};

// Title: the face of a button, its full-width band and the hit box (placed at x = 43 on
// rows 52 pixels apart; the face rests 25 pixels left of its hovered place).
constexpr Size TITLE_FACE = {325, 50};
constexpr Size TITLE_BAND = {1280, 50};
constexpr Size TITLE_HIT = {257, 50};

// The common back button (drawn and tested at (20, 654)) and its glow (at (10, 644)).
constexpr Size COMMON_BUTTON = {130, 56};
constexpr Size COMMON_EFFECT = {140, 66};
constexpr Size COMMON_HIT = {130, 56};

// Pause menu button (drawn at x 24, y 125 + 40 i) and the quit prompt box (at 512, 296).
constexpr Size PAUSE_BUTTON = {198, 28};
constexpr Size QUIT_BOX = {256, 128};

// Story select: chapter tile (cell of ChapThumb), its highlight (drawn 10 pixels up and
// left), mission button and hit box, mission highlight (5 up and left), clear stamp.
constexpr Size CHAP_TILE = {250, 141};
constexpr Size CHAP_HIGHLIGHT = {270, 161};
constexpr Size SIDE_BUTTON = {400, 50};
constexpr Size SIDE_HIT = {400, 50};
constexpr Size SIDE_HIGHLIGHT = {410, 60};
constexpr Size SIDE_CLEAR = {100, 50};

// Difficulty rows (at x 540, y 230 + 100 d) and their highlight.
constexpr Size DIFFICULTY_HIT = {640, 80};

// Free select: map tile (cell of Thumb_Map), its highlight (28 up and left), the large
// preview at (36, 60), character tile and its highlight.
constexpr Size MAP_TILE = {150, 80};
constexpr Size MAP_HIGHLIGHT = {206, 136};
constexpr Size MAP_PREVIEW = {640, 360};
constexpr Size CHARACTER_TILE = {86, 150};

// Character portrait (drawn at scale 1, 2 and 2.5) and the equipment tab.
constexpr Size CUTIN = {320, 360};
constexpr Size EQUIP_TAB = {600, 270};

// Config: a volume cell (rows at x 240 + 35 i), the sensitivity arrow hit box and its
// highlight cell, the option label cell.
constexpr Size VOLUME_CELL = {30, 56};
constexpr Size SENS_ARROW = {36, 70};
constexpr Size OPTION_LABEL = {204, 80};

// Unlock banner (slides in at y 280), rank stamp, achievement icon.
constexpr Size NOTICE = {1280, 160};
// The loading bar's column and the loading lamp cell.
constexpr Size LOAD_BAR = {1, 16};
constexpr Size LOAD_LAMP = {420, 50};
constexpr Size RANK = {360, 360};
constexpr Size ACHIEVEMENT_ICON = {98, 98};

constexpr Size SCREEN = {1280, 720};

// Text boxes of the story pages: where the Japanese text starts, how wide it may run, the
// line pitch and how many lines the panel holds.
struct TextBox {
    int x, y, w, lineH, maxLines;
};
constexpr TextBox CHAPTER_TEXT = {540, 120, 660, 38, 13};
constexpr TextBox BRIEFING_TEXT = {400, 196, 810, 36, 8};
constexpr TextBox CLOSING_TEXT = {90, 232, 760, 38, 10};

}  // namespace menu

// ---- drawing vocabulary -------------------------------------------------------------------

TextStyle Style(Face face, int size, Rgba color, Align align = Align::LEFT);
// A text style with a soft dark shadow, for labels over busy backgrounds.
TextStyle Shadowed(Face face, int size, Rgba color, Align align = Align::LEFT);

// A dark panel with a thin steel rim and cut top-left / bottom-right corners.
void Panel(Canvas& c, float x, float y, float w, float h, float alpha = 0.88f,
           Rgba rim = Rgba{0.36f, 0.42f, 0.48f, 1});
// A straight outline centred on the rectangle's edge, drawn as four bars (cheap on large
// rectangles, where a shape outline would be evaluated over the whole area).
void Frame(Canvas& c, float x, float y, float w, float h, float width, Rgba col);
// An outline through points, drawn segment by segment (only near each segment).
void Outline(Canvas& c, const std::vector<Vec2>& pts, float width, Rgba col, bool closed);
// Corner brackets around a rectangle (length of each arm, line width).
void Brackets(Canvas& c, float x, float y, float w, float h, float arm, float width, Rgba col);
// A header strip: accent bar at the left, caps title, thin rule to the right.
void HeaderStrip(Canvas& c, float x, float y, float w, const std::string& title,
                 const std::string& sub, Rgba accent);
// A slanted plate (parallelogram) filled with a vertical gradient.
void Plate(Canvas& c, float x, float y, float w, float h, float slant, Rgba top, Rgba bottom);
// Thin scan lines and a faint grid over the clip area (interface texture).
void ScanLines(Canvas& c, float alpha, int pitch = 3);
void Grid(Canvas& c, float cell, Rgba col);
// The shared dark interface backdrop: gradient, soft light blobs, grid, noise.
void Backdrop(Canvas& c, uint32_t seed, Rgba tint, Rgba glow);
// Hazard stripes inside a rectangle.
void Stripes(Canvas& c, float x, float y, float w, float h, float pitch, Rgba col);

// Splits UTF-8 into its characters (code points, each kept as its bytes).
std::vector<std::string> CodePoints(const std::string& utf8);
// The style of the story pages' body text.
TextStyle StoryBody();
// Wraps a UTF-8 text (Japanese or Latin) to lines no wider than maxW with the style; an
// explicit "\n" always breaks; closing punctuation never starts a line; a paragraph of
// several lines never ends on one Latin word alone (the word before joins it).
std::vector<std::string> WrapText(const std::string& utf8, float maxW, const TextStyle& st);
// The style at the largest size, at most its own, at which the text fits maxW.
TextStyle ShrunkToFit(const std::string& utf8, TextStyle st, float maxW);
// Draws wrapped text from (x, y); returns the y below the last line.
float DrawWrapped(Canvas& c, const std::string& utf8, float x, float y, float maxW, float lineH,
                  const TextStyle& st);

// Scales a picture into a new canvas of w x h (bilinear, whole picture stretched).
Canvas Resized(const Canvas& src, int w, int h);
// Scales a whole picture to fit inside w x h (kept in proportion, centred, never enlarged
// beyond maxScale).
Canvas Fitted(const Canvas& src, int w, int h, float maxScale = 1.0f);
// Takes a rectangle of a picture and scales it to w x h.
Canvas Cropped(const Canvas& src, float sx, float sy, float sw, float sh, int w, int h);

// Writes a picture under the data folder; records a failure in the flag.
void SaveTo(const Canvas& c, const std::string& outDir, const std::string& path, bool& ok);

// ---- the menu set, by group (art_menus*.cpp) ------------------------------------------------

// The squad's emblem (400 x 400), the title's spinning badge, its ring lettered in the
// language (the icons and the backgrounds' watermark take the Japanese one).
Canvas MakeEmblem(const Words& w);
// A character's portrait (the cut-in picture); armoured closes the helmet.
Canvas MakePortrait(int character, bool armoured);
// The character's accent colour (the colour of the skill).
Rgba PortraitAccent(int character);
// A side view of weapon w, facing right, in the box (x, y, len, h).
void DrawWeaponSide(Canvas& c, int w, float x, float y, float len, float h);
// Each queues the jobs that draw one group of pictures into outDir; the groups with words
// draw those pictures once per language (Japanese first, at the catalogue's own paths).
using Languages = std::vector<Words>;
void GenerateCastImages(const std::string& outDir, const Languages& l);     // portraits, tabs
void GenerateFrontImages(const std::string& outDir, const Languages& l);    // prompt, logos, title
void GenerateSelectImages(const std::string& outDir, const Languages& l);   // story/free select
void GenerateScreenImages(const std::string& outDir, const Languages& l);   // config, help, pause
void GenerateControlsImages(const std::string& outDir);                     // the controls page
void GenerateOutcomeImages(const std::string& outDir, const Languages& l);  // results, game over
void GenerateStoryImages(const std::string& outDir, const Languages& l);    // story pages
// A hit box picture: transparent with a faint frame (the game never draws it).
Canvas MakeHitBox(menu::Size s);
