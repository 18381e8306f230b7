#pragma once
// The platform layer: every window, drawing, text, sound, input, clock and file
// operation the game uses. Handles are plain ints; -1 (or any value the layer never
// handed out) is an invalid handle that draws or plays nothing. Two backends
// implement this header, chosen at link time: the real one over SDL2 (sdl/) and a
// recording one for unit tests (recording/).

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using ImageHandle = int;
using SoundHandle = int;
using FontHandle = int;

// ---- Constants ------------------------------------------------------------

constexpr int DX_SCREEN_BACK = -2;

constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;

constexpr int DX_DRAWMODE_NEAREST = 0;
constexpr int DX_DRAWMODE_BILINEAR = 1;

constexpr int DX_PLAYTYPE_BACK = 1;  // play once in the background
constexpr int DX_PLAYTYPE_LOOP = 3;  // play in a loop in the background

// Sound data kept compressed in memory and decoded while playing (music).
constexpr int DX_SOUNDDATATYPE_MEMPRESS = 2;
// Sound data decoded completely at load time (effects).
constexpr int DX_SOUNDDATATYPE_MEMNOPRESS = 0;

constexpr int MOUSE_INPUT_LEFT = 0x0001;
constexpr int MOUSE_INPUT_RIGHT = 0x0002;

// Font types for CreateFontToHandle.
constexpr int DX_FONTTYPE_NORMAL = 0;
constexpr int DX_FONTTYPE_EDGE = 1;
constexpr int DX_FONTTYPE_ANTIALIASING = 2;
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE = 3;

// The logical screen every game coordinate refers to.
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 720;

// ---- Window, modes and the frame -------------------------------------------

// Title of the window (Shift-JIS bytes). Before or after DxLib_Init.
int SetMainWindowText(const char* text);
// Icon resource id of the window; the real backend uses the game's built-in icon.
int SetWindowIconID(int id);
// Size of the drawing screen; 212 x 202 for the start-up prompt, 1280 x 720 for the game.
int SetGraphMode(int width, int height, int colorBits, int refreshRate = 60);
// TRUE: a window; FALSE: desktop full screen with the screen scaled and letterboxed.
int ChangeWindowMode(int windowed);
// Colour of the window area the screen does not cover, and of ClearDrawScreen.
int SetBackgroundColor(int r, int g, int b);
// FALSE: ScreenFlip never waits for the vertical blank.
int SetWaitVSyncFlag(int flag);
// FALSE: the layer keeps no log of its own calls. (qrnd.log, the start-up facts and
// the files that could not be loaded, is written either way.)
int SetOutApplicationLogValidFlag(int flag);
// TRUE: the pointer may leave the client area; FALSE: it is confined to it.
int SetValidMousePointerWindowOutClientAreaMoveFlag(int flag);
// FALSE: DxLib_Init fails (-1) when another copy of the game already runs.
int SetDoubleStartValidFlag(int flag);
// 0 standard window (resizable), 2 a fixed window without a resize border.
int SetWindowStyleMode(int mode);
// FALSE: the window's close button only raises the close flag (GetWindowUserCloseFlag).
int SetWindowUserCloseEnableFlag(int flag);
// 1 when the close button was pressed since the last reset; reset TRUE clears the flag.
int GetWindowUserCloseFlag(int reset);
// 1 when the window lost the keyboard focus since the last reset; reset TRUE clears it.
int GetWindowFocusLostFlag(int reset);
// TRUE: system key combinations are not passed to the desktop while the game runs.
int SetSysCommandOffFlag(int flag, const char* hookDllPath = nullptr);
// FALSE: the system mouse pointer is hidden over the window.
int SetMouseDispFlag(int flag);
// Starts the layer: window, renderer, sound device. 0 on success, -1 on failure.
int DxLib_Init();
// Shuts the layer down and releases everything it holds.
int DxLib_End();
// Pumps window events; 0 while the game may go on, -1 once the window is gone.
int ProcessMessage();
// Selects the screen drawing goes to (only DX_SCREEN_BACK is used).
int SetDrawScreen(int screen);
// Clears the back buffer to the background colour.
int ClearDrawScreen();
// Shows the back buffer. Never waits for the vertical blank.
int ScreenFlip();

