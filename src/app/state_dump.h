#pragma once
// The state dump of the game, for headless runs and --dump-at-exit: one JSON object per
// frame with the game's own field names as keys. Each subsystem writes its fields in its
// own routine below, so a new field is one line in that subsystem's routine.

#include <cstdint>
#include <string>

// A small writer of compact JSON into one string (the runner may allocate; the game
// never sees this).
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    // Starts an object value under `key` (close with EndObject).
    void BeginObject(const char* key);
    void Int(const char* key, long long value);
    void Float(const char* key, double value);   // null when not finite
    void Float32(const char* key, float value);  // shortest text that reads back the same float
    void Bool(const char* key, bool value);
    void String(const char* key, const char* value);
    void IntArray(const char* key, const int32_t* values, int count);
    void ByteArray(const char* key, const uint8_t* values, int count);
    // Starts an array value under `key` whose elements are objects (BeginObject()).
    void BeginArray(const char* key);
    void EndArray();
    const std::string& Text() const { return out_; }
    void Clear();

private:
    void Key(const char* key);
    void Separator();
    std::string out_;
    bool first_[16] = {};
    int depth_ = 0;
};

// The whole dump of the current state, one line ending in '\n'.
std::string DumpState(int frame);

// Sections of the dump, in the order they are written.
void DumpFrame(JsonWriter& w, int frame);  // frame fields of the game state
void DumpInput(JsonWriter& w);             // pointer, buttons, sensitivity
void DumpLoading(JsonWriter& w);           // the loading screen, sound, logos and title
void DumpBattle(JsonWriter& w);            // mission values and the player
void DumpCombat(JsonWriter& w);            // what the chain's score multiplier stands at
void DumpEnemies(JsonWriter& w);           // spawning values and the live enemy slots
void DumpOutcome(JsonWriter& w);           // results, death screen, tutorial messages
void DumpStory(JsonWriter& w);             // story select, unlock banner, text pages
void DumpActive(JsonWriter& w);            // inside "active": active records per pool
void DumpSave(JsonWriter& w);              // inside "save": every save field
void DumpFreeAndConfig(JsonWriter& w);     // free select choices and hovers, config hover
