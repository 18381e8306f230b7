// Music and sound effects: carries out the frame's requests once, after the scene. One
// looping track at a time; effects through a pool of duplicated voices; the heartbeat
// on its own handle so it can be restarted and stopped.

#include <cstring>

#include "app/save_data.h"
#include "app/sound.h"
#include "platform/platform.h"

SoundFrameRecord lastSoundFrame;

namespace {

constexpr int SOUND_BUFFERS = 3;
// A released voice: an invalid handle, so a later voice that the platform gives the
// same number can never be mistaken for it.
constexpr SoundHandle NO_VOICE = -1;

constexpr int64_t PLATFORM_VOLUME_MAX = 255;

int EffectVolume() {
    return PlatformVolume(save.soundVolume, save.masterVolume);
}

void StartMusic(int slot) {
    for (int k = 0; k < MUSIC_SLOT_COUNT; ++k) {
        if (CheckSoundMem(sound.musicSlot[k]) != 0)
            StopSoundMem(sound.musicSlot[k]);
    }
    PlaySoundMem(sound.musicSlot[slot], DX_PLAYTYPE_LOOP, TRUE);
}

void ReleaseVoice(int j) {
    DeleteSoundMem(sound.voicePool[j]);
    sound.voicePool[j] = NO_VOICE;
}

void StartEffect(int slot) {
    if (slot == SE_HEARTBEAT) {
        PlaySoundMem(sound.effectSlot[SE_HEARTBEAT], DX_PLAYTYPE_BACK, TRUE);
        return;
    }
    for (int j = 0; j < VOICE_POOL_SIZE; ++j) {
        if (CheckSoundMem(sound.voicePool[j]) == 1)
            continue;
        ReleaseVoice(j);
        const SoundHandle voice = DuplicateSoundMem(sound.effectSlot[slot], SOUND_BUFFERS);
        sound.voicePool[j] = voice;
        ChangeVolumeSoundMem(EffectVolume(), voice);
        PlaySoundMem(voice, DX_PLAYTYPE_BACK, TRUE);
        return;
    }
    // Every voice is busy: the request is dropped.
}

}  // namespace

void UpdateSound() {
    std::memcpy(lastSoundFrame.musicRequest, sound.musicRequest, sizeof sound.musicRequest);
    std::memcpy(lastSoundFrame.effectRequest, sound.effectRequest, sizeof sound.effectRequest);
    lastSoundFrame.stopHeartbeat = sound.stopHeartbeat;

    // With several requests in one frame the highest slot ends up playing.
    for (int i = 0; i < MUSIC_SLOT_COUNT; ++i) {
        if (!sound.musicRequest[i])
            continue;
        StartMusic(i);
        sound.musicRequest[i] = 0;
    }

    for (int i = 0; i < EFFECT_SLOT_COUNT; ++i) {
        if (!sound.effectRequest[i])
            continue;
        StartEffect(i);
        sound.effectRequest[i] = 0;
    }

    // The stop runs after the start, so both in one frame leave the heartbeat silent.
    if (sound.stopHeartbeat) {
        StopSoundMem(sound.effectSlot[SE_HEARTBEAT]);
        sound.stopHeartbeat = 0;
    }

    // Finished voices are released; released ones answer -1 and are left alone.
    for (int j = 0; j < VOICE_POOL_SIZE; ++j) {
        if (CheckSoundMem(sound.voicePool[j]) == 0)
            ReleaseVoice(j);
    }
}

void ApplyMusicVolume() {
    const int music = PlatformVolume(save.musicVolume, save.masterVolume);
    for (int i = 1; i < MUSIC_SLOT_COUNT; ++i)
        ChangeVolumeSoundMem(music, sound.musicSlot[i]);
    ChangeVolumeSoundMem(EffectVolume(), sound.effectSlot[SE_HEARTBEAT]);
}

int PlatformVolume(int volume, int master) {
    const int64_t v = int64_t{volume} * master / 100;
    return int(v < 0 ? 0 : v > PLATFORM_VOLUME_MAX ? PLATFORM_VOLUME_MAX : v);
}

int PlayingMusicSlot() {
    for (int i = 0; i < MUSIC_SLOT_COUNT; ++i) {
        if (CheckSoundMem(sound.musicSlot[i]) == 1)
            return i;
    }
    return -1;
}
