// The automatic player inside a headless run.

#include "autoplay_run.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/game_state.h"
#include "app/save_data.h"
#include "autoplay.h"
#include "battle/battle_state.h"
#include "outcome/results.h"
#include "platform/common/os_paths.h"
#include "platform/platform.h"

namespace {

// State of the automatic-player run, filled by AutoplayBegin and read by every other Autoplay*
// call; one file-scope instance holds it, so a process has one run.
struct AutoplayRun {
    bool active = false;
    Autoplayer player;
    RunnerOptions options;
    FILE* record = nullptr;  // the played input, as a script
    // Decides in AutoplayEnd whether the partial script is kept; AutoplayCheck sets it and nothing
    // here clears it.
    bool failed = false;
};

AutoplayRun ap;

// A little-endian field of the stored save.
int32_t Int32At(const unsigned char* b, int at) {
    // The byte at `at` is the lowest: bytes 01 00 00 80 give 0x80000001, which reads back as
    // -2147483647 after the cast.
    uint32_t v = uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24;
    return int32_t(v);
}

// True when each of the count bytes from at is exactly 0 or 1; a count of 0 passes.
bool FlagsValid(const unsigned char* b, int at, int count) {
    for (int i = 0; i < count; ++i) {
        if (b[at + i] > 1)
            return false;
    }
    return true;
}

// Checks count consecutive 4-byte fields from at against the inclusive lo..hi; for example (66, 6,
// 0, 5) covers bytes 66 to 89.
bool IntsInRange(const unsigned char* b, int at, int count, int lo, int hi) {
    for (int i = 0; i < count; ++i) {
        const int32_t v = Int32At(b, at + 4 * i);
        if (v < lo || v > hi)
            return false;
    }
    return true;
}

void UnlockEverything() {
    // Defaults are set first and the locks cleared after, so the saved state is the defaults with
    // every chapter, extra mission and free mode open.
    SetSaveDefaults();
    std::memset(save.extraMissionLocked, 0, sizeof save.extraMissionLocked);
    std::memset(save.chapterLocked, 0, sizeof save.chapterLocked);
    save.freeModeLocked = 0;
    // Persists the change through WriteSaveFile, which is why AutoplayBegin must run after the
    // working folder is entered.
    WriteSaveFile();
}

const char* OutcomeName(MissionOutcome o) {
    // Any outcome other than RESULTS or DEATH is reported as "none".
    return o == MissionOutcome::RESULTS ? "results" : o == MissionOutcome::DEATH ? "death" : "none";
}

}  // namespace

// Checks run in a fixed order and only the first failure is returned, with its name and value; an
// empty string means every check passed.
std::string BattleRangeFault() {
    const PlayerState& p = battle.player;
    char buf[160];
    // Formats with %g into the 160-byte buffer; integer fields pass through as double, so a score
    // of 12 prints as "12".
    auto fault = [&](const char* name, double v) {
        std::snprintf(buf, sizeof buf, "%s out of range: %g", name, v);
        return std::string(buf);
    };
    // Written as negated in-range tests so a NaN, which fails every comparison, is reported as out
    // of range too.
    if (!(p.posX >= FIELD_LEFT && p.posX <= FIELD_RIGHT))
        return fault("posX", p.posX);
    if (!(p.posY >= FIELD_TOP && p.posY <= FIELD_BOTTOM))
        return fault("posY", p.posY);
    if (!(p.health <= HEALTH_MAX))
        return fault("health", p.health);
    if (!(battle.timeLeft <= TIME_LEFT_MAX))
        return fault("timeLeft", battle.timeLeft);
    if (!(battle.skillGauge >= 0.0f && battle.skillGauge <= SKILL_GAUGE_MAX))
        return fault("skillGauge", battle.skillGauge);
    if (!(battle.combo >= 0.0f && battle.combo <= COMBO_MAX))
        return fault("combo", battle.combo);
    if (battle.score < 0 || battle.score > SCORE_MAX)
        return fault("score", battle.score);
    if (battle.killCount < 0)
        return fault("killCount", battle.killCount);
    // currentSlot is validated here before it indexes slotWeapon below, and each slot's weapon is
    // validated before it indexes WEAPON_DATA.
    if (p.currentSlot < 0 || p.currentSlot > 1)
        return fault("currentSlot", p.currentSlot);
    for (int s = 0; s < 2; ++s) {
        const int w = p.slotWeapon[s];
        if (w < 0 || w >= WEAPON_COUNT)
            return fault("slotWeapon", w);
        // A magazine may hold anything from empty up to that weapon's own magazineSize.
        if (p.magazine[s] < 0 || p.magazine[s] > WEAPON_DATA[w].magazineSize)
            return fault("magazine", p.magazine[s]);
        if (p.reserve[s] < 0)
            return fault("reserve", p.reserve[s]);
        // Under the skill the countdown steps by two and may rest one below zero.
        if (p.reloadTimer[s] < -1)
            return fault("reloadTimer", p.reloadTimer[s]);
    }
    // The weapon in hand must match the weapon of the selected slot.
    if (p.currentWeapon != p.slotWeapon[p.currentSlot])
        return fault("currentWeapon", p.currentWeapon);
    return {};
}

