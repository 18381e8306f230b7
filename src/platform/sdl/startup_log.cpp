// The start-up facts of qrnd.log: version, machine, folders, drawing path and why,
// video and audio drivers.
#include "platform/sdl/startup_log.h"

#include <SDL.h>

#include <ctime>
#include <string>

#include "platform/common/asset_file.h"
#include "platform/common/game_log.h"
#include "platform/common/load_report.h"
#include "platform/common/os_paths.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/installed_copy.h"

#ifndef QRND_VERSION
// Builds that define no version still log a version field, reading "unknown".
#define QRND_VERSION "unknown"
#endif

namespace {

// The text of the draw-path setting when it forces a path; null under AUTO, which tells the caller
// to give the detected reason instead.
const char* DrawSettingText() {
    switch (DrawPathSetting()) {
        case DrawPath::SOFTWARE:
            return "QRND_DRAW=software";
        case DrawPath::GPU:
            return "QRND_DRAW=gpu";
        case DrawPath::AUTO:
            break;
    }
    return nullptr;
}

// Writes one line, checked in order: headless, software window, then accelerated renderer. A
// forced setting stands as the reason; otherwise each branch names the cause that leads to that
// path. The renderer's name stays "none" when there is no renderer or its info cannot be read.
void NoteDrawingPath() {
    const char* setting = DrawSettingText();
    SDL_RendererInfo info;
    const char* renderer = "none";
    if (gBackend.renderer && SDL_GetRendererInfo(gBackend.renderer, &info) == 0)
        renderer = info.name;
    const char* copies = gBackend.ownCopies ? "the game's own picture copies" : "SDL's copies";
    if (gBackend.headless) {
        GameLogNote("drawing: headless software screen with %s%s, because %s", copies,
                    gBackend.drawOnDemand ? ", only for frames that are read" : "",
                    setting ? setting : "there is no window");
    } else if (gBackend.softwareWindow) {
        GameLogNote(
            "drawing: software screen shown through the window's surface, with %s, "
            "because %s",
            copies,
            setting ? setting
                    : "the window's accelerated renderer is missing or draws on the "
                      "processor");
    } else {
        GameLogNote("drawing: the accelerated renderer (%s), because %s", renderer,
                    setting ? setting : "it draws on a GPU");
    }
}

}  // namespace

// The log is opened before any note, so every later line lands in it.
void StartupLogBegin() {
    GameLogOpen(gBackend.workDir.c_str());
    SDL_version linked;
    SDL_GetVersion(&linked);
    GameLogNote("QRND -Vellmoreth- %s (%s, SDL %d.%d.%d)", QRND_VERSION, SDL_GetPlatform(),
                linked.major, linked.minor, linked.patch);
    // Left empty if gmtime fails, so the line then reads just "started".
    char when[32] = "";
    const std::time_t now = std::time(nullptr);
    if (const std::tm* utc = std::gmtime(&now))
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", utc);
    GameLogNote("started %s%s", when, gBackend.headless ? ", headless" : "");
    // An empty work folder means the current one, which is logged instead so the line never shows
    // a blank path.
    std::string folder = gBackend.workDir;
    if (folder.empty())
        folder = OsCurrentFolder();
    GameLogNote("working folder (Save.dat, this log): %s", folder.c_str());
    InstalledCopyLogNotes();
    GameLogNote("game data looked for in: %s", AssetFilesBaseDir());
    LoadReportReset();
}

// Reads the renderer and backend flags, so it only means something once DxLib_Init has set up
// window, renderer and audio.
void StartupLogFacts() {
    NoteDrawingPath();
    const char* video = SDL_GetCurrentVideoDriver();
    const char* audio = SDL_GetCurrentAudioDriver();
    GameLogNote("video driver: %s; audio driver: %s", video ? video : "none",
                audio ? audio : (gBackend.headless ? "none (headless)" : "none"));
}

void StartupLogEnd() {
    GameLogClose();
}
