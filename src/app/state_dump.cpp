// The state dump: one JSON object per frame with the game's own field names as keys,
// written by the headless runner and by the game's --dump-at-exit. Each section is one
// routine; add a subsystem's fields in its own routine.

#include "app/state_dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "battle/rewards.h"
#include "enemy/enemy_table.h"
#include "frontend/briefing.h"
#include "frontend/config_screen.h"
#include "frontend/free_select.h"
#include "frontend/logo_title.h"
#include "frontend/story_select.h"
#include "outcome/results.h"
#include "outcome/tutorial_messages.h"

// ---- JSON writer -------------------------------------------------------------

void JsonWriter::Clear() {
    out_.clear();
    depth_ = 0;
}

void JsonWriter::Separator() {
    if (depth_ > 0 && !first_[depth_]) {
        out_ += ',';
    }
    if (depth_ > 0) {
        first_[depth_] = false;
    }
}

void JsonWriter::Key(const char* key) {
    Separator();
    out_ += '"';
    out_ += key;
    out_ += "\":";
}

void JsonWriter::BeginObject() {
    Separator();
    out_ += '{';
    ++depth_;
    first_[depth_] = true;
}

void JsonWriter::BeginObject(const char* key) {
    Key(key);
    out_ += '{';
    ++depth_;
    first_[depth_] = true;
}

void JsonWriter::EndObject() {
    out_ += '}';
    --depth_;
}

void JsonWriter::Int(const char* key, long long value) {
    Key(key);
    out_ += std::to_string(value);
}

namespace {

// The shortest text that reads back as the same value of its own type (so a 32-bit
// field prints as the float it holds); JSON has no NaN or infinity, so those are null.
template <typename T>
void AppendNumber(std::string& out, T value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[64];
#ifdef __cpp_lib_to_chars
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
#else
    // A C++ library without the floating-point to_chars (the browser build's): the
    // fewest significant digits that read back as the same value.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
        if (T(std::strtod(buf, nullptr)) == value)
            break;
    }
    out += buf;
#endif
}

}  // namespace

void JsonWriter::Float(const char* key, double value) {
    Key(key);
    AppendNumber(out_, value);
}

void JsonWriter::Float32(const char* key, float value) {
    Key(key);
    AppendNumber(out_, value);
}

void JsonWriter::Bool(const char* key, bool value) {
    Key(key);
    out_ += value ? "true" : "false";
}

void JsonWriter::String(const char* key, const char* value) {
    Key(key);
    out_ += '"';
    for (const char* p = value; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out_ += esc;
        } else {
            out_ += static_cast<char>(c);
        }
    }
    out_ += '"';
}

namespace {

// A JSON array of integers.
template <typename T>
void AppendIntArray(std::string& out, const T* values, int count) {
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i) {
            out += ',';
        }
        out += std::to_string(values[i]);
    }
    out += ']';
}

}  // namespace

void JsonWriter::IntArray(const char* key, const int32_t* values, int count) {
    Key(key);
    AppendIntArray(out_, values, count);
}

void JsonWriter::ByteArray(const char* key, const uint8_t* values, int count) {
    Key(key);
    AppendIntArray(out_, values, count);
}

// ---- The whole dump ----------------------------------------------------------

std::string DumpState(int frame) {
    JsonWriter w;
    w.BeginObject();
    DumpFrame(w, frame);
    DumpInput(w);
    DumpLoading(w);
    DumpBattle(w);
    DumpCombat(w);
    DumpEnemies(w);
    DumpStory(w);
    DumpOutcome(w);
    DumpFreeAndConfig(w);
    w.BeginObject("active");
    DumpActive(w);
    w.EndObject();
    w.BeginObject("save");
    DumpSave(w);
    w.EndObject();
    w.EndObject();
    return w.Text() + "\n";
}

// ---- Frame state ---------------------------------------------------------------

void DumpFrame(JsonWriter& w, int frame) {
    w.Int("frame", frame);
    w.Int("scene", game.scene);
    w.Int("sceneFade", game.sceneFade);
    w.Int("loading", game.loading);
    w.Int("paused", game.paused);
    w.Int("quitPromptOpen", game.quitPromptOpen);
    w.Int("quitRequested", game.quitRequested);
}

// ---- Input ---------------------------------------------------------------------

void DumpInput(JsonWriter& w) {
    w.Int("mouseX", input.mouseX);
    w.Int("mouseY", input.mouseY);
    w.Int("leftDown", input.leftDown);
    w.Int("rightDown", input.rightDown);
    w.Float32("mouseSensitivity", save.mouseSensitivity);
    w.Int("sensitivityPercent", input.sensitivityPercent);
    w.Int("sensitivityNoticeFrames", input.sensitivityNoticeFrames);
}

