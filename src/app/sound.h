#pragma once
// Music and sound-effect requests. No routine plays a game sound directly: it sets a
// request byte, and UpdateSound carries out the frame's requests once, after the scene.

#include <cstdint>

#include "platform/platform.h"

constexpr int MUSIC_SLOT_COUNT = 16;
constexpr int EFFECT_SLOT_COUNT = 128;
constexpr int VOICE_POOL_SIZE = 128;

// Music slots.
constexpr int MUSIC_SILENT = 0;
constexpr int MUSIC_TITLE = 1;
constexpr int MUSIC_CONFIG = 2;
constexpr int MUSIC_SELECT = 3;
constexpr int MUSIC_BATTLE_FIRST = 4;  // 4..9: maps 0..5
constexpr int MUSIC_DEATH = 10;

// Effect slots.
constexpr int SE_NULL = 0;
constexpr int SE_HIT = 1;
constexpr int SE_GO = 2;
constexpr int SE_BACK = 3;
constexpr int SE_GLASS = 4;
constexpr int SE_RELOAD = 5;
constexpr int SE_DAMAGE = 6;
constexpr int SE_EQUIP = 7;
constexpr int SE_EMPTY = 8;
constexpr int SE_HEARTBEAT = 9;
constexpr int SE_LS_HIT = 11;
constexpr int SE_GET_A = 13;
constexpr int SE_GET_S = 14;
constexpr int SE_GET_H = 15;
constexpr int SE_ENEMY_FIRST = 33;  // 33..48: enemy sounds
constexpr int SE_REGLASS = 50;
constexpr int SE_GUNSHOT_FIRST = 70;  // 70 + weapon number
constexpr int SE_EXPLOSION = 100;

struct SoundState {
    SoundHandle musicSlot[MUSIC_SLOT_COUNT];
    uint8_t musicRequest[MUSIC_SLOT_COUNT];
    SoundHandle effectSlot[EFFECT_SLOT_COUNT];
    uint8_t effectRequest[EFFECT_SLOT_COUNT];
    SoundHandle voicePool[VOICE_POOL_SIZE];
    uint8_t stopHeartbeat;
};

extern SoundState sound;

inline void RequestMusic(int slot) {
    sound.musicRequest[slot] = 1;
}
inline void RequestEffect(int slot) {
    sound.effectRequest[slot] = 1;
}

// Carries out and clears the frame's music and effect requests.
void UpdateSound();
// Music slots 1..15 to the music volume, the heartbeat to the effect volume.
void ApplyMusicVolume();
// Platform volume (0..255) of a music or effect volume under the overall factor in
// percent: volume x master / 100. Worked out in 64 bits and kept on the platform's scale,
// so settings from a damaged or hand-edited save neither overflow nor leave the scale.
int PlatformVolume(int volume, int master);
// Lowest music slot that is playing now, or -1 when none plays.
int PlayingMusicSlot();

// The requests the last UpdateSound carried out (for state dumps and tests).
struct SoundFrameRecord {
    uint8_t musicRequest[MUSIC_SLOT_COUNT];
    uint8_t effectRequest[EFFECT_SLOT_COUNT];
    uint8_t stopHeartbeat;
};
extern SoundFrameRecord lastSoundFrame;
