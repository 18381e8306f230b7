#pragma once
// The replay file: a journal of everything the game read from the machine in one
// session, so the session can be played again exactly.
//
// Version 1, all numbers little-endian:
//   header   8 bytes  "QRNDRPL" and a zero byte
//            u16      version (1)
//            u32      seed of the random numbers
//            u8       1 when Save.dat existed at start, else 0
//            u16      length of the Save.dat bytes that follow (0..158)
//            bytes    the first bytes of Save.dat (the game reads no more)
//   records  u8 tag, then the record's fields, until the end of the file:
//            1 PUMP   one message pump: u8 flags (1 close button pressed, 2 focus
//                     lost, 4 the window is gone), u8 mouse buttons, 32 bytes of key
//                     bits (bit k%8 of byte k/8 for scan code k), f64 pointer x, f64
//                     pointer y (logical pixels, 0..8192)
//            2 CLOCK  i32 a reading of the millisecond clock
//            3 LOADS  i32 a reading of the pending load count (0 or more)
//            4 SOUND  i8 a sound state reading (-1, 0 or 1)
//            5 SYSTEM_LANGUAGE  u8 the system's language as read: 1 Japanese, 0 other
// The reader treats the file as untrusted: every length and value is checked, and a
// file cut short or holding an unknown tag ends the journal with an error.

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int REPLAY_VERSION = 1;
constexpr int REPLAY_MAX_SAVE_BYTES = 158;
constexpr double REPLAY_MAX_POINTER = 8192.0;

enum ReplayTag : uint8_t {
    REPLAY_PUMP = 1,
    REPLAY_CLOCK = 2,
    REPLAY_LOADS = 3,
    REPLAY_SOUND = 4,
    REPLAY_SYSTEM_LANGUAGE = 5,
};

constexpr uint8_t REPLAY_FLAG_CLOSE = 1;
constexpr uint8_t REPLAY_FLAG_FOCUS_LOST = 2;
constexpr uint8_t REPLAY_FLAG_ENDED = 4;

struct ReplayHeader {
    uint32_t seed = 0;
    bool savePresent = false;
    int saveLength = 0;
    uint8_t save[REPLAY_MAX_SAVE_BYTES] = {};
};

struct ReplayPump {
    uint8_t flags = 0;
    uint8_t buttons = 0;
    uint8_t keyBits[32] = {};
    double pointerX = 0, pointerY = 0;
};

struct ReplayRecord {
    ReplayTag tag = REPLAY_PUMP;
    ReplayPump pump;    // REPLAY_PUMP
    int32_t value = 0;  // CLOCK, LOADS, SOUND, SYSTEM_LANGUAGE
};

// Writing (start-up and frames; nothing is allocated beyond the stream's buffer).
bool ReplayWriteHeader(FILE* f, const ReplayHeader& header);
bool ReplayWritePump(FILE* f, const ReplayPump& pump);
bool ReplayWriteValue(FILE* f, ReplayTag tag, int32_t value);

enum class ReplayRead { RECORD, END, BAD };

// Reads the header from the start of bytes; *offset is set to the first record.
bool ReplayReadHeader(const uint8_t* bytes, size_t size, ReplayHeader* header, size_t* offset);
// Reads the record at *offset and moves past it: RECORD, END at the end of the file,
// BAD for a record cut short, an unknown tag or a value out of its range.
ReplayRead ReplayReadRecord(const uint8_t* bytes, size_t size, size_t* offset,
                            ReplayRecord* record);
