// Save.dat: the persistent fields as 158 bytes of little-endian values in a fixed
// order, no header. Read once at start-up, written after a mission result and on quit,
// unless it was there and could not be read.

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "app/save_data.h"
#include "platform/common/os_files.h"
#include "platform/common/os_paths.h"
#include "platform/common/game_log.h"
#include "platform/common/player_files.h"

SaveData save;

namespace {

// Why the Save.dat found at start could not be read; empty when it was read or was not
// there. While set, the player's progress is in that file and nothing is written over it.
char unreadable[PLAYER_FILE_WHY_SIZE] = "";
bool refusalLogged = false;

void MarkUnreadable(int failure) {
    std::snprintf(unreadable, sizeof unreadable, "%s", std::strerror(failure));
    refusalLogged = false;
    GameLogProblem(
        "Save.dat is there but could not be read (%s): this run starts from a new game and "
        "does not write over it",
        unreadable);
}

const char SAVE_FILE_NAME[] = "Save.dat";
// The new contents go here first and replace Save.dat only once they are on disk.
const char SAVE_TEMP_NAME[] = "Save.dat.tmp";

// One field of the file: where it lives in SaveData, its offset in the file, and its
// element size and count.
// Offsets as stored by every version of the game; they bind old save files.
struct FieldSpec {
    size_t memberOffset;
    int fileOffset;
    int elementSize;
    int count;
};

constexpr FieldSpec SAVE_LAYOUT[] = {
    {offsetof(SaveData, storyMissionUncleared), 0, 1, 18},
    {offsetof(SaveData, extraMissionLocked), 18, 1, 6},
    {offsetof(SaveData, chapterLocked), 24, 1, 6},
    {offsetof(SaveData, storyRewardLocked), 30, 1, 12},
    {offsetof(SaveData, freeBestScore), 42, 4, 6},
    {offsetof(SaveData, freeBestRank), 66, 4, 6},
    {offsetof(SaveData, freeBestDifficulty), 90, 4, 6},
    {offsetof(SaveData, achievementLocked), 114, 1, 10},
    {offsetof(SaveData, totalShotsFired), 124, 4, 1},
    {offsetof(SaveData, totalKills), 128, 4, 1},
    {offsetof(SaveData, freeModeLocked), 132, 1, 1},
    {offsetof(SaveData, mouseSensitivity), 133, 4, 1},
    {offsetof(SaveData, musicVolume), 137, 4, 1},
    {offsetof(SaveData, soundVolume), 141, 4, 1},
    {offsetof(SaveData, masterVolume), 145, 4, 1},
    {offsetof(SaveData, dNoiseEnabled), 149, 1, 1},
    {offsetof(SaveData, windowMode), 150, 4, 1},
    {offsetof(SaveData, imageColorDepth), 154, 4, 1},
};

static_assert(sizeof(float) == 4 && sizeof(int32_t) == 4);
static_assert(SAVE_LAYOUT[17].fileOffset + 4 == SAVE_FILE_SIZE);

// Copies one element between the file's little-endian bytes and memory. Integers and
// the float are moved as their 32-bit patterns, so any stored bit pattern (a NaN or
// an infinite sensitivity included) reads back as exactly that pattern.
void LoadElement(uint8_t* member, const uint8_t* bytes, int size) {
    if (size == 1) {
        *member = bytes[0];
        return;
    }
    uint32_t v = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                 uint32_t(bytes[3]) << 24;
    std::memcpy(member, &v, 4);
}

void StoreElement(uint8_t* bytes, const uint8_t* member, int size) {
    if (size == 1) {
        bytes[0] = *member;
        return;
    }
    uint32_t v;
    std::memcpy(&v, member, 4);
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(v >> (8 * i));
}

void EncodeSave(uint8_t out[SAVE_FILE_SIZE]) {
    auto* base = reinterpret_cast<uint8_t*>(&save);
    for (const FieldSpec& f : SAVE_LAYOUT) {
        for (int i = 0; i < f.count; ++i)
            StoreElement(out + f.fileOffset + i * f.elementSize,
                         base + f.memberOffset + i * f.elementSize, f.elementSize);
    }
}

}  // namespace

