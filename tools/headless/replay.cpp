// Playing a recording of the game (qrnd --record) in the headless runner.

#include "replay.h"

#include <string>

#include "platform/common/os_paths.h"

bool ReplayCheckOptions(RunnerOptions& o, std::string& error) {
    if (!o.script.empty()) {
        error = "--replay takes its input from the recording; it cannot be used with --script";
        return false;
    }
    // Without --workdir, a new folder of its own under the system's temporary folder,
    // so the recording's Save.dat never lands on the player's own.
    if (o.workdir.empty() && !MakeTemporaryWorkdir("qrnd-replay", o.workdir)) {
        error = "cannot make a temporary working folder for the replay";
        return false;
    }
    return true;
}
