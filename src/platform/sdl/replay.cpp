// The replay journal of the real backend: recording writes every reading the game
// takes from the machine (the input state after each message pump, as the player's
// bindings made it; the clock, the pending load count, the sound states); playback
// hands the recorded readings back in the same order, so the game runs the recorded
// session again exactly.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/os_paths.h"
#include "platform/common/replay_format.h"
#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/loader.h"

namespace {

enum class Mode { OFF, RECORD, PLAY };

struct Journal {
    Mode mode = Mode::OFF;
    FILE* out = nullptr;
    std::vector<uint8_t> bytes;
    size_t offset = 0;
    bool failed = false;  // a write failed, or playback left the recording
};

Journal journal;
// While the entry point's flip hook runs (dumps, screenshots): its readings are not
// the game's and pass by the journal.
bool suspended = false;

constexpr const char* SAVE_NAME = "Save.dat";

std::string SavePath() {
    const std::string& dir = gBackend.workDir;
    if (dir.empty())
        return SAVE_NAME;
    return dir.back() == '/' ? dir + SAVE_NAME : dir + "/" + SAVE_NAME;
}

void StopRecording() {
    if (journal.out && std::fclose(journal.out) != 0)
        journal.failed = true;
    journal.out = nullptr;
}

void Record(bool ok) {
    if (!ok && !journal.failed) {
        std::fprintf(stderr, "qrnd: cannot write the recording; recording stopped\n");
        journal.failed = true;
        StopRecording();
        journal.mode = Mode::OFF;
    }
}

// The next recorded reading of this kind; false (and the run ends) when the game asks
// for something the recording does not hold next.
bool Next(ReplayTag tag, ReplayRecord* record) {
    if (journal.failed)
        return false;
    ReplayRead r =
        ReplayReadRecord(journal.bytes.data(), journal.bytes.size(), &journal.offset, record);
    if (r == ReplayRead::RECORD && record->tag == tag)
        return true;
    if (r == ReplayRead::END) {
        // The recording is over: the session ended here.
        gBackend.ended = true;
        journal.failed = tag != REPLAY_PUMP;
    } else if (r == ReplayRead::BAD) {
        std::fprintf(stderr, "qrnd: the replay is damaged at byte %zu; the run stops here\n",
                     journal.offset);
        journal.failed = true;
        gBackend.ended = true;
    } else {
        static const char* const KINDS[] = {"?", "input", "clock", "load count", "sound state"};
        std::fprintf(stderr,
                     "qrnd: the replay no longer matches the game at byte %zu: the game read "
                     "the %s where the recording holds the %s; the run stops here\n",
                     journal.offset, KINDS[tag], KINDS[record->tag]);
        journal.failed = true;
        gBackend.ended = true;
    }
    if (journal.failed)
        journal.mode = Mode::OFF;
    return false;
}

}  // namespace

void JournalPump() {
    if (suspended)
        return;
    if (journal.mode == Mode::RECORD) {
        ReplayPump pump;
        pump.flags = uint8_t((gBackend.closeRequested ? REPLAY_FLAG_CLOSE : 0) |
                             (gBackend.focusLost ? REPLAY_FLAG_FOCUS_LOST : 0) |
                             (gBackend.ended ? REPLAY_FLAG_ENDED : 0));
        pump.buttons = uint8_t(GetMouseInput() & 3);
        char keys[256];
        GetHitKeyStateAll(keys);
        for (int k = 0; k < 256; ++k)
            if (keys[k])
                pump.keyBits[k / 8] |= uint8_t(1u << (k % 8));
        pump.pointerX = gBackend.pointerX;
        pump.pointerY = gBackend.pointerY;
        Record(ReplayWritePump(journal.out, pump));
    } else if (journal.mode == Mode::PLAY) {
        ReplayRecord rec;
        if (!Next(REPLAY_PUMP, &rec))
            return;
        const ReplayPump& pump = rec.pump;
        // The readings the game took, after the recorded session's bindings: today's
        // bindings play no part.
        for (int k = 0; k < 256; ++k)
            gBackend.gameKeys[k] = (pump.keyBits[k / 8] >> (k % 8)) & 1;
        gBackend.gameButtons = pump.buttons;
        gBackend.pointerX = pump.pointerX;
        gBackend.pointerY = pump.pointerY;
        gBackend.closeRequested = pump.flags & REPLAY_FLAG_CLOSE;
        gBackend.focusLost = pump.flags & REPLAY_FLAG_FOCUS_LOST;
        if (pump.flags & REPLAY_FLAG_ENDED)
            gBackend.ended = true;
    }
}

