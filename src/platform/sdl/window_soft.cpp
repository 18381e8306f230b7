// Drawing in software: the screen is a plain ARGB8888 surface with SDL's software
// renderer over it, picture copies are the backend's own (soft_copy.h). Headless runs
// read it for screenshots; a window without a GPU shows it through the window's own
// surface, which costs one copy (or one scaled copy) of the screen a frame, instead of
// a software OpenGL drawing every sprite and scaling the whole screen again. Window
// systems without window surfaces (Wayland) get it through one streaming texture.
#include <SDL.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common/game_log.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"

namespace {

// OpenGL's GL_RENDERER, the name of what draws.
constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
#ifdef _WIN32
#define QRND_GL_CALL __stdcall
#else
#define QRND_GL_CALL
#endif

// Words in an OpenGL renderer's name that say it draws on the processor.
constexpr const char* SOFTWARE_GL_NAMES[] = {"llvmpipe", "softpipe", "swrast",
                                             "Software Rasterizer"};

// The name of the OpenGL renderer whose context is current, or null.
const char* GlRendererName() {
    using GetString = const unsigned char*(QRND_GL_CALL*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString)
        return nullptr;
    return reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
}

void DropWindowView() {
    if (gBackend.windowView)
        SDL_FreeSurface(gBackend.windowView);
    gBackend.windowView = nullptr;
}

// The window's surface seen as ARGB8888 (the same bytes as its XRGB8888), so the
// screen lands in it by a plain copy; the surface itself for any other layout.
SDL_Surface* WindowView(SDL_Surface* out) {
    Uint32 format = out->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888)
        return out;
    SDL_Surface* view = gBackend.windowView;
    if (view && view->pixels == out->pixels && view->w == out->w && view->h == out->h &&
        view->pitch == out->pitch)
        return view;
    // The window's surface was made anew (a new size, full screen).
    DropWindowView();
    gBackend.windowView = SDL_CreateRGBSurfaceWithFormatFrom(out->pixels, out->w, out->h, 32,
                                                             out->pitch, SDL_PIXELFORMAT_ARGB8888);
    return gBackend.windowView ? gBackend.windowView : out;
}

// Paints the window's bars around the letterboxed screen in the background colour.
void FillBars(SDL_Surface* out, const SDL_Rect& box) {
    Uint32 colour = SDL_MapRGB(out->format, Uint8(gBackend.backgroundR),
                               Uint8(gBackend.backgroundG), Uint8(gBackend.backgroundB));
    const SDL_Rect bars[4] = {
        {0, 0, out->w, box.y},
        {0, box.y + box.h, out->w, out->h - box.y - box.h},
        {0, box.y, box.x, box.h},
        {box.x + box.w, box.y, out->w - box.x - box.w, box.h},
    };
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_FillRect(out, &bar, colour);
}

// The presenting texture for the current screen's size: made again only when the
// screen mode changes, so the whole texture is updated from rows of its own pitch
// (a part of a larger texture would be packed into a temporary copy by some
// renderers, every frame).
SDL_Texture* PresentTexture() {
    SDL_Texture* texture = gBackend.presentTexture;
    int w = 0, h = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 &&
        w == gBackend.screenWidth && h == gBackend.screenHeight)
        return texture;
    if (texture)
        SDL_DestroyTexture(texture);
    // The screen's opaque ARGB8888 words are the same bytes as XRGB8888, which window
    // surfaces have too: a scaled copy by SDL's software renderer then needs no
    // conversion through temporary surfaces.
    texture =
        SDL_CreateTexture(gBackend.presenter, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                          gBackend.screenWidth, gBackend.screenHeight);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    gBackend.presentTexture = texture;
    return texture;
}

// Shows the software screen through the presenting renderer: the screen copied into
// the texture row by row, the bars cleared in the background colour, the texture
// drawn letterboxed (pixel for pixel at the screen's own size).
void PresentByTexture() {
    SDL_Texture* texture = PresentTexture();
    if (!texture)
        return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return;
    const SDL_Surface* screen = gBackend.offscreenSurface;
    size_t rowBytes = size_t(gBackend.screenWidth) * 4;
    for (int y = 0; y < gBackend.screenHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch),
                    static_cast<const uint8_t*>(screen->pixels) + size_t(y) * size_t(screen->pitch),
                    rowBytes);
    SDL_UnlockTexture(texture);
    PresentScreenTexture(gBackend.presenter, texture);
}

}  // namespace

DrawPath DrawPathSetting() {
    const char* setting = SDL_getenv("QRND_DRAW");
    if (setting && std::strcmp(setting, "software") == 0)
        return DrawPath::SOFTWARE;
    if (setting && std::strcmp(setting, "gpu") == 0)
        return DrawPath::GPU;
    return DrawPath::AUTO;
}

