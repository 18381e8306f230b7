// LoadSoundMem: at once, or queued on the backend's background loader like the
// images, so GetASyncLoadNum counts sound files too. The file is read and decoded on
// a worker; the handle, reserved when the load is queued, takes the sound on the main
// thread when the loader completes the job.
#include <memory>
#include <string>

#include "platform/common/load_report.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/loader.h"

namespace {

// Holds a decoded sound between the worker and the main thread; a job the loader
// drops at shut-down releases it here.
struct PendingSound {
    AudioLoadPayload* payload = nullptr;
    LoadFailure failure = LoadFailure::NONE;  // why there is no payload
    PendingSound() = default;
    PendingSound(const PendingSound&) = delete;
    PendingSound& operator=(const PendingSound&) = delete;
    ~PendingSound() { AudioReleasePayload(payload); }
};

}  // namespace

SoundHandle LoadSoundMem(const char* path, int /*bufferNum*/) {
    if (!path)
        return -1;
    LoadReportRequested(path);
    const int dataType = AudioCreateDataType();
    if (!gBackend.asyncLoad || !gBackend.initialised) {
        LoadFailure why = LoadFailure::NONE;
        AudioLoadPayload* payload = AudioDecodeFile(path, dataType, &why);
        if (!payload)
            LoadReportFailed(path, why);
        return AudioInstallLoaded(payload);
    }
    SoundHandle handle = AudioReserveSound();
    if (handle == -1)
        return -1;
    auto pending = std::make_shared<PendingSound>();
    std::string file = path;
    LoaderQueue(
        [pending, file, dataType] {
            pending->payload = AudioDecodeFile(file.c_str(), dataType, &pending->failure);
        },
        [pending, handle, file] {
            if (!pending->payload)
                LoadReportFailed(file.c_str(), pending->failure);
            AudioInstallSound(handle, pending->payload);
            pending->payload = nullptr;
        });
    return handle;
}