// ---- Loading screen ------------------------------------------------------------

void DumpLoading(JsonWriter& w) {
    w.Int("loadTotal", game.loadTotal);
    w.Int("loadPercent", loadingScreen.loadPercent);
    w.Int("loadHoldTimer", loadingScreen.loadHoldTimer);
    // Music and effects: the track playing after the frame, and the requests that the
    // frame's UpdateSound carried out (they are cleared once carried out).
    w.Int("musicPlaying", PlayingMusicSlot());
    w.ByteArray("musicRequest", lastSoundFrame.musicRequest, MUSIC_SLOT_COUNT);
    w.ByteArray("effectRequest", lastSoundFrame.effectRequest, EFFECT_SLOT_COUNT);
    w.Int("stopHeartbeat", lastSoundFrame.stopHeartbeat);
    // Logo sequence and title.
    w.Int("logoIndex", titleState.logoIndex);
    w.Int("logoHold", titleState.logoHold);
    w.Int("titleHover", titleState.titleHover);
}

// ---- Battle --------------------------------------------------------------------

namespace {
void BoolPair(JsonWriter& w, const char* key, const bool (&values)[2]) {
    const int32_t ints[2] = {values[0] ? 1 : 0, values[1] ? 1 : 0};
    w.IntArray(key, ints, 2);
}
}  // namespace

void DumpBattle(JsonWriter& w) {
    const BattleState& b = battle;
    const PlayerState& p = b.player;
    // Mission values.
    w.Float32("timeLeft", b.timeLeft);
    w.Int("killCount", b.killCount);
    w.Int("score", b.score);
    w.Float32("combo", b.combo);
    w.Int("comboTimer", b.comboTimer);
    w.Int("maxCombo", b.maxCombo);
    w.Float32("skillGauge", b.skillGauge);
    w.Bool("skillActive", b.skillActive);
    w.Bool("skillWasActive", b.skillWasActive);
    w.Int("skillCutIn", b.skillCutIn);
    w.Int("skillCutInCounter", b.skillCutInCounter);
    w.Int("skillCutInAlpha", b.skillCutInAlpha);
    w.Int("deathCountdown", b.deathCountdown);
    w.Bool("missionOver", b.missionOver);
    w.Int("startCutIn", b.startCutIn);
    w.Int("fireMarkerTimer", b.fireMarkerTimer);
    w.Bool("fireMarkerVisible", b.fireMarkerVisible);
    w.Int("hitMarkerTimer", b.hitMarkerTimer);
    w.Bool("hitMarkerVisible", b.hitMarkerVisible);
    w.IntArray("pendingEjection", b.pendingEjection, PENDING_EJECTION_COUNT);
    w.IntArray("ejectionDelay", b.ejectionDelay, PENDING_EJECTION_COUNT);
    // Set-up values.
    w.Int("battleMap", b.battleMap);
    w.Int("battleMusicTrack", b.battleMusicTrack);
    w.Int("battleCharacter", b.battleCharacter);
    w.Int("difficultyLevel", b.difficultyLevel);
    w.Int("gameMode", b.gameMode);
    w.Int("storyMission", b.storyMission);
    // Spawning and drops.
    w.Int("spawnClock", b.spawnClock);
    w.Int("waveCounter", b.waveCounter);
    w.Int("spawnCounter", b.spawnCounter);
    w.IntArray("tierSpawned", b.tierSpawned, ENEMY_TIER_COUNT);
    w.Int("spawnBudget", b.spawnBudget);
    w.Int("dropThreshold", b.dropThreshold);
    // Display values.
    w.Int("cutAlpha", b.cutAlpha);
    w.Int("skillOverlayAlpha", b.skillOverlayAlpha);
    w.Int("damageOverlayAlpha", b.damageOverlayAlpha);
    w.Int("noiseScroll", b.noiseScroll);
    // The player.
    w.Float("posX", p.posX);
    w.Float("posY", p.posY);
    w.Float("facing", p.facing);
    w.Int("currentWeapon", p.currentWeapon);
    w.IntArray("magazine", p.magazine, 2);
    w.IntArray("reserve", p.reserve, 2);
    w.Int("currentSlot", p.currentSlot);
    w.Int("lastShotTime", p.lastShotTime);
    w.Float32("health", p.health);
    w.Int("damageTicks", p.damageTicks);
    w.Float32("damagePerTick", p.damagePerTick);
    w.IntArray("slotWeapon", p.slotWeapon, 2);
    w.Int("skillType", p.skillType);
    BoolPair(w, "reloading", p.reloading);
    w.IntArray("reloadTimer", p.reloadTimer, 2);
    w.Int("burstCounter", p.burstCounter);
    w.Int("moveSpeed", p.moveSpeed);
}