namespace {

int JournalValue(ReplayTag tag, int live) {
    if (suspended)
        return live;
    if (journal.mode == Mode::RECORD) {
        Record(ReplayWriteValue(journal.out, tag, live));
    } else if (journal.mode == Mode::PLAY) {
        ReplayRecord rec;
        if (Next(tag, &rec))
            return rec.value;
    }
    return live;
}

}  // namespace

int JournalClock(int live) {
    return JournalValue(REPLAY_CLOCK, live);
}

int JournalSound(int live) {
    return JournalValue(REPLAY_SOUND, live);
}

int JournalSystemLanguage(int live) {
    return JournalValue(REPLAY_SYSTEM_LANGUAGE, live);
}

int JournalLoads(int live) {
    if (journal.mode != Mode::PLAY || suspended)
        return JournalValue(REPLAY_LOADS, live);
    int recorded = JournalValue(REPLAY_LOADS, live);
    // Loading ended in the recorded session: everything must be usable here too
    // before the game touches it.
    if (recorded == 0 && live != 0)
        LoaderFinishAll();
    return recorded;
}

void JournalSuspend(bool suspend) {
    suspended = suspend;
}

void JournalClose() {
    StopRecording();
    gBackend.inputFromJournal = false;
    journal.mode = Mode::OFF;
    journal.bytes = std::vector<uint8_t>();
}

bool PlatformRecordTo(const char* path) {
    if (!path)
        return false;
    StopRecording();  // a new journal replaces any earlier one
    ReplayHeader header;
    header.seed = gBackend.seed;
    if (FILE* f = OsOpenFile(SavePath().c_str(), "rb")) {
        header.savePresent = true;
        header.saveLength = int(std::fread(header.save, 1, sizeof header.save, f));
        std::fclose(f);
    }
    journal = Journal{};
    journal.out = OsOpenFile(path, "wb");
    if (!journal.out || !ReplayWriteHeader(journal.out, header)) {
        StopRecording();
        return false;
    }
    journal.mode = Mode::RECORD;
    return true;
}

bool PlatformReplayFrom(const char* path, std::string* error) {
    StopRecording();
    journal = Journal{};
    FILE* f = path ? OsOpenFile(path, "rb") : nullptr;
    if (!f) {
        *error = std::string("cannot read the replay ") + (path ? path : "");
        return false;
    }
    uint8_t chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        journal.bytes.insert(journal.bytes.end(), chunk, chunk + n);
    std::fclose(f);
    ReplayHeader header;
    if (!ReplayReadHeader(journal.bytes.data(), journal.bytes.size(), &header, &journal.offset)) {
        *error = std::string(path) + " is not a replay of this game (or of another version)";
        journal = Journal{};
        return false;
    }
    // The session's start: its seed and the save file it read.
    gBackend.seed = header.seed;
    gBackend.configured = true;
    SRand(int(header.seed));
    std::string save = SavePath();
    OsRemoveFile(save.c_str());
    if (header.savePresent) {
        FILE* s = OsOpenFile(save.c_str(), "wb");
        bool ok = s && std::fwrite(header.save, 1, size_t(header.saveLength), s) ==
                           size_t(header.saveLength);
        if (!s || std::fclose(s) != 0 || !ok) {
            *error = "cannot write " + save + " for the replay";
            journal = Journal{};
            return false;
        }
    }
    journal.mode = Mode::PLAY;
    gBackend.inputFromJournal = true;
    return true;
}

bool PlatformReplayFailed() {
    return journal.failed;
}
