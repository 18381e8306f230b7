// The window, the screen modes, the frame and the life of the layer.
#include <SDL.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/common/asset_file.h"
#include "platform/common/game_log.h"
#include "platform/common/os_files.h"
#include "platform/common/png_image.h"
#include "platform/common/sjis.h"
#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/loader.h"
#include "platform/sdl/raster.h"
#include "platform/sdl/startup_log.h"

Backend gBackend;

namespace {

// The advisory lock that keeps a second copy of the game from starting, in the
// working folder next to Save.dat.
constexpr const char* LOCK_FILE_NAME = ".qrnd.lock";

std::string JoinPath(const std::string& dir, const char* name) {
    if (dir.empty())
        return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Takes the single-copy lock; false when another copy holds it.
bool TakeSingleCopyLock() {
    std::string path = JoinPath(gBackend.workDir, LOCK_FILE_NAME);
    int token = OsLockFile(path.c_str());
    if (token == -1)
        return false;
    gBackend.lockFd = token;  // -2: a folder we cannot write to, nothing to guard with
    return true;
}

void ReleaseSingleCopyLock() {
    OsUnlockFile(gBackend.lockFd);
    gBackend.lockFd = -1;
}

// The game's icon, drawn here: a red sight ring with a cross on a dark disc.
void SetGameIcon() {
    constexpr int SIZE = 32;
    static uint32_t pixels[SIZE * SIZE];
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            double dx = x + 0.5 - SIZE / 2.0, dy = y + 0.5 - SIZE / 2.0;
            double r = SDL_sqrt(dx * dx + dy * dy);
            uint32_t c = 0;
            if (r <= 15.5)
                c = 0xFF1A1F2E;
            if (r >= 9.5 && r <= 12.0)
                c = 0xFFE03030;
            if ((SDL_fabs(dx) < 1.0 && r <= 14.0) || (SDL_fabs(dy) < 1.0 && r <= 14.0))
                c = 0xFFF0F0F0;
            if (r <= 2.0)
                c = 0xFFE03030;
            pixels[y * SIZE + x] = c;
        }
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, SIZE, SIZE, 32, SIZE * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(gBackend.window, icon);
    SDL_FreeSurface(icon);
}

// Window size for the current screen: the screen itself, shrunk to fit the desktop.
void WindowSizeFor(int* w, int* h) {
    *w = gBackend.screenWidth;
    *h = gBackend.screenHeight;
    SDL_Rect usable;
    int display = gBackend.window ? SDL_GetWindowDisplayIndex(gBackend.window) : 0;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0 && usable.w > 0 &&
        usable.h > 0 && (*w > usable.w || *h > usable.h)) {
        double s = std::min(double(usable.w) / *w, double(usable.h) / *h);
        *w = std::max(1, int(*w * s));
        *h = std::max(1, int(*h * s));
    }
}

// The logical screen: a target texture in a window with a GPU; drawn in software
// (headless, a window without a GPU), the software renderer's own surface, of which
// the current screen uses the top-left part.
bool CreateScreenTexture() {
    if (gBackend.offscreenSurface) {
        SDL_Surface* surface = gBackend.offscreenSurface;
        if (gBackend.screenWidth > surface->w || gBackend.screenHeight > surface->h)
            return false;
        SDL_Rect viewport{0, 0, gBackend.screenWidth, gBackend.screenHeight};
        RasterFlush();  // what was queued lands on the screen it was drawn for
        SDL_RenderSetViewport(gBackend.renderer, &viewport);
    } else {
        if (gBackend.screen)
            SDL_DestroyTexture(gBackend.screen);
        gBackend.screen =
            SDL_CreateTexture(gBackend.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              gBackend.screenWidth, gBackend.screenHeight);
        if (!gBackend.screen)
            return false;
        SDL_SetTextureBlendMode(gBackend.screen, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(gBackend.renderer, gBackend.screen);
    }
    RasterClear(Uint8(gBackend.backgroundR), Uint8(gBackend.backgroundG),
                Uint8(gBackend.backgroundB));
    gBackend.shownFrame.clear();
    gBackend.shownWidth = gBackend.shownHeight = 0;
    return true;
}

// Brings the window in line with the mode settings (after DxLib_Init).
void ApplyWindowMode() {
    SDL_Window* window = gBackend.window;
    if (!window)
        return;
#ifdef __EMSCRIPTEN__
    return WebApplyWindowMode();
#endif
    if (gBackend.windowed) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowResizable(window, gBackend.windowStyle == 0 ? SDL_TRUE : SDL_FALSE);
        int w, h;
        WindowSizeFor(&w, &h);
        SDL_SetWindowSize(window, w, h);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_SetWindowKeyboardGrab(
        window, (gBackend.sysCommandOff && !gBackend.windowed) ? SDL_TRUE : SDL_FALSE);
    InputApplyPointerMode();
}

// Opens the game's window for the current mode.
bool OpenWindow() {
    int w, h;
    WindowSizeFor(&w, &h);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!gBackend.windowed)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    else if (gBackend.windowStyle == 0)
        flags |= SDL_WINDOW_RESIZABLE;
    gBackend.window = SDL_CreateWindow(gBackend.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!gBackend.window) {
        GameLogProblem("cannot open the window: %s", SDL_GetError());
        return false;
    }
    SetGameIcon();
    return true;
}