void SetSaveDefaults() {
    std::memset(save.storyMissionUncleared, 1, sizeof save.storyMissionUncleared);
    std::memset(save.extraMissionLocked, 1, sizeof save.extraMissionLocked);
    std::memset(save.chapterLocked, 1, sizeof save.chapterLocked);
    std::memset(save.storyRewardLocked, 1, sizeof save.storyRewardLocked);
    for (int i = 0; i < 6; ++i) {
        save.freeBestScore[i] = 0;
        save.freeBestRank[i] = 5;
        save.freeBestDifficulty[i] = 0;
    }
    std::memset(save.achievementLocked, 1, sizeof save.achievementLocked);
    save.totalShotsFired = 0;
    save.totalKills = 0;
    save.freeModeLocked = 1;
    save.mouseSensitivity = 1.0f;
    save.musicVolume = 50;
    save.soundVolume = 50;
    save.masterVolume = 125;
    save.dNoiseEnabled = 1;
    save.windowMode = 0;
    save.imageColorDepth = 16;
}

// Reads the fields in order as far as the file reaches. Each element (a flag byte, or
// one 32-bit value) is taken only when all its bytes are present: an element cut off
// by the end of the file, and every element after it, keeps the value it had before
// the call. Bytes after the 158th are ignored. Nothing is validated: the owners of
// the fields clamp them where they are used (the sensitivity may even be NaN or
// infinite here). Only a missing file is a new game; one that is there but cannot be
// read gives the defaults too, and is kept from being written over.
void ReadSaveFile() {
    unreadable[0] = 0;
    errno = 0;
    FILE* f = OsOpenFile(SAVE_FILE_NAME, "rb");
    if (!f) {
        const int failure = errno;
        SetSaveDefaults();
        if (failure != ENOENT)
            MarkUnreadable(failure ? failure : EIO);
        return;
    }
    uint8_t bytes[SAVE_FILE_SIZE];
    size_t have = 0;
    while (have < sizeof bytes) {
        size_t n = std::fread(bytes + have, 1, sizeof bytes - have, f);
        if (n == 0)
            break;
        have += n;
    }
    const int failure = std::ferror(f) ? (errno ? errno : EIO) : 0;
    std::fclose(f);
    if (failure) {
        SetSaveDefaults();
        MarkUnreadable(failure);
        return;
    }

    auto* base = reinterpret_cast<uint8_t*>(&save);
    for (const FieldSpec& field : SAVE_LAYOUT) {
        for (int i = 0; i < field.count; ++i) {
            size_t at = size_t(field.fileOffset + i * field.elementSize);
            if (at + size_t(field.elementSize) > have)
                return;
            LoadElement(base + field.memberOffset + i * field.elementSize, bytes + at,
                        field.elementSize);
        }
    }
}

// Writes the 158 bytes to a temporary file beside Save.dat, forces them to disk and
// only then renames the temporary file over Save.dat. A crash, a full disk or any
// other failure on the way leaves the previous Save.dat whole; the failure goes to
// qrnd.log with its reason.
void WriteSaveFile() {
    if (unreadable[0]) {
        if (!refusalLogged)
            GameLogProblem("Save.dat is not written: it could not be read at start (%s)",
                           unreadable);
        refusalLogged = true;
        return;
    }
    uint8_t bytes[SAVE_FILE_SIZE];
    EncodeSave(bytes);
    char why[PLAYER_FILE_WHY_SIZE];
    if (!WritePlayerFile(SAVE_FILE_NAME, SAVE_TEMP_NAME, bytes, sizeof bytes, why, sizeof why))
        GameLogProblem("Save.dat was not written: %s", why);
}

bool SaveFileUnreadable() {
    return unreadable[0] != 0;
}
