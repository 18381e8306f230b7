#pragma once
// Ogg Vorbis decoding from bytes in memory, always to interleaved 16-bit stereo at
// 44.1 kHz (mono is doubled, other rates are resampled). The bytes are untrusted: a
// damaged or foreign file fails cleanly, and decoded lengths are capped.

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int OGG_OUTPUT_RATE = 44100;
// Longest sound decoded completely at load time (5 minutes); longer ones are cut.
constexpr int64_t OGG_MAX_DECODED_FRAMES = int64_t{OGG_OUTPUT_RATE} * 300;

// Cursor over the compressed bytes, read by vorbisfile through our callbacks.
struct OggMemoryCursor {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

// A decoder over compressed bytes that stay owned by the caller and must outlive it.
// Reading, rewinding and closing allocate nothing of their own (vorbisfile keeps its
// working buffers between packets), so the mixer may read it while mixing.
struct OggStream {
    OggMemoryCursor cursor;
    OggVorbis_File file;
    bool opened = false;
    bool ended = false;
    // Set once decoding met damage (a hole or an error). vorbisfile cannot be trusted
    // to seek in such a file, so a damaged stream is never rewound.
    bool damaged = false;
    // Set once a frame was decoded; a file that gave nothing is not rewound either.
    bool gaveSound = false;
    // Nothing read since opening or the last rewind: a rewind has nothing to do.
    bool atStart = true;
    long rate = OGG_OUTPUT_RATE;  // of the current link
    // Frames decoded at the file's own rate, waiting to be resampled or copied.
    static constexpr int NATIVE_CAP = 1024;
    int16_t native[NATIVE_CAP * 2];
    int nativeCount = 0;
    int nativePos = 0;
    // Linear resampler: output lies between frame a and frame b at fraction frac.
    double frac = 0.0;
    int16_t a[2] = {0, 0};
    int16_t b[2] = {0, 0};
    bool primed = false;
};

// Opens a decoder over data[0..size). False (and nothing held) when the bytes are
// not one plain, whole Ogg stream (OggPagesArePlain) of readable Vorbis.
bool OggStreamOpen(OggStream* stream, const uint8_t* data, size_t size);
// Releases what vorbisfile holds; safe on a stream that never opened.
void OggStreamClose(OggStream* stream);
// Back to the first sample. False when the file cannot seek, or decoding met damage.
bool OggStreamRewind(OggStream* stream);
// Up to `frames` stereo 44.1 kHz frames into out; fewer (down to 0) only at the end
// of the stream or at a damaged part it cannot decode past.
int OggStreamRead(OggStream* stream, int16_t* out, int frames);
// Length in frames at 44.1 kHz as the file's headers state it; 0 when unknown.
int64_t OggStreamLengthFrames(OggStream* stream);

// Decodes a whole file. Fails on bytes that are not Ogg Vorbis or that hold no sound;
// stops at maxFrames.
bool OggDecodeAll(const uint8_t* data, size_t size, std::vector<int16_t>* stereo,
                  int64_t maxFrames = OGG_MAX_DECODED_FRAMES);