// ---- Combat --------------------------------------------------------------------

// Score, chain, skill, hit marker and damage fields are the battle's own (above); the
// pools' counts are in "active". This adds the multiplier the chain stands at: 1, 1.5,
// 2, 3, 4, 5 or 10 times an enemy's value.
void DumpCombat(JsonWriter& w) {
    w.Float("comboMultiplier", ComboPoints(10, battle.combo) / 10.0);
}

// ---- Enemies: the live slots of the enemy table --------------------------------------

void JsonWriter::BeginArray(const char* key) {
    Key(key);
    out_ += '[';
    ++depth_;
    first_[depth_] = true;
}

void JsonWriter::EndArray() {
    out_ += ']';
    --depth_;
}

namespace {
// The type a slot was made from: behaviour and score together tell every type apart
// (the tutorial's copies score differently, the minion scores 10); -1 if none matches.
int EnemySlotType(const EnemySlot& e) {
    for (int t = 0; t < ENEMY_TYPE_COUNT; ++t) {
        const EnemyType& row = EnemyTypeTable[t];
        if (row.behaviour == e.behaviour && row.score == e.score)
            return t;
    }
    return -1;
}
}  // namespace

void DumpEnemies(JsonWriter& w) {
    w.BeginArray("enemyTable");
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
        const EnemySlot& e = EnemyTable[i];
        if (!e.active)
            continue;
        w.BeginObject();
        w.Int("slot", i);
        w.Int("type", EnemySlotType(e));
        w.Float("x", e.x);
        w.Float("y", e.y);
        w.Float("angle", e.angle);
        w.Int("hp", e.hp);
        w.Int("tier", e.tier);
        w.Int("behaviour", e.behaviour);
        w.Int("actionTimer", e.actionTimer);
        w.Int("stunTimer", e.stunTimer);
        w.Bool("hitFlag", e.hitFlag);
        w.Int("rangeOffset", e.rangeOffset);
        w.Float("speed", e.speed);
        w.Int("attackPower", e.attackPower);
        w.Int("score", e.score);
        w.EndObject();
    }
    w.EndArray();
}

// ---- Pools: number of active records, keyed by pool name -------------------------

void DumpActive(JsonWriter& w) {
    w.Int("enemies", CountActive(EnemyTable));
    w.Int("shots", CountActive(battle.shots));
    w.Int("enemyAttacks", CountActive(battle.enemyAttacks));
    w.Int("shellCases", CountActive(battle.shellCases));
    w.Int("muzzleFlashes", CountActive(battle.muzzleFlashes));
    w.Int("explosions", CountActive(battle.explosions));
    w.Int("scorches", CountActive(battle.scorches));
    w.Int("bombs", CountActive(battle.bombs));
    w.Int("supplies", CountActive(battle.supplies));
    w.Int("timeBonusPopups", CountActive(battle.timeBonusPopups));
    w.Int("bloodStains", CountActive(battle.bloodStains));
}

// ---- Save data -----------------------------------------------------------------

namespace {
template <int N>
void Bytes(JsonWriter& w, const char* key, const uint8_t (&values)[N]) {
    w.ByteArray(key, values, N);
}
template <int N>
void Ints(JsonWriter& w, const char* key, const int32_t (&values)[N]) {
    w.IntArray(key, values, N);
}
}  // namespace

void DumpSave(JsonWriter& w) {
    Bytes(w, "storyMissionUncleared", save.storyMissionUncleared);
    Bytes(w, "extraMissionLocked", save.extraMissionLocked);
    Bytes(w, "chapterLocked", save.chapterLocked);
    Bytes(w, "storyRewardLocked", save.storyRewardLocked);
    Ints(w, "freeBestScore", save.freeBestScore);
    Ints(w, "freeBestRank", save.freeBestRank);
    Ints(w, "freeBestDifficulty", save.freeBestDifficulty);
    Bytes(w, "achievementLocked", save.achievementLocked);
    w.Int("totalShotsFired", save.totalShotsFired);
    w.Int("totalKills", save.totalKills);
    w.Int("freeModeLocked", save.freeModeLocked);
    w.Float32("mouseSensitivity", save.mouseSensitivity);
    w.Int("musicVolume", save.musicVolume);
    w.Int("soundVolume", save.soundVolume);
    w.Int("masterVolume", save.masterVolume);
    w.Int("dNoiseEnabled", save.dNoiseEnabled);
    w.Int("windowMode", save.windowMode);
    w.Int("imageColorDepth", save.imageColorDepth);
    Bytes(w, "chapterLockedSeen", save.chapterLockedSeen);
    Bytes(w, "extraMissionLockedSeen", save.extraMissionLockedSeen);
    w.Int("freeModeLockedSeen", save.freeModeLockedSeen);
    Bytes(w, "achievementSnapshot", save.achievementSnapshot);
}

