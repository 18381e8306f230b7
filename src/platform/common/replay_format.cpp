// Writing and reading the replay journal (format in replay_format.h).

#include "platform/common/replay_format.h"

#include <cmath>
#include <cstring>

namespace {

constexpr char MAGIC[8] = {'Q', 'R', 'N', 'D', 'R', 'P', 'L', '\0'};
constexpr size_t PUMP_SIZE = 1 + 1 + 32 + 8 + 8;

void Put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void Put64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
uint32_t Get16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t Get32(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}
uint64_t Get64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= uint64_t(p[i]) << (8 * i);
    return v;
}
// The pointer doubles travel as their raw 64-bit pattern, and memcpy reinterprets those bits
// without breaking aliasing rules, so a value read back is bit for bit the value written.
double BitsToDouble(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
uint64_t DoubleToBits(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}
// A NaN fails both isfinite and the comparisons, so only finite values from 0 to 8192 pass.
bool PointerInRange(double v) {
    return std::isfinite(v) && v >= 0.0 && v <= REPLAY_MAX_POINTER;
}

}  // namespace

bool ReplayWriteHeader(FILE* f, const ReplayHeader& header) {
    // This length check is what keeps the copy below inside out; a negative or too-long saveLength
    // writes nothing.
    if (!f || header.saveLength < 0 || header.saveLength > REPLAY_MAX_SAVE_BYTES)
        return false;
    // Sized for the largest header, 17 + 158 = 175 bytes, so the whole header goes out in one
    // fwrite.
    uint8_t out[8 + 2 + 4 + 1 + 2 + REPLAY_MAX_SAVE_BYTES];
    std::memcpy(out, MAGIC, 8);
    Put16(out + 8, REPLAY_VERSION);
    Put32(out + 10, header.seed);
    out[14] = header.savePresent ? 1 : 0;
    // Field offsets: magic 0..7, version 8..9, seed 10..13, present flag 14, save length 15..16,
    // save bytes from 17.
    Put16(out + 15, uint32_t(header.saveLength));
    std::memcpy(out + 17, header.save, size_t(header.saveLength));
    size_t n = 17 + size_t(header.saveLength);
    return std::fwrite(out, 1, n, f) == n;
}

bool ReplayWritePump(FILE* f, const ReplayPump& pump) {
    // 51 bytes: the tag byte, then the PUMP_SIZE body in the order the reader expects.
    uint8_t out[1 + PUMP_SIZE];
    out[0] = REPLAY_PUMP;
    out[1] = pump.flags;
    out[2] = pump.buttons;
    std::memcpy(out + 3, pump.keyBits, 32);
    Put64(out + 35, DoubleToBits(pump.pointerX));
    Put64(out + 43, DoubleToBits(pump.pointerY));
    return f && std::fwrite(out, 1, sizeof out, f) == sizeof out;
}

bool ReplayWriteValue(FILE* f, ReplayTag tag, int32_t value) {
    uint8_t out[5];
    out[0] = tag;
    size_t n = 2;
    // These two tags hold one byte, so a sound state of -1 is stored as 0xFF; every other tag gets
    // four bytes.
    if (tag == REPLAY_SOUND || tag == REPLAY_SYSTEM_LANGUAGE) {
        out[1] = uint8_t(int8_t(value));
    } else {
        Put32(out + 1, uint32_t(value));
        n = 5;
    }
    return f && std::fwrite(out, 1, n, f) == n;
}

bool ReplayReadHeader(const uint8_t* bytes, size_t size, ReplayHeader* header, size_t* offset) {
    if (!bytes || size < 17 || std::memcmp(bytes, MAGIC, 8) != 0)
        return false;
    if (Get16(bytes + 8) != REPLAY_VERSION || bytes[14] > 1)
        return false;
    uint32_t length = Get16(bytes + 15);
    // size - 17 cannot underflow because size >= 17 was checked above; a save marked absent must
    // have length 0.
    if (length > REPLAY_MAX_SAVE_BYTES || (bytes[14] == 0 && length != 0) || size - 17 < length)
        return false;
    // Nothing is stored into header or offset until every check has passed, so on false both keep
    // their old values.
    header->seed = Get32(bytes + 10);
    header->savePresent = bytes[14] == 1;
    header->saveLength = int(length);
    std::memcpy(header->save, bytes + 17, length);
    *offset = 17 + length;
    return true;
}

ReplayRead ReplayReadRecord(const uint8_t* bytes, size_t size, size_t* offset,
                            ReplayRecord* record) {
    size_t at = *offset;
    // END means the journal ended exactly on a record boundary; a partial record gives BAD below.
    if (at >= size)
        return ReplayRead::END;
    // at < size here, so left (the bytes after the tag) is at least 0.
    const size_t left = size - at - 1;
    const uint8_t* p = bytes + at + 1;
    switch (bytes[at]) {
        case REPLAY_PUMP: {
            // Flags may combine only the three defined bits (at most 7), and buttons only two bits
            // (at most 3).
            if (left < PUMP_SIZE ||
                p[0] > (REPLAY_FLAG_CLOSE | REPLAY_FLAG_FOCUS_LOST | REPLAY_FLAG_ENDED) || p[1] > 3)
                return ReplayRead::BAD;
            ReplayPump& pump = record->pump;
            pump.flags = p[0];
            pump.buttons = p[1];
            std::memcpy(pump.keyBits, p + 2, 32);
            // Pointer x starts at p + 34, after flags (p[0]), buttons (p[1]) and 32 key bytes
            // (p[2..33]).
            pump.pointerX = BitsToDouble(Get64(p + 34));
            pump.pointerY = BitsToDouble(Get64(p + 42));
            // On BAD, record->pump may already hold the new values, but *offset is not moved.
            if (!PointerInRange(pump.pointerX) || !PointerInRange(pump.pointerY))
                return ReplayRead::BAD;
            record->tag = REPLAY_PUMP;
            *offset = at + 1 + PUMP_SIZE;
            return ReplayRead::RECORD;
        }
        case REPLAY_CLOCK:
        case REPLAY_LOADS: {
            if (left < 4)
                return ReplayRead::BAD;
            // Bytes FF FF FF FF read as -1 and are rejected.
            int32_t v = int32_t(Get32(p));
            if (v < 0)
                return ReplayRead::BAD;  // neither reading is ever negative
            record->tag = ReplayTag(bytes[at]);
            record->value = v;
            *offset = at + 5;
            return ReplayRead::RECORD;
        }
        case REPLAY_SOUND: {
            if (left < 1)
                return ReplayRead::BAD;
            // The byte 0xFF becomes -1, the only negative value accepted.
            int8_t v = int8_t(p[0]);
            if (v < -1 || v > 1)
                return ReplayRead::BAD;
            record->tag = REPLAY_SOUND;
            record->value = v;
            *offset = at + 2;
            return ReplayRead::RECORD;
        }
        case REPLAY_SYSTEM_LANGUAGE: {
            if (left < 1 || p[0] > 1)
                return ReplayRead::BAD;
            record->tag = REPLAY_SYSTEM_LANGUAGE;
            record->value = p[0];
            *offset = at + 2;
            return ReplayRead::RECORD;
        }
        default:
            // Tag 0 and any tag above 5 end the journal with BAD, and *offset stays on the bad
            // tag.
            return ReplayRead::BAD;
    }
}