// ---- Images ---------------------------------------------------------------

// Loads a PNG (path with '\' or '/'); an invalid handle when it cannot be read.
ImageHandle LoadGraph(const char* path);
// Loads a PNG cut into allNum cells of w x h (xNum across, yNum down) into handles[].
// Returns 0, or -1 with every handle invalid.
int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int w, int h,
                 ImageHandle* handles);
// Releases an image; its handle becomes invalid.
int DeleteGraph(ImageHandle handle);
// Pixel size of an image (of its cell for a divided one); -1 and zeros when invalid.
int GetGraphSize(ImageHandle handle, int* width, int* height);
// Colour depth (16 or 32) of images created from now on.
int SetCreateGraphColorBitDepth(int bits);
// TRUE: LoadGraph, LoadDivGraph and LoadSoundMem queue the file and return at once.
int SetUseASyncLoadFlag(int flag);
// Number of queued files that are not usable yet.
int GetASyncLoadNum();
// Once loading is over: names each game file that could not be loaded, with why, and
// how many of the files asked for that is, on stderr and in qrnd.log (nothing on
// stderr when every file loaded). Only the first call writes. The number of failures.
int ReportLoadFailures();

// ---- Drawing --------------------------------------------------------------

// Top-left corner at (x, y). trans TRUE honours the picture's alpha.
int DrawGraph(int x, int y, ImageHandle handle, int trans);
int DrawGraphF(float x, float y, ImageHandle handle, int trans);
// Centre at (x, y), scaled, rotated clockwise by angle radians.
int DrawRotaGraph(int x, int y, double scale, double angle, ImageHandle handle, int trans,
                  int turn = FALSE);
int DrawRotaGraphF(float x, float y, double scale, double angle, ImageHandle handle, int trans,
                   int turn = FALSE);
// Point (cx, cy) of the picture at (x, y), scaled and rotated about that point.
int DrawRotaGraph2(int x, int y, int cx, int cy, double scale, double angle, ImageHandle handle,
                   int trans, int turn = FALSE);
int DrawRotaGraph2F(float x, float y, float cx, float cy, double scale, double angle,
                    ImageHandle handle, int trans, int turn = FALSE);
// The part (srcX, srcY, w, h) of the picture at (x, y); clipped to the picture.
int DrawRectGraph(int x, int y, int srcX, int srcY, int w, int h, ImageHandle handle, int trans,
                  int turn = FALSE);
// A line from (x1, y1) to (x2, y2).
int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness = 1);
// DX_BLENDMODE_ALPHA with param 0..255 (clamped), or DX_BLENDMODE_NOBLEND.
int SetDrawBlendMode(int mode, int param);
// DX_DRAWMODE_NEAREST or DX_DRAWMODE_BILINEAR filtering of scaled pictures.
int SetDrawMode(int mode);
// A colour value for DrawLine and the text operations.
unsigned int GetColor(int r, int g, int b);

// ---- Text -----------------------------------------------------------------

// A font of the default face (fontName nullptr); thick -1 and type -1 for defaults,
// type DX_FONTTYPE_ANTIALIASING_EDGE for smooth text with an outline.
FontHandle CreateFontToHandle(const char* fontName, int size, int thick, int fontType = -1,
                              int charSet = -1, int edgeSize = -1, int italic = FALSE);
// Text (Shift-JIS, or UTF-8 in a language other than Japanese: see SetLanguage) with
// its top-left corner at (x, y).
int DrawStringToHandle(int x, int y, const char* text, unsigned int color, FontHandle font,
                       unsigned int edgeColor = 0, int verticalFlag = FALSE);
// printf-style Shift-JIS text.
int DrawFormatStringToHandle(int x, int y, unsigned int color, FontHandle font, const char* format,
                             ...) __attribute__((format(printf, 5, 6)));
