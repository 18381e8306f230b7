#pragma once
// Insides of the sound part of the real backend, shared by the device code, the
// background loader and the backend's tests and benchmarks. The game never sees it.

#include <cstddef>
#include <cstdint>

#include "platform/common/load_report.h"
#include "platform/platform.h"

// Most sound handles alive at once (loaded sounds and their duplicates together).
constexpr int AUDIO_MAX_SOUNDS = 4096;
constexpr int AUDIO_RATE = 44100;

// Runs the mixer for `frames` stereo frames: every playing sound advances, sounds
// played once end, and the saturated mix is written to out (nullptr: discarded).
// The device callback, the virtual clock and the tests all mix through here.
void AudioMix(int16_t* out, int frames);

// A sound decoded from bytes in memory, as LoadSoundMem would load it from a file
// with the given DX_SOUNDDATATYPE_... . An invalid handle when the bytes are not a
// playable Ogg Vorbis file or the handle table is full.
SoundHandle AudioLoadSoundFromMemory(const uint8_t* data, size_t size, int dataType);

// The decoded samples of a sound (interleaved stereo) and their length in frames;
// nullptr for an invalid handle or a sound kept compressed.
const int16_t* AudioSoundSamples(SoundHandle handle, int64_t* frames);
// Length of a sound in frames at 44.1 kHz (a compressed sound is decoded once through
// at load, so its length is exact too); -1 for an invalid handle.
int64_t AudioSoundLengthFrames(SoundHandle handle);
// Number of sounds playing now.
int AudioPlayingCount();
// Releases every sound (the handle table is empty afterwards).
void AudioReleaseAll();

// Background loading: a job decodes the file on a worker thread into a payload, the
// main thread installs it into the handle reserved when the load was queued.
struct AudioLoadPayload;
// A handle in the loading state; it plays nothing and reports 0 until installed.
// Invalid when the table is full.
SoundHandle AudioReserveSound();
// Reads and decodes one file (thread-safe, no shared state touched). nullptr when
// the file cannot be read or decoded, with the reason in *why.
AudioLoadPayload* AudioDecodeFile(const char* path, int dataType, LoadFailure* why);
// A handle for a payload decoded on the calling thread (synchronous loading);
// invalid for nullptr or a full table. Takes ownership of the payload.
SoundHandle AudioInstallLoaded(AudioLoadPayload* payload);
// Releases a payload no handle took (a load dropped at shut-down); nullptr is fine.
void AudioReleasePayload(AudioLoadPayload* payload);
// Puts a finished payload into its reserved handle (nullptr: the load failed and the
// handle becomes invalid). Takes ownership of the payload.
void AudioInstallSound(SoundHandle handle, AudioLoadPayload* payload);
// The data type chosen by SetCreateSoundDataType for loads queued from now on.
int AudioCreateDataType();
