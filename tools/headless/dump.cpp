// The state dump of a headless run. Each section is one routine; add a subsystem's
// fields in its own routine.

#include "dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"

// ---- JSON writer -------------------------------------------------------------

void JsonWriter::Clear() {
    // Resets the text and the nesting; the first_ flags are set again by the next BeginObject.
    out_.clear();
    depth_ = 0;
}

void JsonWriter::Separator() {
    // At depth 0 nothing gets a comma; inside an object every item after the first does, so "a"
    // then "b" gives {"a":1,"b":2}.
    if (depth_ > 0 && !first_[depth_]) {
        out_ += ',';
    }
    if (depth_ > 0) {
        first_[depth_] = false;
    }
}

// The key is written without escaping, so it must hold no quote, backslash or control character.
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
    // The new level starts with no item yet, so its first key gets no comma.
    first_[depth_] = true;
}

void JsonWriter::BeginObject(const char* key) {
    // Like BeginObject, but the new object is the value of key in the enclosing object.
    Key(key);
    out_ += '{';
    ++depth_;
    first_[depth_] = true;
}

void JsonWriter::EndObject() {
    // Each EndObject must pair with an earlier BeginObject; depth_ is not checked here.
    out_ += '}';
    --depth_;
}

void JsonWriter::Int(const char* key, long long value) {
    Key(key);
    out_ += std::to_string(value);
}

void JsonWriter::Float(const char* key, double value) {
    Key(key);
    // JSON has no NaN or infinity, so those values are written as null.
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    char buf[64];
    // to_chars with no precision writes the shortest text that reads back to the same double.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, res.ptr);
}

void JsonWriter::Float32(const char* key, float value) {
    Key(key);
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    char buf[64];
    // The float overload keeps float precision: 0.1f prints as 0.1, not as the widened double
    // 0.10000000149011612.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, res.ptr);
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

void JsonWriter::IntArray(const char* key, const int32_t* values, int count) {
    Key(key);
    out_ += '[';
    for (int i = 0; i < count; ++i) {
        // A comma goes only between items, so a count of 0 gives [].
        if (i) {
            out_ += ',';
        }
        out_ += std::to_string(values[i]);
    }
    out_ += ']';
}

void JsonWriter::ByteArray(const char* key, const uint8_t* values, int count) {
    Key(key);
    out_ += '[';
    for (int i = 0; i < count; ++i) {
        if (i) {
            out_ += ',';
        }
        // to_string of a uint8_t prints its number, so 1 becomes "1" and not a control character.
        out_ += std::to_string(values[i]);
    }
    out_ += ']';
}

// ---- The whole dump ----------------------------------------------------------

std::string DumpState(int frame) {
    JsonWriter w;
    // Frame, input, loading and battle fields sit flat in the top object; pools and save are
    // nested under "active" and "save".
    w.BeginObject();
    DumpFrame(w, frame);
    DumpInput(w);
    DumpLoading(w);
    DumpBattle(w);
    w.BeginObject("active");
    DumpActive(w);
    w.EndObject();
    w.BeginObject("save");
    DumpSave(w);
    w.EndObject();
    w.EndObject();
    // The trailing newline makes each dump end its line, as the trace's one-object-a-line form
    // needs.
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
    // Sensitivity comes from the save, so it appears here and again under "save".
    w.Float32("mouseSensitivity", save.mouseSensitivity);
    w.Int("sensitivityPercent", input.sensitivityPercent);
    w.Int("sensitivityNoticeFrames", input.sensitivityNoticeFrames);
}

// ---- Loading screen ------------------------------------------------------------

void DumpLoading(JsonWriter& w) {
    w.Int("loadTotal", game.loadTotal);
}

// ---- Battle --------------------------------------------------------------------

void DumpBattle(JsonWriter& w) {
    (void)w;
}

// ---- Pools: number of active records, keyed by pool name -------------------------

void DumpActive(JsonWriter& w) {
    (void)w;
}

// ---- Save data -----------------------------------------------------------------

namespace {
// N is deduced from the array's declared extent, so each field is dumped at its full length.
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
