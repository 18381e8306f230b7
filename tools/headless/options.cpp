// Command line of the headless runner.

#include "options.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/common/language.h"
#include "platform/common/os_paths.h"
#include "script.h"

// Text printed by main for --help and after a command-line error; it also gives the --script line
// syntax that WriteScriptLine emits.
const char* const RUNNER_USAGE =
    "usage: qrnd-headless [--frames N] [--script FILE] [--seed N] [--workdir DIR] [--data DIR]\n"
    "                     [--screenshot N:FILE.png]... [--dump N:FILE.json]... [--trace "
    "FILE.jsonl]\n"
    "                     [--draw-every-frame] [--replay FILE] [--lang ja|en]\n"
    "                     [--autoplay [--mission LIST] [--unlock-all]] [--profile]\n"
    "\n"
    "Runs the game without a window or a sound device, on a virtual clock, with input\n"
    "from the script. Frames are counted from 0 at each screen flip, across the display\n"
    "prompt and the main loop.\n"
    "  --frames N        end after frame N-1, or earlier when the game ends (default\n"
    "                    600, or more when the script, a screenshot or a dump names a\n"
    "                    later frame)\n"
    "  --script FILE     input events: '<frame> key <code|name> down|up',\n"
    "                    '<frame> pointer <x> <y>', '<frame> move <dx> <dy>',\n"
    "                    '<frame> button left|right down|up', '<frame> close',\n"
    "                    '<frame> pad button a|b|x|y|start|lb|rb down|up',\n"
    "                    '<frame> pad axis leftx|lefty|rightx|righty|lt|rt <value>'\n"
    "  --seed N          seed of the game's random numbers (default 0)\n"
    "  --workdir DIR     working folder, where Save.dat is read and written (default:\n"
    "                    the current folder; an installed copy's, a new temporary\n"
    "                    folder, so the player's own files are never touched)\n"
    "  --profile         an installed copy: work in the player's profile as the\n"
    "                    installed game does (its Save.dat read and written)\n"
    "  --data DIR        folder holding data.QOVRAX and/or data/ (default: the\n"
    "                    executable's folder; an installed copy's, its data folder)\n"
    "  --screenshot N:FILE.png   the 1280 x 720 frame shown at frame N\n"
    "  --dump N:FILE.json        the game state at the end of frame N, as JSON\n"
    "  --trace FILE.jsonl        the same state once per frame, one object a line\n"
    "  --draw-every-frame        put every frame's pixels on the screen as it is drawn;\n"
    "                            by default only the screenshots' frames are (the same\n"
    "                            pictures, slower)\n"
    "  --replay FILE             play a recording of 'qrnd --record FILE' again: its seed, its\n"
    "                            Save.dat (written into the working folder; a new temporary\n"
    "                            folder without --workdir) and its input and clock; the run\n"
    "                            ends where the recording ends (no --script, --seed ignored)\n"
    "  --lang ja|en      the game's language (default: the language= line of Settings.ini\n"
    "                    in the working folder, else Japanese; a replay, the system's as\n"
    "                    the recorded session read it)\n"
    "  --autoplay        the automatic player plays (a script still wins on its frames)\n"
    "  --mission LIST    missions it plays, comma-separated: story:CHAPTER:MISSION:LEVEL,\n"
    "                    free:MAP:CHARACTER:LEVEL (all from 0), tutorial, or all (the\n"
    "                    whole game); default tutorial. The run ends after the last one\n"
    "  --unlock-all      write a save with every chapter, mission and mode open first\n"
    "  --failure-script FILE  where a failed autoplay writes the input that reproduces it\n"
    "                    (default autoplay_failure.script in the working folder)\n"
    "  --mission-frames N     frames one mission may take before it counts as stuck\n";

namespace {

bool ParseFrameOutput(const std::string& opt, const std::string& value, FrameOutput& out,
                      std::string& error) {
    // Splits at the first colon, so the path may hold later colons: "120:C:\shots\a.png" gives
    // frame 120 and path C:\shots\a.png.
    size_t colon = value.find(':');
    long long frame = 0;
    // Rejected when there is no colon, nothing after it, or a frame part that ParseIntToken does
    // not accept within 0..2147483647.
    if (colon == std::string::npos || colon + 1 == value.size() ||
        !ParseIntToken(value.substr(0, colon), 0, 2147483647LL, frame)) {
        error = opt + " expects N:FILE with a frame number N, got '" + value + "'";
        return false;
    }
    out.frame = static_cast<int>(frame);
    out.path = value.substr(colon + 1);
    return true;
}

}  // namespace