// ---- Results, death screen and tutorial messages ---------------------------------

void DumpOutcome(JsonWriter& w) {
    // Which end-of-battle screen the battle scene runs: none while it plays, then the
    // results, or the darkening after a death and the death screen.
    const char* phase = "playing";
    if (game.scene != SCENE_BATTLE) {
        phase = "none";
    } else if (battle.player.health <= 0.0f) {
        phase = battle.deathCountdown > 0 ? "dying" : "death";
    } else if (battle.missionOver) {
        phase = "results";
    }
    w.String("outcomePhase", phase);
    w.Int("killPercent", results.killPercent);
    w.Int("comboScore", results.comboScore);
    w.Int("scoreMultiplier", results.scoreMultiplier);
    w.Int("finalScore", results.finalScore);
    w.Int("resultRank", results.resultRank);
    int32_t earned[ACHIEVEMENT_COUNT];
    int n = 0;
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) {
        if (AchievementIsNew(i))
            earned[n++] = i;
    }
    w.IntArray("newAchievements", earned, n);
    w.Int("tutorialClock", tutorial.tutorialClock);
    w.Int("messageIndex", tutorial.messageIndex);
    w.Int("messageLines", tutorial.messageLines);
    w.Int("messageY", tutorial.messageY);
}

// ---- Story select and text pages -----------------------------------------------

namespace {
// The banner picture by its file's ending: "chap", "free", "ex1".."ex6", or "" for none.
const char* NoticeBannerName(ImageHandle image) {
    static const char* const kExtra[6] = {"ex1", "ex2", "ex3", "ex4", "ex5", "ex6"};
    if (image == -1)
        return "";
    if (image == assets.informUnlockChap)
        return "chap";
    if (image == assets.informUnlockFree)
        return "free";
    for (int i = 0; i < 6; ++i) {
        if (image == assets.informUnlockEx[i])
            return kExtra[i];
    }
    return "";
}
}  // namespace

void DumpStory(JsonWriter& w) {
    const StorySelectState& s = storySelect;
    w.Int("storyPage", storyPage);
    w.Int("storyChapter", s.storyChapter);
    w.Int("storyDifficulty", s.storyDifficulty);
    w.Int("missionCharacter", s.missionCharacter);
    w.Int("chapterHover", s.chapterHover);
    w.Int("chapterHoverPrev", s.chapterHoverPrev);
    w.Int("sideHover", s.sideHover);
    w.Int("sideHoverPrev", s.sideHoverPrev);
    w.Int("difficultyHover", s.difficultyHover);
    w.Int("difficultyHoverPrev", s.difficultyHoverPrev);
    w.Int("cutInX", s.cutInX);
    w.Int("eqTabX", s.eqTabX);
    w.Int("noticeActive", s.noticeActive);
    w.Int("noticeX", s.noticeX);
    w.Int("noticeCounter", s.noticeCounter);
    w.String("noticeImage", NoticeBannerName(s.noticeImage));
    w.Int("briefingPage", briefing.briefingPage);
}

// ---- Free select and config ----------------------------------------------------

// The settings being edited are the save fields ("save" object and mouseSensitivity).
void DumpFreeAndConfig(JsonWriter& w) {
    const FreeSelectState& f = freeSelect;
    w.Int("freePage", f.freePage);
    w.Int("freeMap", f.freeMap);
    w.Int("freeCharacter", f.freeCharacter);
    w.Int("mapHover", f.mapHover);
    w.Int("characterHover", f.characterHover);
    w.Int("freeDifficultyHover", f.difficultyHover);
    w.Int("freeCutInX", f.freeCutInX);
    w.Int("freeCutInBackX", f.freeCutInBackX);
    w.Int("freeEqTabX", f.freeEqTabX);
    w.Int("sensArrowHover", configScreen.sensArrowHover);
}
