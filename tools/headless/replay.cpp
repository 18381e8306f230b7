// Playing a recording of the game (qrnd --record) in the headless runner.

#include "replay.h"

#include <cstdlib>
#include <filesystem>

bool ReplayCheckOptions(RunnerOptions& o, std::string& error) {
    if (!o.script.empty()) {
        error = "--replay takes its input from the recording; it cannot be used with --script";
        return false;
    }
    if (o.workdir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qrnd-replay-XXXXXX");
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a temporary working folder for the replay";
            return false;
        }
        o.workdir = pattern;
    }
    return true;
}