// Arguments are read left to right: a repeated scalar option keeps its last value, while each
// --screenshot and --dump adds one entry. At the first bad argument it returns false with error
// set, and the options already read stay applied.
bool ParseOptions(int argc, char** argv, RunnerOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only "--" options take the --name=value form, split at the first '=', so "--mission=a=b"
        // gives the value "a=b".
        if (opt.rfind("--", 0) == 0) {
            size_t eq = opt.find('=');
            if (eq != std::string::npos) {
                value = opt.substr(eq + 1);
                opt = opt.substr(0, eq);
                inlineValue = true;
            }
        }
        // Help is matched after the split, so "--help=x" also sets help.
        if (opt == "--help" || opt == "-h") {
            o.help = true;
            continue;
        }
        // "--draw-every-frame=x" skips this and then fails as an unknown option.
        if (opt == "--draw-every-frame" && !inlineValue) {
            o.drawEveryFrame = true;
            continue;
        }
        // Picks the bool to set by name; an inline value given with these three is ignored.
        if (opt == "--autoplay" || opt == "--unlock-all" || opt == "--profile") {
            (opt == "--autoplay"  ? o.autoplay
             : opt == "--profile" ? o.profile
                                  : o.unlockAll) = true;
            continue;
        }
        static const char* const WITH_VALUE[] = {
            "--frames",         "--script", "--seed",  "--workdir", "--data",
            "--screenshot",     "--dump",   "--trace", "--mission", "--failure-script",
            "--mission-frames", "--replay", "--lang"};
        bool known = false;
        for (const char* name : WITH_VALUE) {
            known = known || opt == name;
        }
        if (!known) {
            error = "unknown option '" + opt + "'";
            return false;
        }
        // A separate value is simply the next argument, whatever it looks like: "--script --seed"
        // sets script to "--seed".
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = opt + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        long long n = 0;
        // Numeric options are parsed before the empty check below, so "--frames=" is left to
        // ParseIntToken to reject.
        if (opt == "--frames") {
            if (!ParseIntToken(value, 0, 2147483647LL, n)) {
                error = "--frames expects a number of frames (0 or more), got '" + value + "'";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (opt == "--seed") {
            // The seed accepts the full unsigned 32-bit range.
            if (!ParseIntToken(value, 0, 4294967295LL, n)) {
                error = "--seed expects a number 0..4294967295, got '" + value + "'";
                return false;
            }
            o.seed = static_cast<unsigned int>(n);
        } else if (opt == "--mission-frames") {
            // At least one frame per mission.
            if (!ParseIntToken(value, 1, 2147483647LL, n)) {
                error = "--mission-frames expects a number of frames, got '" + value + "'";
                return false;
            }
            o.missionFrames = static_cast<int>(n);
        } else if (value.empty()) {
            error = opt + " needs a non-empty value";
            return false;
        } else if (opt == "--script") {
            o.script = value;
        } else if (opt == "--workdir") {
            o.workdir = value;
        } else if (opt == "--data") {
            o.data = value;
        } else if (opt == "--trace") {
            o.trace = value;
        } else if (opt == "--replay") {
            o.replay = value;
        } else if (opt == "--lang") {
            // IsLanguageCode decides which codes pass.
            if (!IsLanguageCode(value.c_str())) {
                error = "--lang expects a language code (ja, en), got '" + value + "'";
                return false;
            }
            o.language = value;
        } else if (opt == "--mission") {
            o.missions = value;
        } else if (opt == "--failure-script") {
            o.failureScript = value;
        } else {
            // Only --screenshot and --dump reach here, since every other known name is handled
            // above.
            FrameOutput out;
            if (!ParseFrameOutput(opt, value, out, error)) {
                return false;
            }
            (opt == "--dump" ? o.dumps : o.screenshots).push_back(out);
        }
    }
    return true;
}

bool MakeTemporaryWorkdir(const char* prefix, std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // When temp_directory_path fails, ec is set, the loop never runs and false is returned.
    const fs::path base = fs::temp_directory_path(ec);
    // Names are prefix-stamp-i, with stamp taken from the steady clock, so qrnd-headless-123456-0,
    // then -1, and so on up to -99.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int i = 0; !ec && i < 100; ++i) {
        const fs::path dir =
            base / (std::string(prefix) + "-" + std::to_string(stamp) + "-" + std::to_string(i));
        // Made new (never one that exists), for this user alone.
        if (fs::create_directory(dir, ec)) {
            // owner_all replaces all permission bits, so group and others get none.
            fs::permissions(dir, fs::perms::owner_all, ec);
            folder = OsPathText(dir);
            // folder is set even when setting permissions failed, but then false is returned.
            return !ec;
        }
    }
    return false;
}
