// qrnd-headless: the game itself, on the real backend without a window or a sound
// device, driven by a script of input events on a virtual clock, writing screenshots
// and state dumps at the frames asked for.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/game_state.h"
#include "app/player_options.h"
#include "app/state_dump.h"
#include "autoplay_run.h"
#include "options.h"
#include "platform/common/os_paths.h"
#include "platform/platform_control.h"
#include "replay.h"
#include "script.h"

namespace fs = std::filesystem;

namespace {

constexpr int DEFAULT_FRAMES = 600;

struct Run {
    RunnerOptions options;
    std::vector<ScriptEvent> events;
    size_t nextEvent = 0;  // first event not applied yet
    FILE* trace = nullptr;
    int lastFrame = -1;  // last frame whose end the hook saw
    bool failed = false;
    std::vector<ScriptEvent> autoplay;  // the automatic player's events of one frame
};

Run run;

void Inject(const ScriptEvent& ev) {
    AutoplayRecord(ev);
    switch (ev.type) {
        case ScriptEventType::KEY:
            PlatformInjectKey(ev.a, ev.b != 0);
            break;
        case ScriptEventType::POINTER:
            PlatformInjectPointer(ev.a, ev.b);
            break;
        case ScriptEventType::MOVE:
            PlatformInjectMotion(ev.a, ev.b);
            break;
        case ScriptEventType::BUTTON:
            PlatformInjectButton(ev.a, ev.b != 0);
            break;
        case ScriptEventType::CLOSE:
            PlatformInjectClose();
            break;
        case ScriptEventType::PAD_BUTTON:
            PlatformInjectPadButton(ev.a, ev.b != 0);
            break;
        case ScriptEventType::PAD_AXIS:
            PlatformInjectPadAxis(ev.a, ev.b);
            break;
    }
}

// The script's events of `frame`; on a frame the script names nothing, the automatic
// player's (when it plays).
void ApplyEvents(int frame) {
    bool scripted = false;
    while (run.nextEvent < run.events.size() && run.events[run.nextEvent].frame <= frame) {
        const ScriptEvent& ev = run.events[run.nextEvent++];
        if (ev.frame < frame) {
            continue;  // a frame the run skipped; its events are stale
        }
        scripted = true;
        Inject(ev);
    }
    if (!AutoplayActive()) {
        return;
    }
    // A frame the script names is the script's alone; the player sits it out.
    if (scripted) {
        return;
    }
    run.autoplay.clear();
    AutoplayEvents(frame, run.autoplay);
    for (const ScriptEvent& ev : run.autoplay) {
        Inject(ev);
    }
}

bool WriteFile(const std::string& path, const std::string& text) {
    FILE* f = OsOpenFile(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// End of frame `frame`: its outputs, then the input of the next frame or the end.
void OnFlip(int frame, void*) {
    run.lastFrame = frame;
    const RunnerOptions& o = run.options;
    for (const FrameOutput& shot : o.screenshots) {
        if (shot.frame == frame && !PlatformSaveScreenshot(shot.path.c_str())) {
            std::fprintf(stderr, "qrnd-headless: cannot write the screenshot %s\n",
                         shot.path.c_str());
            run.failed = true;
        }
    }
    bool dumpHere = run.trace != nullptr;
    for (const FrameOutput& d : o.dumps) {
        dumpHere = dumpHere || d.frame == frame;
    }
    if (dumpHere) {
        std::string state = DumpState(frame);
        for (const FrameOutput& d : o.dumps) {
            if (d.frame == frame && !WriteFile(d.path, state)) {
                std::fprintf(stderr, "qrnd-headless: cannot write the dump %s\n", d.path.c_str());
                run.failed = true;
            }
        }
        if (run.trace && std::fwrite(state.data(), 1, state.size(), run.trace) != state.size()) {
            std::fprintf(stderr, "qrnd-headless: cannot write the trace %s\n", o.trace.c_str());
            run.failed = true;
        }
    }
    if (!AutoplayCheck(frame, run.failed) || frame + 1 >= o.frames) {
        PlatformRequestEnd();
        return;
    }
    ApplyEvents(frame + 1);
}

std::string Absolute(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::error_code ec;
    fs::path abs = fs::absolute(OsPath(path), ec);
    return ec ? path : OsPathText(abs.lexically_normal());
}

// Frames of the run when --frames is not given.
int DefaultFrames(const Run& r) {
    int last = -1;
    for (const ScriptEvent& ev : r.events) {
        last = std::max(last, ev.frame);
    }
    for (const FrameOutput& out : r.options.screenshots) {
        last = std::max(last, out.frame);
    }
    for (const FrameOutput& out : r.options.dumps) {
        last = std::max(last, out.frame);
    }
    return last >= DEFAULT_FRAMES ? last + 1 : DEFAULT_FRAMES;
}

}  // namespace

int main(int argc, char** argv) {
    OsUtf8Arguments(&argc, &argv);
    RunnerOptions& o = run.options;
    std::string error;
    if (!ParseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "qrnd-headless: %s\n%s", error.c_str(), RUNNER_USAGE);
        return 2;
    }
    if (o.help) {
        std::fputs(RUNNER_USAGE, stdout);
        return 0;
    }
    if (!o.script.empty() && !LoadScript(o.script, run.events, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!o.replay.empty() && !ReplayCheckOptions(o, error)) {
        std::fprintf(stderr, "qrnd-headless: %s\n", error.c_str());
        return 2;
    }
    if (o.frames < 0) {
        if (!o.replay.empty()) {
            o.frames = REPLAY_FRAMES;
        } else {
            // The automatic player ends the run itself after its last mission.
            o.frames = o.autoplay ? 2147483647 : DefaultFrames(run);
        }
    }
    // Every path the user gave is taken relative to the folder the runner started in.
    o.failureScript = Absolute(o.failureScript);
    o.data = Absolute(o.data);
    o.trace = Absolute(o.trace);
    o.replay = Absolute(o.replay);
    for (FrameOutput& out : o.screenshots) {
        out.path = Absolute(out.path);
    }
    for (FrameOutput& out : o.dumps) {
        out.path = Absolute(out.path);
    }
    if (!o.trace.empty()) {
        run.trace = OsOpenFile(o.trace.c_str(), "wb");
        if (!run.trace) {
            std::fprintf(stderr, "qrnd-headless: cannot write the trace %s\n", o.trace.c_str());
            return 1;
        }
    }
    // An installed runner never works in the player's profile unless asked to
    // (--profile): without --workdir it takes a new temporary folder, so --unlock-all,
    // a script's or the automatic player's results never replace the player's save.
    // A portable runner (and the build tree's) works in the current folder.
    bool temporary = false;
    if (o.workdir.empty() && !o.profile && PlatformIsInstalledCopy()) {
        if (!MakeTemporaryWorkdir("qrnd-headless", o.workdir)) {
            std::fprintf(stderr, "qrnd-headless: cannot make a temporary working folder\n");
            return 1;
        }
        temporary = true;
    }
    if (!o.workdir.empty()) {
        o.workdir = Absolute(o.workdir);
        std::error_code ec;
        fs::create_directories(OsPath(o.workdir), ec);
        fs::current_path(OsPath(o.workdir), ec);
        if (ec) {
            std::fprintf(stderr, "qrnd-headless: cannot enter the working folder %s\n",
                         o.workdir.c_str());
            return 1;
        }
    }

    // An installed runner without --workdir keeps the player's files where the installed
    // game does, and finds the installed data unless --data says otherwise.
    PlatformOptions platform;
    platform.dataDir = o.data.empty() ? nullptr : o.data.c_str();
    platform.workDir = o.workdir.empty() ? nullptr : o.workdir.c_str();
    PlatformUseInstalledCopy(&platform);
    // The automatic player's side files go into the working folder, now entered.
    if (o.failureScript.empty()) {
        o.failureScript = Absolute("autoplay_failure.script");
    }

    if (!AutoplayBegin(o, error)) {
        std::fprintf(stderr, "qrnd-headless: %s\n%s", error.c_str(), RUNNER_USAGE);
        return 2;
    }
    if (o.autoplay) {
        run.autoplay.reserve(64);
    }

    platform.headless = true;
    platform.seed = o.seed;
    platform.drawOnDemand = !o.drawEveryFrame;
    PlatformConfigure(platform);
    PlatformSetFlipHook(OnFlip, nullptr);
    if (!o.replay.empty() && !PlatformReplayFrom(o.replay.c_str(), &error)) {
        std::fprintf(stderr, "qrnd-headless: %s\n", error.c_str());
        return 1;
    }
    if (o.frames == 0) {
        PlatformRequestEnd();
    } else {
        ApplyEvents(0);
    }

    // Runs speak Japanese unless asked otherwise, whatever the machine's language; a
    // replay reads the system's language as the recorded session did.
    playerOptions.language = o.language.empty() ? nullptr : o.language.c_str();
    playerOptions.followSystemLanguage = !o.replay.empty();
    int result = GameMain();
    AutoplayEnd();
    PlatformSetFlipHook(nullptr, nullptr);

    if (run.trace && std::fclose(run.trace) != 0) {
        std::fprintf(stderr, "qrnd-headless: cannot write the trace %s\n", o.trace.c_str());
        run.failed = true;
    }
    if (result < 0) {
        std::fprintf(stderr, "qrnd-headless: the game could not start its platform\n");
        return 1;
    }
    if (!o.replay.empty() && PlatformReplayFailed()) {
        run.failed = true;
    }
    // Outputs asked for frames after the game ended on its own.
    for (const auto* list : {&o.screenshots, &o.dumps}) {
        for (const FrameOutput& out : *list) {
            if (out.frame > run.lastFrame) {
                std::fprintf(stderr,
                             "qrnd-headless: the game ended after frame %d; %s (frame %d) was "
                             "not written\n",
                             run.lastFrame, out.path.c_str(), out.frame);
            }
        }
    }
    if (temporary) {
        if (run.failed) {
            std::fprintf(stderr, "qrnd-headless: the run's files are kept in %s\n",
                         o.workdir.c_str());
        } else {
            std::error_code ec;
            fs::current_path(fs::temp_directory_path(ec), ec);
            fs::remove_all(o.workdir, ec);
        }
    }
    return run.failed ? 1 : 0;
}
