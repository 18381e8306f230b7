// The handle table and the mixer: every sound handle is a voice of its own (a sound
// plays at most once at a time; the game duplicates handles to overlap copies).
// Decoded samples are shared between a sound and its duplicates; a compressed sound
// shares its bytes and each handle has its own decoder.
#include "platform/sdl/audio_mixer.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/common/asset_file.h"
#include "platform/common/ogg_sound.h"
#include "platform/sdl/backend.h"

struct SoundData {
    std::atomic<int> refs{1};
    bool compressed = false;
    std::vector<int16_t> pcm;    // decoded: interleaved stereo 44.1 kHz
    int64_t frames = 0;          // decoded length, or the stated length when compressed
    std::vector<uint8_t> bytes;  // compressed: the whole file
};

struct AudioLoadPayload {
    SoundData* data = nullptr;
    OggStream* stream = nullptr;
};

namespace {

enum : uint8_t { SLOT_FREE, SLOT_LOADING, SLOT_READY };

constexpr int INDEX_BITS = 12;
static_assert((1 << INDEX_BITS) == AUDIO_MAX_SOUNDS);
constexpr uint32_t GENERATION_MASK = (1u << 19) - 1;
constexpr int MIX_CHUNK = 1024;
// Longest sound kept compressed (20 minutes); longer files are refused.
constexpr int64_t AUDIO_MAX_STREAM_FRAMES = int64_t{AUDIO_RATE} * 60 * 20;

struct SoundSlot {
    uint32_t generation = 1;
    uint8_t state = SLOT_FREE;
    SoundData* data = nullptr;
    OggStream* stream = nullptr;  // compressed sounds only
    bool playing = false;
    bool loop = false;
    bool rewind = false;  // the decoder goes back to the top before it is next read
    bool atEnd = false;   // played to its end; a resumed play starts again from the top
    int64_t pos = 0;      // the next frame to play
    int volume = 255;
    int32_t gain = 65536;  // volume as a 16.16 factor
};

struct AudioTable {
    std::mutex lock;  // held by the mixer while it mixes and by every change of a slot
    SoundSlot slots[AUDIO_MAX_SOUNDS];
    int freeList[AUDIO_MAX_SOUNDS];
    int freeCount = -1;  // -1: the free list is not built yet
    int highWater = 0;   // slots at and above this index were never used
    std::atomic<int> createType{DX_SOUNDDATATYPE_MEMNOPRESS};
    // Mixer scratch, used under the lock only.
    int32_t accum[MIX_CHUNK * 2];
    int16_t streamChunk[MIX_CHUNK * 2];
};

AudioTable table;

void ReleaseData(SoundData* data) {
    if (data && data->refs.fetch_sub(1) == 1)
        delete data;
}

void ReleaseStream(OggStream* stream) {
    if (!stream)
        return;
    OggStreamClose(stream);
    delete stream;
}

OggStream* OpenStream(SoundData* data) {
    auto* stream = new OggStream();
    if (!OggStreamOpen(stream, data->bytes.data(), data->bytes.size())) {
        delete stream;
        return nullptr;
    }
    return stream;
}

int32_t GainOf(int volume) {
    return static_cast<int32_t>((volume * 65536 + 127) / 255);
}

// Under the lock.
int AllocateSlotLocked() {
    if (table.freeCount < 0) {
        table.freeCount = 0;
        for (int i = AUDIO_MAX_SOUNDS - 1; i >= 0; --i)
            table.freeList[table.freeCount++] = i;
    }
    if (table.freeCount == 0)
        return -1;
    int index = table.freeList[--table.freeCount];
    table.highWater = std::max(table.highWater, index + 1);
    return index;
}

SoundHandle HandleOf(int index) {
    return static_cast<SoundHandle>((table.slots[index].generation << INDEX_BITS) | index);
}

// Under the lock: the slot of a live handle, or nullptr.
SoundSlot* FindLocked(SoundHandle handle) {
    if (handle <= 0)
        return nullptr;
    int index = handle & (AUDIO_MAX_SOUNDS - 1);
    uint32_t generation = static_cast<uint32_t>(handle) >> INDEX_BITS;
    SoundSlot& slot = table.slots[index];
    if (slot.state == SLOT_FREE || slot.generation != generation)
        return nullptr;
    return &slot;
}

// Under the lock: empties the slot and hands back what it held, to be released after
// the lock is dropped.
void FreeSlotLocked(SoundSlot* slot, SoundData** data, OggStream** stream) {
    *data = slot->data;
    *stream = slot->stream;
    uint32_t next = (slot->generation + 1) & GENERATION_MASK;
    *slot = SoundSlot{};
    slot->generation = next ? next : 1;
    table.freeList[table.freeCount++] = static_cast<int>(slot - table.slots);
}

SoundHandle InstallNew(SoundData* data, OggStream* stream, int volume) {
    std::unique_lock<std::mutex> guard(table.lock);
    int index = AllocateSlotLocked();
    if (index < 0) {
        guard.unlock();
        ReleaseStream(stream);
        ReleaseData(data);
        return -1;
    }
    SoundSlot& slot = table.slots[index];
    slot.state = SLOT_READY;
    slot.data = data;
    slot.stream = stream;
    slot.volume = volume;
    slot.gain = GainOf(volume);
    return HandleOf(index);
}

AudioLoadPayload* DecodeBytes(std::vector<uint8_t>&& bytes, int dataType) {
    auto data = std::make_unique<SoundData>();
    OggStream* stream = nullptr;
    if (dataType == DX_SOUNDDATATYPE_MEMPRESS) {
        data->compressed = true;
        data->bytes = std::move(bytes);
        stream = OpenStream(data.get());
        if (!stream)
            return nullptr;
        // Decode it once through: music streams only from files that decode cleanly to
        // their end, so the loop's rewind never meets damage, and the length is exact.
        int16_t chunk[1024 * 2];
        int64_t frames = 0;
        for (int n;
             frames <= AUDIO_MAX_STREAM_FRAMES && (n = OggStreamRead(stream, chunk, 1024)) > 0;) {
            frames += n;
        }
        if (frames == 0 || frames > AUDIO_MAX_STREAM_FRAMES || stream->damaged ||
            !OggStreamRewind(stream)) {
            ReleaseStream(stream);
            return nullptr;
        }
        data->frames = frames;
    } else {
        if (!OggDecodeAll(bytes.data(), bytes.size(), &data->pcm))
            return nullptr;
        data->pcm.shrink_to_fit();
        data->frames = static_cast<int64_t>(data->pcm.size() / 2);
    }
    auto* payload = new AudioLoadPayload();
    payload->data = data.release();
    payload->stream = stream;
    return payload;
}

SoundHandle InstallPayload(AudioLoadPayload* payload) {
    if (!payload)
        return -1;
    SoundHandle handle = InstallNew(payload->data, payload->stream, 255);
    delete payload;
    return handle;
}

// Mixer, under the lock. Adds n frames of one decoded sound.
void MixDecoded(SoundSlot& slot, int32_t* acc, int n) {
    const int64_t frames = slot.data->frames;
    const int16_t* pcm = slot.data->pcm.data();
    const int32_t gain = slot.gain;
    int done = 0;
    while (done < n) {
        if (slot.pos >= frames) {
            if (slot.loop && frames > 0) {
                slot.pos = 0;
                continue;
            }
            break;
        }
        int k = static_cast<int>(std::min<int64_t>(n - done, frames - slot.pos));
        const int16_t* src = pcm + slot.pos * 2;
        int32_t* dst = acc + done * 2;
        for (int i = 0; i < k * 2; ++i)
            dst[i] += (src[i] * gain) >> 16;
        slot.pos += k;
        done += k;
    }
    if (slot.pos >= frames && !slot.loop) {
        slot.playing = false;
        slot.atEnd = true;
    }
}

// Mixer, under the lock. Decodes and adds n frames of one compressed sound; a loop
// goes back to the top inside the same chunk, so the seam is sample-exact. A sound
// never plays past the length measured when it loaded: a damaged file whose later
// passes decode to a different length still ends and loops where its length says.
void MixStream(SoundSlot& slot, int32_t* acc, int n) {
    OggStream* stream = slot.stream;
    const int64_t frames = slot.data->frames;
    if (slot.rewind) {
        slot.rewind = false;
        slot.pos = 0;
        if (!OggStreamRewind(stream)) {
            slot.playing = false;
            return;
        }
    }
    const int32_t gain = slot.gain;
    int16_t* chunk = table.streamChunk;
    int done = 0;
    bool rewound = false;
    while (done < n) {
        int want = static_cast<int>(std::min<int64_t>(n - done, frames - slot.pos));
        int got = want > 0 ? OggStreamRead(stream, chunk, want) : 0;
        int32_t* dst = acc + done * 2;
        for (int i = 0; i < got * 2; ++i)
            dst[i] += (chunk[i] * gain) >> 16;
        done += got;
        slot.pos += got;
        if (done >= n)
            break;
        // The stream ended. A loop starts over, unless the file gives nothing at all
        // from its top (a damaged file must not spin the mixer).
        if (!slot.loop || (rewound && got == 0) || !OggStreamRewind(stream)) {
            slot.playing = false;
            slot.atEnd = true;
            return;
        }
        slot.pos = 0;
        rewound = true;
    }
    if (slot.pos >= frames && !slot.loop) {
        slot.playing = false;
        slot.atEnd = true;
    }
}

void MixLocked(int16_t* out, int frames) {
    while (frames > 0) {
        int n = std::min(frames, MIX_CHUNK);
        int32_t* acc = table.accum;
        std::fill(acc, acc + n * 2, 0);
        for (int i = 0; i < table.highWater; ++i) {
            SoundSlot& slot = table.slots[i];
            if (slot.state != SLOT_READY || !slot.playing)
                continue;
            if (slot.stream) {
                MixStream(slot, acc, n);
            } else {
                MixDecoded(slot, acc, n);
            }
        }
        if (out) {
            for (int i = 0; i < n * 2; ++i) {
                out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
            }
            out += n * 2;
        }
        frames -= n;
    }
}

}  // namespace

