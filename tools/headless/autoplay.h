#pragma once
// The runner's automatic player: a plain policy over the game's own state that walks the
// menus to the missions asked for and fights each battle, pressing only what a player
// could press (keys, pointer, buttons), as script events for the next frame.

#include <string>
#include <vector>

#include "script.h"

enum class MissionKind { STORY, FREE, TUTORIAL };

// One mission to play; indices as the game counts them (from 0).
struct AutoplayMission {
    MissionKind kind = MissionKind::TUTORIAL;
    int chapter = 0;  // story
    int side = 0;     // story: mission a, b, c of the chapter
    int map = 0;      // free
    int character = 0;
    int level = 0;
};

// Parses a comma-separated list of "story:CHAPTER:MISSION:LEVEL", "free:MAP:CHARACTER:LEVEL",
// "tutorial" or "all" (the whole game) and appends the missions to `out`.
bool ParseMissionList(const std::string& text, std::vector<AutoplayMission>& out,
                      std::string& error);
// Every story mission at every level, every free map with every character (the level
// going round with the character), then the tutorial.
void AppendWholeGame(std::vector<AutoplayMission>& out);
// "story:0:1:2" and so on, as the list option spells it.
std::string MissionName(const AutoplayMission& m);

// Where to put the physical pointer so that the aim moves from `aim` to `target` under
// the sensitivity (the aim moves by the pointer's offset times the sensitivity).
int PointerFor(int aim, int target, float sensitivity);
// The point to aim at to meet a target at (tx, ty) moving `speed` pixels a frame along
// `angle` (0 up, clockwise) with a shot of `shotSpeed` fired from (px, py).
void LeadTarget(double px, double py, double tx, double ty, double angle, double speed,
                double shotSpeed, double& aimX, double& aimY);

// How a mission ended, as the player saw it.
enum class MissionOutcome { NONE, RESULTS, DEATH };

class Autoplayer {
public:
    void Start(const std::vector<AutoplayMission>& missions);
    // The events of frame `frame` (appended to `out`), from the state at the end of the
    // frame before it.
    void Decide(int frame, std::vector<ScriptEvent>& out);

    // Index of the mission being played; missions().size() once all are done.
    size_t current() const { return current_; }
    const std::vector<AutoplayMission>& missions() const { return missions_; }
    // Set for one call of Decide when a battle has just been left: how it ended.
    bool battleJustEnded() const { return ended_; }
    MissionOutcome lastOutcome() const { return lastOutcome_; }
    int missionStartFrame() const { return missionStart_; }

private:
    void Key(int code, bool down, int frame, std::vector<ScriptEvent>& out);
    void Button(int bit, bool down, int frame, std::vector<ScriptEvent>& out);
    void Tap(int code, int frame, std::vector<ScriptEvent>& out);
    void ReleaseAll(int frame, std::vector<ScriptEvent>& out);
    void PointTo(int x, int y, int frame, std::vector<ScriptEvent>& out);
    void ClickAt(int x, int y, bool hovered, int frame, std::vector<ScriptEvent>& out);
    void Menus(int frame, std::vector<ScriptEvent>& out);
    void Fight(int frame, std::vector<ScriptEvent>& out);

    std::vector<AutoplayMission> missions_;
    size_t current_ = 0;
    bool keyDown_[256] = {};
    bool leftDown_ = false;
    bool rightDown_ = false;
    bool inBattle_ = false;  // the current mission's battle has started
    bool ended_ = false;
    MissionOutcome outcome_ = MissionOutcome::NONE;
    MissionOutcome lastOutcome_ = MissionOutcome::NONE;
    int missionStart_ = 0;
};