bool CreateLiveWindow() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A window surface is the window system's own memory (shared with the X server),
    // not a texture of yet another renderer, also under SDL's software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // In the page the game hands the browser its turns itself (Sleep, ScreenFlip).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    DrawPath path = DrawPathSetting();
    if (path == DrawPath::AUTO) {
        int probe = ProbeAcceleratedRenderer();
        if (probe >= 0)
            path = probe == 1 ? DrawPath::SOFTWARE : DrawPath::GPU;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        GameLogProblem("cannot start the video system: %s", SDL_GetError());
        return false;
    }
    if (!OpenWindow())
        return false;
    // A GPU draws through the window's accelerated renderer. Without one (no such
    // renderer, SDL's software one, or OpenGL on a software rasteriser) the backend
    // draws in software and shows the screen through the window's surface (or, where
    // windows have none, a texture).
    if (path != DrawPath::SOFTWARE) {
        gBackend.renderer = SDL_CreateRenderer(
            gBackend.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (gBackend.renderer && path == DrawPath::AUTO &&
            RendererDrawsInSoftware(gBackend.renderer)) {
            // The window is opened again without OpenGL, which lets the software
            // rasteriser's libraries and memory go.
            SDL_DestroyRenderer(gBackend.renderer);
            gBackend.renderer = nullptr;
            SDL_DestroyWindow(gBackend.window);
            gBackend.window = nullptr;
            if (!OpenWindow())
                return false;
        }
    }
    if (!gBackend.renderer && !SoftwareScreenStart(true)) {
        GameLogProblem("cannot draw in the window: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowKeyboardGrab(
        gBackend.window, (gBackend.sysCommandOff && !gBackend.windowed) ? SDL_TRUE : SDL_FALSE);
    return true;
}

bool CreateOffscreen() {
    return SDL_Init(0) == 0 && SoftwareScreenStart(false);
}

void DestroyAll() {
    if (gBackend.screen)
        SDL_DestroyTexture(gBackend.screen);
    gBackend.screen = nullptr;
    if (gBackend.renderer)
        SDL_DestroyRenderer(gBackend.renderer);
    gBackend.renderer = nullptr;
    if (gBackend.offscreenSurface)
        SDL_FreeSurface(gBackend.offscreenSurface);
    gBackend.offscreenSurface = nullptr;
    SoftwareScreenEnd();
    gBackend.softwareWindow = gBackend.ownCopies = false;
    if (gBackend.window)
        SDL_DestroyWindow(gBackend.window);
    gBackend.window = nullptr;
    gBackend.shownFrame = std::vector<uint32_t>();
    if (TTF_WasInit())
        TTF_Quit();
    SDL_Quit();
}

void HandleCloseButton() {
    if (gBackend.closeEndsProgram)
        gBackend.ended = true;
    else
        gBackend.closeRequested = true;
}

// Headless: keeps the frame just shown for screenshots.
void KeepShownFrame() {
    int w = gBackend.screenWidth, h = gBackend.screenHeight;
    gBackend.shownFrame.resize(size_t(w) * size_t(h));
    if (SDL_RenderReadPixels(gBackend.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                             gBackend.shownFrame.data(), w * 4) != 0) {
        gBackend.shownFrame.clear();
        return;
    }
    gBackend.shownWidth = w;
    gBackend.shownHeight = h;
}

// Once the pictures queued for loading have all landed, large blocks come from the
// heap again and freed room is kept for reuse: the temporary surfaces SDL's software
// renderer makes every frame then reuse it instead of mapping and clearing fresh
// pages each time (which made a drawn frame about twice as slow).
void SettleHeap() {
#ifdef __GLIBC__
    if (gBackend.heapSettled)
        return;
    if (LoaderPendingCount() > 0) {
        gBackend.loadingSeen = true;
        return;
    }
    if (!gBackend.loadingSeen)
        return;
    gBackend.heapSettled = true;
    malloc_trim(0);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace

void PresentScreenTexture(SDL_Renderer* r, SDL_Texture* screen) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Uint8(gBackend.backgroundR), Uint8(gBackend.backgroundG),
                           Uint8(gBackend.backgroundB), 255);
    SDL_RenderClear(r);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    SDL_Rect dest = BackendLetterbox(ow, oh);
    bool exact = dest.w == gBackend.screenWidth && dest.h == gBackend.screenHeight;
    SDL_SetTextureScaleMode(screen, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(r, screen, nullptr, &dest);
    SDL_RenderPresent(r);
}

namespace {

void PresentLive() {
    SDL_Renderer* r = gBackend.renderer;
    SDL_SetRenderTarget(r, nullptr);
    PresentScreenTexture(r, gBackend.screen);
    SDL_SetRenderTarget(r, gBackend.screen);
}

}  // namespace

SDL_Rect BackendLetterbox(int outputWidth, int outputHeight) {
    int sw = gBackend.screenWidth, sh = gBackend.screenHeight;
    if (outputWidth <= 0 || outputHeight <= 0)
        return SDL_Rect{0, 0, sw, sh};
    double s = std::min(double(outputWidth) / sw, double(outputHeight) / sh);
    int w = std::max(1, int(sw * s + 0.5)), h = std::max(1, int(sh * s + 0.5));
    return SDL_Rect{(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

bool BackendReadScreen(std::vector<uint8_t>* rgba, int* width, int* height) {
    if (!gBackend.initialised || (!gBackend.screen && !gBackend.offscreenSurface))
        return false;
    int w = gBackend.screenWidth, h = gBackend.screenHeight;
    rgba->resize(size_t(w) * size_t(h) * 4);
    RasterFlush();
    SDL_SetRenderTarget(gBackend.renderer, gBackend.screen);
    if (SDL_RenderReadPixels(gBackend.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba->data(),
                             w * 4) != 0)
        return false;
    *width = w;
    *height = h;
    return true;
}

// ---- Settings ----------------------------------------------------------------

int SetMainWindowText(const char* text) {
    char utf8[1024];
    SjisToUtf8(text ? text : "", utf8, sizeof utf8);
    gBackend.title = utf8;
    if (gBackend.window)
        SDL_SetWindowTitle(gBackend.window, utf8);
    return 0;
}

int SetWindowIconID(int id) {
    gBackend.iconId = id;
    return 0;
}

int SetGraphMode(int width, int height, int colorBits, int) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return -1;
    bool changed = width != gBackend.screenWidth || height != gBackend.screenHeight;
    int oldWidth = gBackend.screenWidth, oldHeight = gBackend.screenHeight;
    gBackend.screenWidth = width;
    gBackend.screenHeight = height;
    gBackend.colorBits = colorBits;
    if (!gBackend.initialised)
        return 0;
    if (changed && !CreateScreenTexture()) {
        // Headless: larger than the screen made at start-up. The old mode stays.
        gBackend.screenWidth = oldWidth;
        gBackend.screenHeight = oldHeight;
        if (gBackend.headless)
            CreateScreenTexture();
        return -1;
    }
    ApplyWindowMode();
    return 0;
}

int ChangeWindowMode(int windowed) {
    gBackend.windowed = windowed != FALSE;
    if (gBackend.initialised)
        ApplyWindowMode();
    return 0;
}

int SetBackgroundColor(int r, int g, int b) {
    gBackend.backgroundR = std::clamp(r, 0, 255);
    gBackend.backgroundG = std::clamp(g, 0, 255);
    gBackend.backgroundB = std::clamp(b, 0, 255);
    return 0;
}

int SetWaitVSyncFlag(int flag) {
    gBackend.waitVSync = flag != FALSE;
    return 0;
}

int SetOutApplicationLogValidFlag(int flag) {
    gBackend.logFile = flag != FALSE;
    return 0;
}

int SetValidMousePointerWindowOutClientAreaMoveFlag(int flag) {
    gBackend.pointerMayLeave = flag != FALSE;
    if (gBackend.initialised)
        InputApplyPointerMode();
    return 0;
}

int SetDoubleStartValidFlag(int flag) {
    gBackend.doubleStartAllowed = flag != FALSE;
    return 0;
}

int SetWindowStyleMode(int mode) {
    gBackend.windowStyle = mode;
    if (gBackend.window && gBackend.windowed)
        SDL_SetWindowResizable(gBackend.window, mode == 0 ? SDL_TRUE : SDL_FALSE);
    return 0;
}

int SetWindowUserCloseEnableFlag(int flag) {
    gBackend.closeEndsProgram = flag != FALSE;
    return 0;
}

int GetWindowUserCloseFlag(int reset) {
    int result = gBackend.closeRequested ? 1 : 0;
    if (reset)
        gBackend.closeRequested = false;
    return result;
}

int SetSysCommandOffFlag(int flag, const char*) {
    gBackend.sysCommandOff = flag != FALSE;
    if (gBackend.window)
        SDL_SetWindowKeyboardGrab(
            gBackend.window, (gBackend.sysCommandOff && !gBackend.windowed) ? SDL_TRUE : SDL_FALSE);
    return 0;
}

int SetMouseDispFlag(int flag) {
    gBackend.pointerShown = flag != FALSE;
    if (gBackend.initialised)
        InputApplyPointerMode();
    return 0;
}

// ---- Life of the layer ---------------------------------------------------------

int DxLib_Init() {
    if (gBackend.initialised)
        return 0;
        // Pictures are decoded into large buffers on the loader's threads and freed once
        // their textures exist: while they load, a fixed threshold has every such buffer
        // mapped on its own and handed back to the system when freed, instead of the
        // allocator keeping the freed room of hundreds of pictures (SettleHeap).
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (!gBackend.dataDir.empty()) {
        AssetFilesSetBaseDir(gBackend.dataDir.c_str());
    } else if (char* base = SDL_GetBasePath()) {
        AssetFilesSetBaseDir(base);
        SDL_free(base);
    }
    if (!gBackend.doubleStartAllowed && !TakeSingleCopyLock()) {
        GameLogProblem("another copy of the game is already running from this folder");
        return -1;
    }
    StartupLogBegin();
    // Without a configured seed every run plays differently.
    if (!gBackend.configured)
        SRand(int(SDL_GetPerformanceCounter() & 0x7FFFFFFF));

    bool ok = gBackend.headless ? CreateOffscreen() : CreateLiveWindow();
    if (ok)
        ok = CreateScreenTexture();
    if (!ok && gBackend.window && gBackend.renderer && !gBackend.offscreenSurface) {
        // A renderer that cannot draw into a texture: drawn in software instead.
        SDL_DestroyRenderer(gBackend.renderer);
        gBackend.screen = nullptr;
        gBackend.renderer = nullptr;
        ok = SoftwareScreenStart(true) && CreateScreenTexture();
    }
    if (!ok) {
        DestroyAll();
        ReleaseSingleCopyLock();
        return -1;
    }
    if (TTF_Init() != 0)
        GameLogProblem("cannot start the font renderer");
    gBackend.initialised = true;
    gBackend.blendMode = DX_BLENDMODE_NOBLEND;
    gBackend.blendParam = 255;
    gBackend.drawMode = DX_DRAWMODE_NEAREST;
    TextInit();
    // Input injected before start-up (a script's first frame) is kept.
    InputApplyPointerMode();
    if (!AudioInit(gBackend.headless))
        GameLogProblem("no sound device, playing silently");
    LoaderStart(gBackend.headless);
    RasterSetDeferred(gBackend.headless && gBackend.drawOnDemand);
    if (!gBackend.headless)
        GamepadInit();
#ifdef __EMSCRIPTEN__
    if (!gBackend.headless)
        WebInit();
#endif
    StartupLogFacts();
    return 0;
}

int DxLib_End() {
    if (!gBackend.initialised)
        return -1;
    RasterDiscard();
    RasterSetDeferred(false);
    JournalClose();
    GamepadShutdown();
    LoaderStop();
    AudioShutdown();
    TextShutdown();
    ImagesShutdown();
    DestroyAll();
    ReleaseSingleCopyLock();
    InputReset();
    StartupLogEnd();
    gBackend.initialised = false;
    return 0;
}

int ProcessMessage() {
    if (!gBackend.initialised)
        return -1;
    if (!gBackend.headless) {
        InputBeginPump();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                HandleCloseButton();
            else
                InputHandleEvent(event);
        }
#ifdef __EMSCRIPTEN__
        WebPump();
#endif
    }
    LoaderPoll(false);
    GamepadApply();
    JournalPump();
    return gBackend.ended ? -1 : 0;
}

int SetDrawScreen(int screen) {
    if (!gBackend.initialised)
        return -1;
    return screen == DX_SCREEN_BACK ? 0 : -1;
}

int ClearDrawScreen() {
    if (!gBackend.initialised)
        return -1;
    RasterClear(Uint8(gBackend.backgroundR), Uint8(gBackend.backgroundG),
                Uint8(gBackend.backgroundB));
    return 0;
}

int ScreenFlip() {
    if (!gBackend.initialised)
        return -1;
    LoaderPoll(true);
    SettleHeap();
    // Drawing on demand, the frame stays queued until a screenshot asks for it.
    if (gBackend.softwareWindow)
        SoftwareScreenPresent();
    else if (!gBackend.headless)
        PresentLive();
    else if (!RasterDeferred())
        KeepShownFrame();
    int frame = gBackend.frameIndex++;
    if (gBackend.flipHook) {
        JournalSuspend(true);
        gBackend.flipHook(frame, gBackend.flipUser);
        JournalSuspend(false);
    }
#ifdef __EMSCRIPTEN__
    if (!gBackend.headless)
        WebFrameShown();
#endif
    return 0;
}

// ---- Control by the entry points ----------------------------------------------

void PlatformConfigure(const PlatformOptions& options) {
    if (gBackend.initialised)
        return;
    PlatformFlipHook hook = gBackend.flipHook;
    void* user = gBackend.flipUser;
    gBackend = Backend{};
    gBackend.flipHook = hook;
    gBackend.flipUser = user;
    gBackend.headless = options.headless;
    gBackend.dataDir = options.dataDir ? options.dataDir : "";
    gBackend.workDir = options.workDir ? options.workDir : "";
    gBackend.seed = options.seed;
    gBackend.drawOnDemand = options.drawOnDemand;
    gBackend.configured = true;
    SRand(int(options.seed));
}

void PlatformSetFlipHook(PlatformFlipHook hook, void* user) {
    gBackend.flipHook = hook;
    gBackend.flipUser = user;
}

void PlatformInjectClose() {
    HandleCloseButton();
}

void PlatformRequestEnd() {
    gBackend.ended = true;
}

bool PlatformSaveScreenshot(const char* pngPath) {
    if (!pngPath)
        return false;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // Drawing on demand, the screen itself is the frame shown (the screenshot is asked
    // from the flip hook, before the next frame draws).
    if (gBackend.headless && !RasterDeferred() && !gBackend.shownFrame.empty()) {
        w = gBackend.shownWidth;
        h = gBackend.shownHeight;
        rgba.resize(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
            uint32_t p = gBackend.shownFrame[i];
            rgba[i * 4 + 0] = uint8_t(p >> 16);
            rgba[i * 4 + 1] = uint8_t(p >> 8);
            rgba[i * 4 + 2] = uint8_t(p);
            rgba[i * 4 + 3] = 255;
        }
    } else {
        if (!BackendReadScreen(&rgba, &w, &h))
            return false;
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
    }
    return WritePngFile(pngPath, rgba.data(), w, h);
}