void AudioMix(int16_t* out, int frames) {
    std::lock_guard<std::mutex> guard(table.lock);
    MixLocked(out, frames);
}

SoundHandle AudioLoadSoundFromMemory(const uint8_t* data, size_t size, int dataType) {
    if (!data)
        return -1;
    return InstallPayload(DecodeBytes(std::vector<uint8_t>(data, data + size), dataType));
}

const int16_t* AudioSoundSamples(SoundHandle handle, int64_t* frames) {
    std::lock_guard<std::mutex> guard(table.lock);
    SoundSlot* slot = FindLocked(handle);
    if (!slot || slot->state != SLOT_READY || slot->data->compressed)
        return nullptr;
    if (frames)
        *frames = slot->data->frames;
    return slot->data->pcm.data();
}

int64_t AudioSoundLengthFrames(SoundHandle handle) {
    std::lock_guard<std::mutex> guard(table.lock);
    SoundSlot* slot = FindLocked(handle);
    if (!slot || slot->state != SLOT_READY)
        return -1;
    return slot->data->frames;
}

int AudioPlayingCount() {
    std::lock_guard<std::mutex> guard(table.lock);
    int count = 0;
    for (int i = 0; i < table.highWater; ++i) {
        count += table.slots[i].state == SLOT_READY && table.slots[i].playing;
    }
    return count;
}

