/*
 * Decodes Ogg Vorbis held in memory into interleaved 16-bit stereo at OGG_OUTPUT_RATE.
 * OggStreamOpen checks the whole container with OggPagesArePlain and only then gives vorbisfile a
 * memory cursor through callbacks. OggStreamRead takes frames from a native buffer that
 * RefillNative fills. It copies them directly when the rates match, and otherwise interpolates
 * between two held frames, a and b, at a fractional position. The stream's flags (atStart,
 * damaged, gaveSound, primed, ended) decide whether rewinds and further reads may go ahead.
 * OggDecodeAll runs open, read and close to decode a whole file.
 */
#include "platform/common/ogg_sound.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "maths/maths.h"
#include "platform/common/ogg_pages.h"

namespace {

// Works like fread: only whole items are copied. With size 4 and 10 bytes left, 2 items (8 bytes)
// are copied and 2 bytes remain.
size_t CursorRead(void* ptr, size_t size, size_t count, void* source) {
    auto* c = static_cast<OggMemoryCursor*>(source);
    if (size == 0 || c->pos >= c->size)
        return 0;
    size_t items = std::min(count, (c->size - c->pos) / size);
    std::copy(c->data + c->pos, c->data + c->pos + items * size, static_cast<uint8_t*>(ptr));
    c->pos += items * size;
    return items;
}

int CursorSeek(void* source, ogg_int64_t offset, int whence) {
    auto* c = static_cast<OggMemoryCursor*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(c->pos);
    } else if (whence == SEEK_END) {
        base = static_cast<ogg_int64_t>(c->size);
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // A target equal to size is allowed (the end of the data); anything beyond it or below 0
    // fails.
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(c->size))
        return -1;
    c->pos = static_cast<size_t>(target);
    return 0;
}

long CursorTell(void* source) {
    return static_cast<long>(static_cast<OggMemoryCursor*>(source)->pos);
}

// Maps the decoder's [-1, 1] floats onto int16. NaN fails the first comparison, and values past
// full scale clip to the limits.
int16_t ToSample(float v) {
    float s = v * 32767.0f;
    if (!(s > -32768.0f))
        return -32768;  // also NaN
    if (s > 32767.0f)
        return 32767;
    return static_cast<int16_t>(maths::Lrint(s));
}

// Refills the buffer of frames at the file's own rate. False at the end of the stream
// or at damage vorbisfile cannot get past.
bool RefillNative(OggStream* s) {
    // Emptied first, so a false return leaves no stale frames to be read.
    s->nativeCount = 0;
    s->nativePos = 0;
    // A hole (lost or damaged pages) is skipped; each one consumes input, the bound
    // only keeps a pathological file from spinning for long.
    for (int holes = 0; holes < 256;) {
        float** pcm = nullptr;
        int link = 0;
        // Cleared on every decode attempt, so a rewind after any read really seeks.
        s->atStart = false;
        long got = ov_read_float(&s->file, &pcm, OggStream::NATIVE_CAP, &link);
        if (got == OV_HOLE) {
            s->damaged = true;
            ++holes;
            continue;
        }
        // A negative result other than a hole counts as damage; 0 is the clean end of the stream.
        if (got < 0)
            s->damaged = true;
        if (got <= 0)
            return false;
        // Checked on every refill, because a chained file can change its format between links.
        vorbis_info* info = ov_info(&s->file, -1);
        if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
            s->damaged = true;
            return false;
        }
        int channels = info->channels;
        s->rate = info->rate;
        // Mono: both sides. Stereo and quad: the first two channels (front left, front
        // right). Three and five or more: left and right are channels 0 and 2.
        int right = channels == 1 ? 0 : (channels == 2 || channels == 4) ? 1 : 2;
        int n = static_cast<int>(std::min<long>(got, OggStream::NATIVE_CAP));
        for (int i = 0; i < n; ++i) {
            s->native[i * 2] = ToSample(pcm[0][i]);
            s->native[i * 2 + 1] = ToSample(pcm[right][i]);
        }
        s->nativeCount = n;
        // Stays true once any frame has been decoded; OggStreamRewind refuses a stream that never
        // gave sound.
        s->gaveSound = s->gaveSound || n > 0;
        return true;
    }
    return false;
}

// Hands over one frame at a time to the resampler, refilling when the buffer runs out.
bool NextNative(OggStream* s, int16_t* frame) {
    if (s->nativePos >= s->nativeCount && !RefillNative(s))
        return false;
    frame[0] = s->native[s->nativePos * 2];
    frame[1] = s->native[s->nativePos * 2 + 1];
    ++s->nativePos;
    return true;
}

// Leaves damaged, gaveSound and atStart alone, since those describe the stream rather than the
// read position.
void ResetPosition(OggStream* s) {
    s->nativeCount = 0;
    s->nativePos = 0;
    s->frac = 0.0;
    s->primed = false;
    s->ended = false;
}

}  // namespace

bool OggStreamOpen(OggStream* stream, const uint8_t* data, size_t size) {
    // Closing first lets a reused stream release the vorbisfile state it already holds.
    OggStreamClose(stream);
    ResetPosition(stream);
    stream->damaged = false;
    stream->gaveSound = false;
    stream->atStart = true;
    // vorbisfile and libogg are not safe on every damaged container, so they only ever
    // see one that is whole: effects decoded at load and streamed music alike.
    if (!data || size == 0 || !OggPagesArePlain(data, size))
        return false;
    // vorbisfile keeps a pointer to this cursor, and the cursor points into the caller's bytes, so
    // both must outlive the stream.
    stream->cursor = OggMemoryCursor{data, size, 0};
    // No close callback is given: the cursor holds no resource of its own to release.
    ov_callbacks callbacks = {CursorRead, CursorSeek, nullptr, CursorTell};
    if (ov_open_callbacks(&stream->cursor, &stream->file, nullptr, 0, callbacks) != 0)
        return false;
    stream->opened = true;
    vorbis_info* info = ov_info(&stream->file, -1);
    if (!info || info->channels < 1 || info->channels > 255 || info->rate < 1000 ||
        info->rate > 384000) {
        OggStreamClose(stream);
        return false;
    }
    stream->rate = info->rate;
    return true;
}

