// The game's executable: the whole program runs in GameMain. The command line is
// optional and changes nothing the game itself does:
//   --record FILE        write a replay of the session (qrnd-headless --replay FILE)
//   --no-focus-pause     a running battle goes on when the window loses the focus
//   --dump-at-exit FILE  the game state of the last frame as JSON, like qrnd-headless
//   --lang ja|en         the language of this run (the saved choice and the system's
//                        language otherwise)
//   --reset-controls     the default controls, written into Settings.ini at start-up
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "app/game_state.h"
#include "app/player_options.h"
#include "app/state_dump.h"
#include "platform/common/language.h"
#include "platform/common/os_paths.h"
#include "platform/platform_control.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

const char* const USAGE =
    "usage: qrnd [--record FILE] [--no-focus-pause] [--dump-at-exit FILE] [--lang ja|en]\n"
    "            [--reset-controls]\n"
    "  --record FILE        record the session; qrnd-headless --replay FILE plays it again\n"
    "  --no-focus-pause     do not pause a running battle when the window loses the focus\n"
    "  --dump-at-exit FILE  write the game state of the last frame as JSON\n"
    "  --lang ja|en         play in Japanese or English (default: the language chosen on\n"
    "                       the config screen, else the system's)\n"
    "  --reset-controls     bring back the default controls (also written into\n"
    "                       Settings.ini), for when the mouse no longer clicks the menus\n";

int lastFrame = -1;

void CountFrame(int frame, void*) {
    lastFrame = frame;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// In the browser the page may ask for the game state of the last shown frame, as JSON
// (its tests read it: Module.UTF8ToString(Module._qrnd_state())).
extern "C" EMSCRIPTEN_KEEPALIVE const char* qrnd_state() {
    static std::string state;
    state = lastFrame >= 0 ? DumpState(lastFrame) : std::string("{}");
    return state.c_str();
}
#endif

int main(int argc, char** argv) {
    OsUtf8Arguments(&argc, &argv);
    const char* record = nullptr;
    const char* dump = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--record") == 0 && hasValue) {
            record = argv[++i];
        } else if (std::strcmp(argv[i], "--dump-at-exit") == 0 && hasValue) {
            dump = argv[++i];
        } else if (std::strcmp(argv[i], "--lang") == 0 && hasValue && IsLanguageCode(argv[i + 1])) {
            playerOptions.language = argv[++i];
        } else if (std::strcmp(argv[i], "--no-focus-pause") == 0) {
            playerOptions.pauseOnFocusLoss = false;
        } else if (std::strcmp(argv[i], "--reset-controls") == 0) {
            playerOptions.resetControls = true;
        } else {
            const bool help = std::strcmp(argv[i], "--help") == 0;
            std::fputs(USAGE, help ? stdout : stderr);
            return help ? 0 : 2;
        }
    }
    // The files named here are where the player meant them, before an installed copy
    // moves into the profile folder that keeps its player's files.
    const std::string recordPath = record ? PlatformAbsolutePath(record) : std::string();
    const std::string dumpPath = dump ? PlatformAbsolutePath(dump) : std::string();
    // A seed of our own, so a recording knows it.
    PlatformOptions options;
    options.seed = std::random_device{}();
    const bool installed = PlatformUseInstalledCopy(&options);
    if (record || installed)
        PlatformConfigure(options);
    if (record && !PlatformRecordTo(recordPath.c_str())) {
        std::fprintf(stderr, "qrnd: cannot write the recording %s\n", record);
        return 1;
    }
    PlatformSetFlipHook(CountFrame, nullptr);
    const int result = GameMain();
#ifdef __EMSCRIPTEN__
    // The page shows that the game ended (it stays open with its last picture).
    EM_ASM({
        if (Module['qrndEnded'])
            Module['qrndEnded']();
    });
#endif
    if (dump && lastFrame >= 0) {
        const std::string state = DumpState(lastFrame);
        FILE* f = OsOpenFile(dumpPath.c_str(), "wb");
        if (!f || std::fwrite(state.data(), 1, state.size(), f) != state.size() ||
            std::fclose(f) != 0) {
            std::fprintf(stderr, "qrnd: cannot write the dump %s\n", dump);
            return 1;
        }
    }
    return result < 0 ? 1 : 0;
}