void AudioReleaseAll() {
    std::vector<SoundData*> datas;
    std::vector<OggStream*> streams;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        for (int i = 0; i < table.highWater; ++i) {
            SoundSlot& slot = table.slots[i];
            if (slot.state == SLOT_FREE)
                continue;
            SoundData* data;
            OggStream* stream;
            FreeSlotLocked(&slot, &data, &stream);
            datas.push_back(data);
            streams.push_back(stream);
        }
    }
    for (OggStream* s : streams)
        ReleaseStream(s);
    for (SoundData* d : datas)
        ReleaseData(d);
}

SoundHandle AudioReserveSound() {
    std::lock_guard<std::mutex> guard(table.lock);
    int index = AllocateSlotLocked();
    if (index < 0)
        return -1;
    table.slots[index].state = SLOT_LOADING;
    return HandleOf(index);
}

AudioLoadPayload* AudioDecodeFile(const char* path, int dataType, LoadFailure* why) {
    std::vector<uint8_t> bytes;
    if (!ReadAssetFile(path, &bytes, why))
        return nullptr;
    AudioLoadPayload* payload = DecodeBytes(std::move(bytes), dataType);
    if (!payload)
        *why = LoadFailure::BAD_OGG;
    return payload;
}

void AudioInstallSound(SoundHandle handle, AudioLoadPayload* payload) {
    SoundData* oldData = nullptr;
    OggStream* oldStream = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        SoundSlot* slot = FindLocked(handle);
        if (slot && slot->state == SLOT_LOADING) {
            if (payload) {
                slot->state = SLOT_READY;
                slot->data = payload->data;
                slot->stream = payload->stream;
                delete payload;
                return;
            }
            FreeSlotLocked(slot, &oldData, &oldStream);
        }
    }
    // The handle was released while loading, or the load failed.
    AudioReleasePayload(payload);
    ReleaseStream(oldStream);
    ReleaseData(oldData);
}