void OggStreamClose(OggStream* stream) {
    if (stream->opened)
        ov_clear(&stream->file);
    stream->opened = false;
    // Set so that OggStreamRead returns 0 at once on a closed stream.
    stream->ended = true;
}

bool OggStreamRewind(OggStream* stream) {
    if (!stream->opened)
        return false;
    // Nothing has been decoded since the open or the last rewind, so no seek is needed.
    if (stream->atStart)
        return true;
    // Damaged or silent streams are not replayed.
    if (stream->damaged || !stream->gaveSound)
        return false;
    ResetPosition(stream);
    if (ov_pcm_seek(&stream->file, 0) != 0) {
        stream->ended = true;
        return false;
    }
    stream->atStart = true;
    return true;
}

int OggStreamRead(OggStream* stream, int16_t* out, int frames) {
    if (!stream->opened || stream->ended)
        return 0;
    int done = 0;
    while (done < frames) {
        // The direct copy is used only before any resampling. Once primed, the stream stays on the
        // interpolating path until ResetPosition.
        if (stream->rate == OGG_OUTPUT_RATE && !stream->primed) {
            // The common case: copy straight from the decoded buffer.
            if (stream->nativePos >= stream->nativeCount && !RefillNative(stream))
                break;
            // RefillNative may have read a later link with another rate; going round the loop
            // again sends it down the resampling path.
            if (stream->rate != OGG_OUTPUT_RATE)
                continue;  // a chained link changed rate
            int n = std::min(frames - done, stream->nativeCount - stream->nativePos);
            std::copy(stream->native + stream->nativePos * 2,
                      stream->native + (stream->nativePos + n) * 2, out + done * 2);
            stream->nativePos += n;
            done += n;
            continue;
        }
        if (!stream->primed) {
            if (!NextNative(stream, stream->a))
                break;
            // A stream of one frame holds that frame in both a and b.
            if (!NextNative(stream, stream->b)) {
                stream->b[0] = stream->a[0];
                stream->b[1] = stream->a[1];
            }
            stream->primed = true;
            stream->frac = 0.0;
        }
        // For a file at half the output rate, step is 0.5, so each native frame yields two output
        // frames: one on the frame and one halfway to the next.
        double step = static_cast<double>(stream->rate) / OGG_OUTPUT_RATE;
        bool more = true;
        // Moves a and b forward until frac lies in [0, 1). Running out of frames ends the read
        // without writing a frame.
        while (stream->frac >= 1.0) {
            stream->a[0] = stream->b[0];
            stream->a[1] = stream->b[1];
            stream->frac -= 1.0;
            if (!NextNative(stream, stream->b)) {
                more = false;
                break;
            }
        }
        if (!more)
            break;
        double f = stream->frac;
        out[done * 2] =
            static_cast<int16_t>(maths::Lrint(stream->a[0] + (stream->b[0] - stream->a[0]) * f));
        out[done * 2 + 1] =
            static_cast<int16_t>(maths::Lrint(stream->a[1] + (stream->b[1] - stream->a[1]) * f));
        stream->frac += step;
        ++done;
    }
    // A short read marks the end, so later calls return 0 at once.
    if (done < frames)
        stream->ended = true;
    return done;
}

int64_t OggStreamLengthFrames(OggStream* stream) {
    if (!stream->opened)
        return 0;
    ogg_int64_t total = ov_pcm_total(&stream->file, -1);
    vorbis_info* info = ov_info(&stream->file, -1);
    if (total <= 0 || !info || info->rate <= 0)
        return 0;
    // Scales the native length to the output rate: one second of native frames gives
    // OGG_OUTPUT_RATE frames. Returns 0 when the length is unknown.
    return static_cast<int64_t>(static_cast<double>(total) * OGG_OUTPUT_RATE / info->rate);
}

bool OggDecodeAll(const uint8_t* data, size_t size, std::vector<int16_t>* stereo,
                  int64_t maxFrames) {
    stereo->clear();
    auto stream = std::make_unique<OggStream>();
    if (!OggStreamOpen(stream.get(), data, size))
        return false;
    // The stated length only sizes the first reservation, and never beyond the cap: a
    // damaged header may claim anything.
    int64_t stated = std::min(OggStreamLengthFrames(stream.get()), maxFrames);
    // The + 2 keeps the reservation above zero even when no length is stated.
    stereo->reserve(static_cast<size_t>(std::max<int64_t>(stated, 0)) * 2 + 2);
    int16_t chunk[4096 * 2];
    int64_t frames = 0;
    while (frames < maxFrames) {
        // Chunks of at most 4096 frames, never more than maxFrames allows.
        int want = static_cast<int>(std::min<int64_t>(4096, maxFrames - frames));
        int got = OggStreamRead(stream.get(), chunk, want);
        if (got <= 0)
            break;
        stereo->insert(stereo->end(), chunk, chunk + got * 2);
        frames += got;
    }
    OggStreamClose(stream.get());
    // A file that yields no frames is a failure, and its memory is released.
    if (frames == 0) {
        stereo->clear();
        stereo->shrink_to_fit();
        return false;
    }
    return true;
}