std::string SaveFileFault() {
    // One byte more than the expected size is read, so a longer file yields n above SAVE_FILE_SIZE
    // and is rejected rather than cut short.
    unsigned char b[SAVE_FILE_SIZE + 1];
    FILE* f = OsOpenFile("Save.dat", "rb");
    if (!f)
        return "Save.dat does not open";
    const size_t n = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    if (n != SAVE_FILE_SIZE)
        return "Save.dat holds " + std::to_string(n) + " bytes, not 158";
    float sensitivity = 0.0f;
    // memcpy takes the float's raw bytes in host layout without an unaligned or type-punned read.
    std::memcpy(&sensitivity, b + 133, sizeof sensitivity);
    // Byte runs that must each be 0 or 1: bytes 0 to 41, 114 to 123, 132 and 149.
    if (!FlagsValid(b, 0, 42) || !FlagsValid(b, 114, 10) || !FlagsValid(b, 132, 1) ||
        !FlagsValid(b, 149, 1))
        return "Save.dat: a flag byte is neither 0 nor 1";
    // Runs of int32 fields at 42, 66, 90 and 124, each run checked against its own inclusive
    // bounds.
    if (!IntsInRange(b, 42, 6, 0, 2147483647) || !IntsInRange(b, 66, 6, 0, 5) ||
        !IntsInRange(b, 90, 6, 0, 3) || !IntsInRange(b, 124, 2, 0, 2147483647))
        return "Save.dat: a record or counter out of range";
    // The float must lie in 0.1..2.0, so a NaN fails, and the field at 154 must hold exactly 16 or
    // 32.
    if (!(sensitivity >= 0.1f && sensitivity <= 2.0f) || !IntsInRange(b, 137, 2, 0, 100) ||
        !IntsInRange(b, 145, 1, 0, 250) || !IntsInRange(b, 150, 1, 0, 1) ||
        (Int32At(b, 154) != 16 && Int32At(b, 154) != 32))
        return "Save.dat: a setting out of range";
    // Progress and records read back as the game holds them.
    if (std::memcmp(b, save.storyMissionUncleared, 18) != 0)
        return "Save.dat: story progress differs from the game's";
    // The six fields from offset 42 must equal save.freeBestScore, so the file has to agree with
    // the in-memory save.
    for (int i = 0; i < 6; ++i) {
        if (Int32At(b, 42 + 4 * i) != save.freeBestScore[i])
            return "Save.dat: a free record differs from the game's";
    }
    return {};
}

// Writes one line in the --script syntax that the usage text lists, frame number first and then
// the event kind.
void WriteScriptLine(FILE* f, const ScriptEvent& ev) {
    switch (ev.type) {
        case ScriptEventType::KEY:
            std::fprintf(f, "%d key %d %s\n", ev.frame, ev.a, ev.b ? "down" : "up");
            break;
        case ScriptEventType::POINTER:
            std::fprintf(f, "%d pointer %d %d\n", ev.frame, ev.a, ev.b);
            break;
        case ScriptEventType::MOVE:
            std::fprintf(f, "%d move %d %d\n", ev.frame, ev.a, ev.b);
            break;
        case ScriptEventType::BUTTON:
            // Any button code other than MOUSE_INPUT_LEFT is written as right; a nonzero b is
            // written as down.
            std::fprintf(f, "%d button %s %s\n", ev.frame,
                         ev.a == MOUSE_INPUT_LEFT ? "left" : "right", ev.b ? "down" : "up");
            break;
        case ScriptEventType::CLOSE:
            std::fprintf(f, "%d close\n", ev.frame);
            break;
        case ScriptEventType::PAD_BUTTON:
            std::fprintf(f, "%d pad button %s %s\n", ev.frame, PadButtonName(ev.a),
                         ev.b ? "down" : "up");
            break;
        case ScriptEventType::PAD_AXIS:
            std::fprintf(f, "%d pad axis %s %d\n", ev.frame, PadAxisName(ev.a), ev.b);
            break;
    }
}