bool RendererDrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0)
        return false;
    if (std::strcmp(info.name, "software") == 0)
        return true;
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    // The renderer's context is the current one.
    const char* name = GlRendererName();
    if (!name)
        return false;
    for (const char* word : SOFTWARE_GL_NAMES)
        if (std::strstr(name, word))
            return true;
    return false;
}

int ProbeAcceleratedRenderer() {
#ifdef _WIN32
    return -1;
#else
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int answer = 3;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
            SDL_Renderer* renderer =
                window ? SDL_CreateRenderer(window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                       : nullptr;
            answer = !renderer ? 2 : RendererDrawsInSoftware(renderer) ? 1 : 0;
            SDL_RendererInfo info;
            if (answer == 1 && SDL_GetRendererInfo(renderer, &info) == 0) {
                const char* gl = std::strncmp(info.name, "opengl", 6) == 0 ? GlRendererName() : "";
                // Shares the parent's log: the line lands in qrnd.log too.
                GameLogProblem(
                    "the window's renderer (%s%s%s) draws on the processor: "
                    "drawing in software",
                    info.name, gl ? " " : "", gl ? gl : "");
            } else if (answer == 2) {
                GameLogProblem("no accelerated renderer: drawing in software");
            }
        }
        _exit(answer);
    }
    if (child < 0)
        return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (!WIFEXITED(status))
        return -1;
    int answer = WEXITSTATUS(status);
    return answer == 0 ? 0 : (answer == 1 || answer == 2) ? 1 : -1;
#endif
}

bool SoftwareScreenStart(bool inWindow) {
    // Room for the game screen (or a larger one asked for before start-up); smaller
    // screens, like the start-up prompt, use its top-left part. The backend draws
    // into it directly (soft_copy.h, raster.cpp).
    int w = std::max(gBackend.screenWidth, SCREEN_WIDTH);
    int h = std::max(gBackend.screenHeight, SCREEN_HEIGHT);
    gBackend.offscreenSurface =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!gBackend.offscreenSurface)
        return false;
    // Copied into the window as it is.
    SDL_SetSurfaceBlendMode(gBackend.offscreenSurface, SDL_BLENDMODE_NONE);
    gBackend.renderer = SDL_CreateSoftwareRenderer(gBackend.offscreenSurface);
    if (!gBackend.renderer)
        return false;
    gBackend.softwareWindow = inWindow;
    gBackend.ownCopies = inWindow || DrawPathSetting() == DrawPath::SOFTWARE;
    if (!inWindow || SDL_GetWindowSurface(gBackend.window))
        return true;
    // SDL's Wayland driver, for one, gives windows no surface.
    std::string noSurface = SDL_GetError();
    if (SoftwareScreenPresentByTexture()) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(gBackend.presenter, &info) == 0)
            GameLogProblem(
                "the window has no surface of its own: showing the software "
                "screen through a texture of the %s renderer",
                info.name);
        return true;
    }
    GameLogProblem(
        "the window can show no picture: it has no surface (%s) and can make no "
        "renderer (%s)",
        noSurface.c_str(), SDL_GetError());
    return false;
}

bool SoftwareScreenPresentByTexture() {
    SoftwareScreenEnd();
    gBackend.presenter = SDL_CreateRenderer(gBackend.window, -1, 0);
    if (!gBackend.presenter || !PresentTexture()) {
        SoftwareScreenEnd();
        return false;
    }
    return true;
}

void SoftwareScreenPresent() {
    SDL_RenderFlush(gBackend.renderer);
    if (gBackend.presenter) {
        PresentByTexture();
        return;
    }
    // Fetched every frame: after a change of size it is made anew.
    SDL_Surface* out = SDL_GetWindowSurface(gBackend.window);
    if (!out)
        return;
    SDL_Surface* view = WindowView(out);
    SDL_Rect box = BackendLetterbox(out->w, out->h);
    FillBars(out, box);
    SDL_Rect screen{0, 0, gBackend.screenWidth, gBackend.screenHeight};
    if (box.w == screen.w && box.h == screen.h)
        SDL_BlitSurface(gBackend.offscreenSurface, &screen, view, &box);
    else if (view->format->format == SDL_PIXELFORMAT_ARGB8888)
        SDL_SoftStretchLinear(gBackend.offscreenSurface, &screen, view, &box);
    else
        SDL_BlitScaled(gBackend.offscreenSurface, &screen, view, &box);
    SDL_UpdateWindowSurface(gBackend.window);
}

void SoftwareScreenEnd() {
    DropWindowView();
    if (gBackend.presentTexture)
        SDL_DestroyTexture(gBackend.presentTexture);
    gBackend.presentTexture = nullptr;
    if (gBackend.presenter)
        SDL_DestroyRenderer(gBackend.presenter);
    gBackend.presenter = nullptr;
}
