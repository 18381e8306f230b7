// The recording backend's sounds: handles, play states and volumes, every request logged.

#include "platform/platform.h"
#include "platform/recording/recording_local.h"

using namespace rec;

int SetCreateSoundDataType(int type) {
    b.window.soundDataType = type;
    return 0;
}

// A new sound starts stopped at volume 255. It always takes the next slot at the end, never a
// freed one.
SoundHandle LoadSoundMem(const char* path, int) {
    if (!path || LoadFails(path) || b.soundHandleCount >= MAX_SOUNDS)
        return -1;
    Sound& s = b.soundHandles[b.soundHandleCount];
    s.live = true;
    s.state = 0;
    s.volume = 255;
    NormalisePath(path, s.path);
    int handle = FIRST_SOUND + b.soundHandleCount++;
    LogSound(REC_LOAD, handle, -1, 0);
    return handle;
}

// The flag is logged in source and the play type in param; a repeated play logs again.
int PlaySoundMem(SoundHandle handle, int playType, int topPositionFlag) {
    Sound* s = GetSound(handle);
    if (!s)
        return -1;
    s->state = 1;
    LogSound(REC_PLAY, handle, topPositionFlag, playType);
    return 0;
}

int StopSoundMem(SoundHandle handle) {
    Sound* s = GetSound(handle);
    if (!s)
        return -1;
    s->state = 0;
    LogSound(REC_STOP, handle, -1, 0);
    return 0;
}

int CheckSoundMem(SoundHandle handle) {
    Sound* s = GetSound(handle);
    return s ? s->state : -1;
}

SoundHandle DuplicateSoundMem(SoundHandle handle, int) {
    Sound* src = GetSound(handle);
    // The full-table check comes before the search for a freed slot.
    if (!src || b.soundHandleCount >= MAX_SOUNDS)
        return -1;
    // Handles of released voices are reused so long test runs stay within the table.
    int slot = -1;
    // The lowest freed slot is taken, so a deleted handle's number can return naming a new
    // duplicate that starts stopped.
    for (int i = 0; i < b.soundHandleCount; ++i) {
        if (!b.soundHandles[i].live) {
            slot = i;
            break;
        }
    }
    if (slot < 0)
        slot = b.soundHandleCount++;
    Sound& s = b.soundHandles[slot];
    s = *src;
    s.state = 0;
    int newHandle = FIRST_SOUND + slot;
    LogSound(REC_DUPLICATE, newHandle, handle, 0);
    return newHandle;
}

int DeleteSoundMem(SoundHandle handle) {
    Sound* s = GetSound(handle);
    if (!s)
        return -1;
    s->live = false;
    LogSound(REC_DELETE, handle, -1, 0);
    return 0;
}

int ChangeVolumeSoundMem(int volume, SoundHandle handle) {
    Sound* s = GetSound(handle);
    if (!s)
        return -1;
    // The volume is stored clamped to 0..255 but logged as given, so -5 is stored as 0 and logged
    // as -5.
    s->volume = volume < 0 ? 0 : (volume > 255 ? 255 : volume);
    LogSound(REC_VOLUME, handle, -1, volume);
    return 0;
}