// Does nothing unless AutoplayBegin opened the record file, so runs without autoplay keep no copy.
void AutoplayRecord(const ScriptEvent& ev) {
    if (ap.record)
        WriteScriptLine(ap.record, ev);
}

// Returns early when nothing is open, so a second call or a run without autoplay does nothing.
void AutoplayEnd() {
    if (!ap.record)
        return;
    // Closed before the rename or removal so every line is flushed and the file is no longer held
    // open.
    std::fclose(ap.record);
    ap.record = nullptr;
    const std::string partial = ap.options.failureScript + ".partial";
    // Kept under the failure name only when AutoplayCheck reported a failure; a passing run leaves
    // no script behind.
    if (ap.failed)
        OsRenameFile(partial.c_str(), ap.options.failureScript.c_str());
    else
        OsRemoveFile(partial.c_str());
}

bool AutoplayBegin(const RunnerOptions& options, std::string& error) {
    // Options are stored even when the player is off, and --unlock-all takes effect without
    // --autoplay too.
    ap.active = options.autoplay;
    ap.options = options;
    if (options.unlockAll)
        UnlockEverything();
    if (!ap.active)
        return true;
    std::vector<AutoplayMission> missions;
    // The mission list is parsed before the record file is opened, so a bad list leaves no partial
    // file.
    if (!ParseMissionList(options.missions, missions, error))
        return false;
    ap.player.Start(missions);
    const std::string partial = options.failureScript + ".partial";
    ap.record = OsOpenFile(partial.c_str(), "wb");
    if (!ap.record) {
        error = "cannot write " + partial;
        return false;
    }
    // A header line naming the seed and, when set, --unlock-all, the options a replay must repeat.
    std::fprintf(ap.record,
                 "# Input played by the automatic player (--seed %u%s); replay it "
                 "with --script.\n",
                 options.seed, options.unlockAll ? ", --unlock-all" : "");
    return true;
}

bool AutoplayActive() {
    return ap.active;
}

void AutoplayEvents(int frame, std::vector<ScriptEvent>& out) {
    if (ap.active)
        ap.player.Decide(frame, out);
}

// Returns true while missions remain; with three missions, once the third ends current() is 3 and
// the false return ends the run.
bool AutoplayCheck(int frame, bool& failed) {
    if (!ap.active)
        return true;
    Autoplayer& pl = ap.player;
    std::string fault;
    // By default a fault is charged to the mission now playing.
    size_t index = pl.current();
    // Battle values are checked only in the battle scene and only while it is not loading.
    if (game.scene == SCENE_BATTLE && !game.loading)
        fault = BattleRangeFault();
    // When a battle has just ended the player has already moved on, so the finished mission is
    // current() - 1.
    if (fault.empty() && pl.battleJustEnded()) {
        index = pl.current() - 1;
        const AutoplayMission& m = pl.missions()[index];
        // A battle with no outcome is a fault in itself; otherwise Save.dat is read back and
        // checked.
        if (pl.lastOutcome() == MissionOutcome::NONE)
            fault = "the battle ended with neither the results nor the death screen";
        else
            fault = SaveFileFault();
        // The board's final score exists only after the results; a death scores nothing.
        const int finalScore = pl.lastOutcome() == MissionOutcome::RESULTS ? results.finalScore : 0;
        std::printf("autoplay: %s seed %u %s frame %d score %d finalScore %d kills %d/%d\n",
                    MissionName(m).c_str(), ap.options.seed, OutcomeName(pl.lastOutcome()), frame,
                    battle.score, finalScore, battle.killCount, battle.spawnBudget);
        std::fflush(stdout);
    }
    // A mission counts as stuck once more than missionFrames have passed since it started: started
    // at frame 1000 with 36000 allowed, frame 37001 fails.
    if (fault.empty() && index < pl.missions().size() &&
        frame - pl.missionStartFrame() > ap.options.missionFrames)
        fault = "the mission did not end within " + std::to_string(ap.options.missionFrames) +
                " frames";
    if (!fault.empty()) {
        // "-" names the mission when index is past the end of the list.
        const std::string name =
            index < pl.missions().size() ? MissionName(pl.missions()[index]) : "-";
        std::fprintf(stderr, "autoplay: FAILED %s seed %u frame %d: %s\n", name.c_str(),
                     ap.options.seed, frame, fault.c_str());
        std::fprintf(stderr, "autoplay: input written to %s (replay with --script%s)\n",
                     ap.options.failureScript.c_str(),
                     ap.options.unlockAll ? " and --unlock-all" : "");
        ap.failed = true;
        // The caller's flag is only ever set, never cleared, so an earlier failure it holds is
        // kept.
        failed = true;
        return false;
    }
    return pl.current() < pl.missions().size();
}
