#pragma once
// The sound set of the game: every effect and music track, made in code and written
// as Ogg Vorbis files.

#include <cstdint>
#include <string>
#include <vector>

#include "sounds_synth.h"

// One file of the set.
struct SoundEntry {
    std::string path;  // relative to the output folder, with '/'
    int kind;          // SOUND_EFFECT, SOUND_MUSIC, SOUND_SILENCE
    int index;         // which effect, gunshot or track
    int channels;
    uint32_t serial;  // fixed Ogg stream serial, so every run writes the same bytes
};
enum { SOUND_EFFECT, SOUND_GUNSHOT, SOUND_MUSIC, SOUND_SILENT_EFFECT, SOUND_SILENT_MUSIC };

// Every file of the set, in a fixed order.
const std::vector<SoundEntry>& SoundCatalogue();
// The samples of one entry.
Sound RenderSound(const SoundEntry& entry);
// Encodes with libvorbisenc at 44.1 kHz (quality -0.1..1); false on an encoder error.
bool EncodeOggVorbis(const Sound& sound, float quality, uint32_t serial, std::vector<uint8_t>* out);

// Effects by name (the file's stem under its folder), gunshots by weapon 0..21.
enum EffectId {
    FX_HIT,
    FX_GO,
    FX_BACK,
    FX_GLASS,
    FX_LSHIT,
    FX_REGLASS,
    FX_RELOAD,
    FX_DAM,
    FX_EQUIP,
    FX_EMPTY,
    FX_HEARTBEAT,
    FX_GET_A,
    FX_GET_S,
    FX_GET_H,
    FX_XPL,
    FX_BITE,
    FX_BOW,
    FX_GAS,
    FX_BOW2,
    FX_SWING,
    FX_WET,
    FX_WHIP,
    FX_ROCKET,
    FX_HITAT,
    FX_WHIP2,
    FX_WHIP3,
    FX_NEEDLE,
    FX_SWING2,
    FX_SUMMON,
    FX_SUMMON2,
    FX_SAW,
    FX_LS_END,
    FX_LS_LAMP,
    FX_COUNT
};
Sound MakeEffect(int id);
Sound MakeGunshot(int weapon);

// Music: 0 title, 1 configuration and help, 2 selection, 3..8 the battle tracks of
// maps 0..5. Each is a whole number of bars that loops without a seam.
constexpr int MUSIC_TRACKS = 9;
Sound MakeMusic(int track);
// Length in frames of a music track (exactly its bars).
int MusicLengthFrames(int track);