// Width in pixels of the first length bytes of text (all of it when length < 0) drawn
// with the font; -1 for an invalid font.
int GetDrawStringWidthToHandle(const char* text, int length, FontHandle font);
// Renders every character of text for the font now, so that drawing it later renders
// and allocates nothing. 0, or -1 for an invalid font.
int PrepareStringToHandle(const char* text, FontHandle font);

// ---- Language ---------------------------------------------------------------

// The language of the system's user interface: "ja" for Japanese, "en" for any other.
const char* GetSystemLanguage();
// Makes code the active language: "ja" (the game's own texts and pictures), "en", or
// any language whose catalogue data/lang/<code>.mo the asset set carries. Its
// translations answer GetTranslation, pictures are looked up in data/lang/<code>/
// before their own path (pictures already loaded are read again), and the text
// operations take UTF-8 in any language but Japanese, Shift-JIS in Japanese.
// 0, or -1 with nothing changed when the catalogue cannot be read. Between frames.
int SetLanguage(const char* code);
// The active language's code: "ja" until SetLanguage.
const char* GetLanguage();
// The active language's translation (UTF-8) of msgid (UTF-8) in context; nullptr when
// its catalogue has none, and always in Japanese. Valid until the next SetLanguage.
const char* GetTranslation(const char* context, const char* msgid);

// ---- Sound ----------------------------------------------------------------

// DX_SOUNDDATATYPE_MEMPRESS or DX_SOUNDDATATYPE_MEMNOPRESS for sounds loaded from now on.
int SetCreateSoundDataType(int type);
// Loads an Ogg Vorbis file; an invalid handle when it cannot be read.
SoundHandle LoadSoundMem(const char* path, int bufferNum = 3);
// Plays from the top (topPositionFlag TRUE) or from where it stopped.
int PlaySoundMem(SoundHandle handle, int playType, int topPositionFlag = TRUE);
int StopSoundMem(SoundHandle handle);
// 1 playing, 0 stopped, -1 invalid handle.
int CheckSoundMem(SoundHandle handle);
// A new handle that shares the decoded samples of handle.
SoundHandle DuplicateSoundMem(SoundHandle handle, int bufferNum = 3);
int DeleteSoundMem(SoundHandle handle);
// Volume 0..255 of one sound.
int ChangeVolumeSoundMem(int volume, SoundHandle handle);

// ---- Input, time and chance -------------------------------------------------

// 256 bytes, indexed by DirectInput scan code: 1 down, 0 up.
int GetHitKeyStateAll(char* keyStates);
// 1 when the key with this scan code is down now.
int CheckHitKey(int keyCode);
// The pointer on the logical screen.
int GetMousePoint(int* x, int* y);
int SetMousePoint(int x, int y);
// Bit set of buttons down now (MOUSE_INPUT_LEFT, MOUSE_INPUT_RIGHT).
int GetMouseInput();
// The controls page (common/input_bindings.h numbers): the key or mouse button, and
// the controller input, pressed last since the previous call; BIND_NONE for none.
int TakeKeyPress();
int TakePadPress();
// Game controllers connected now; the headless runner counts one once its script has
// used a controller (it never opens the machine's own).
int GetPadCount();
// A key's name on the player's own keyboard layout ("Z" for the key of W on an
// AZERTY keyboard), or a mouse button's; UTF-8, valid until the next call.
const char* GetKeyDisplayName(int input);
// Milliseconds of the layer's clock.
int GetNowCount();
// Sleeps (live clock) or advances the clock (virtual clock) by ms milliseconds.
void Sleep(int ms);
// A random integer from 0 to max inclusive.
int GetRand(int max);
// Restarts the random sequence.
int SRand(int seed);

// ---- Asset archive settings -------------------------------------------------

// TRUE: 'data\...' paths are looked up in the archive file when one is present.
int SetUseDXArchiveFlag(int flag);
// Extension of archive files ("QOVRAX": the archive of 'data' is 'data.QOVRAX').
int SetDXArchiveExtension(const char* extension);
// Key string of the archives.
int SetDXArchiveKeyString(const char* keyString);
