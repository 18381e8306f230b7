// Playing a recording of the game (qrnd --record) in the headless runner.

#include "replay.h"

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/common/os_paths.h"

bool ReplayCheckOptions(RunnerOptions& o, std::string& error) {
    if (!o.script.empty()) {
        error = "--replay takes its input from the recording; it cannot be used with --script";
        return false;
    }
    if (o.workdir.empty()) {
        // A new folder of its own under the system's temporary folder, so the
        // recording's Save.dat never lands on the player's own.
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int i = 0; !ec && i < 100; ++i) {
            const fs::path dir =
                base / ("qrnd-replay-" + std::to_string(stamp) + "-" + std::to_string(i));
            if (fs::create_directory(dir, ec)) {
                o.workdir = OsPathText(dir);
                return true;
            }
        }
        error = "cannot make a temporary working folder for the replay";
        return false;
    }
    return true;
}