SoundHandle AudioInstallLoaded(AudioLoadPayload* payload) {
    return InstallPayload(payload);
}

void AudioReleasePayload(AudioLoadPayload* payload) {
    if (!payload)
        return;
    ReleaseStream(payload->stream);
    ReleaseData(payload->data);
    delete payload;
}

int AudioCreateDataType() {
    return table.createType.load();
}

// ---- The game's sound operations --------------------------------------------

int SetCreateSoundDataType(int type) {
    if (type != DX_SOUNDDATATYPE_MEMPRESS && type != DX_SOUNDDATATYPE_MEMNOPRESS)
        return -1;
    table.createType = type;
    return 0;
}

int PlaySoundMem(SoundHandle handle, int playType, int topPositionFlag) {
    std::lock_guard<std::mutex> guard(table.lock);
    SoundSlot* slot = FindLocked(handle);
    if (!slot || slot->state != SLOT_READY)
        return -1;
    if (topPositionFlag || slot->atEnd) {
        slot->pos = 0;
        slot->rewind = slot->stream != nullptr;
        slot->atEnd = false;
    }
    slot->loop = playType == DX_PLAYTYPE_LOOP;
    slot->playing = true;
    return 0;
}

int StopSoundMem(SoundHandle handle) {
    std::lock_guard<std::mutex> guard(table.lock);
    SoundSlot* slot = FindLocked(handle);
    if (!slot)
        return -1;
    slot->playing = false;
    return 0;
}

int CheckSoundMem(SoundHandle handle) {
    int state = -1;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        if (SoundSlot* slot = FindLocked(handle))
            state = slot->playing ? 1 : 0;
    }
    return JournalSound(state);
}

SoundHandle DuplicateSoundMem(SoundHandle handle, int /*bufferNum*/) {
    SoundData* data = nullptr;
    int volume = 255;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        SoundSlot* slot = FindLocked(handle);
        if (!slot || slot->state != SLOT_READY)
            return -1;
        data = slot->data;
        data->refs.fetch_add(1);
        volume = slot->volume;
    }
    OggStream* stream = nullptr;
    if (data->compressed && !(stream = OpenStream(data))) {
        ReleaseData(data);
        return -1;
    }
    return InstallNew(data, stream, volume);
}

int DeleteSoundMem(SoundHandle handle) {
    SoundData* data = nullptr;
    OggStream* stream = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        SoundSlot* slot = FindLocked(handle);
        if (!slot)
            return -1;
        FreeSlotLocked(slot, &data, &stream);
    }
    ReleaseStream(stream);
    ReleaseData(data);
    return 0;
}

int ChangeVolumeSoundMem(int volume, SoundHandle handle) {
    std::lock_guard<std::mutex> guard(table.lock);
    SoundSlot* slot = FindLocked(handle);
    if (!slot)
        return -1;
    slot->volume = std::clamp(volume, 0, 255);
    slot->gain = GainOf(slot->volume);
    return 0;
}
