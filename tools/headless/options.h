#pragma once
// Command line of the headless runner.

#include <string>
#include <vector>

struct FrameOutput {
    int frame = 0;
    std::string path;
};

struct RunnerOptions {
    int frames = -1;  // -1: not given (the runner picks 600 or the last named frame + 1)
    std::string script;
    unsigned int seed = 0;
    std::string workdir;
    // An installed runner works where the installed game keeps its player's files (the
    // player's profile) only when asked; otherwise, without --workdir, in a new
    // temporary folder.
    bool profile = false;
    std::string data;
    std::vector<FrameOutput> screenshots;
    std::vector<FrameOutput> dumps;
    std::string trace;
    std::string replay;    // a recording of qrnd --record to play instead of a script
    std::string language;  // --lang: the game's language; empty: none asked for
    bool help = false;
    bool drawEveryFrame = false;  // rasterise every frame, not only the screenshots'
    // The automatic player (autoplay.h): plays instead of a script, which still wins on
    // the frames it names.
    bool autoplay = false;
    std::string missions = "tutorial";  // --mission list
    bool unlockAll = false;             // start from a save with everything open
    // --failure-script; empty: autoplay_failure.script in the working folder.
    std::string failureScript;
    int missionFrames = 150000;  // a mission taking longer than this is stuck
};

// Parses argv; on a bad argument returns false with `error` set.
bool ParseOptions(int argc, char** argv, RunnerOptions& options, std::string& error);

// Makes a new folder of the run's own under the system's temporary folder, named
// after prefix; false when none can be made.
bool MakeTemporaryWorkdir(const char* prefix, std::string& folder);

extern const char* const RUNNER_USAGE;
