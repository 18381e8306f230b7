// The runner's automatic player. Menus: the pointer goes to the middle of the wanted
// item's hit box and clicks once the screen shows it hovered; text pages and the outcome
// screens are turned with their keys. Battle: aim at the nearest enemy ahead of its
// motion, fire, reload when empty and nothing is close, switch when a weapon is dry, step
// away from enemies and their attacks, walk to a needed supply, start the skill when full.

#include "autoplay.h"

#include <cstdio>
#include <cstdlib>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "battle/battle_state.h"
#include "enemy/enemy_table.h"
#include "frontend/free_select.h"
#include "frontend/logo_title.h"
#include "frontend/story_select.h"
#include "frontend/widgets.h"
#include "maths/maths.h"
#include "platform/platform.h"

namespace {

// Battle policy distances in pixels.
constexpr double ENEMY_AVOID_RADIUS = 170.0;
// Live enemy attacks closer than this push the player away, with twice the weight an enemy gets.
constexpr double ATTACK_AVOID_RADIUS = 110.0;
// With an enemy nearer than this, an empty weapon is swapped for the other one if that one still
// has ammunition, instead of being reloaded.
constexpr double RELOAD_SAFE_RADIUS = 260.0;
// When threatened this close to a field edge, the player gets a push of ENEMY_AVOID_RADIUS back
// toward the middle.
constexpr double WALL_MARGIN = 60.0;
// The shot speed in pixels per frame that LeadTarget assumes when it finds the aim point.
constexpr double SHOT_SPEED = 20.0;
// Below this much health, a health supply counts as needed.
constexpr float HEALTH_WANTED = 700.0f;

// The bounds passed are 0 and count-1. value is assigned only when the parse succeeds, so on
// failure it keeps whatever it held.
bool ParseIndex(const std::string& token, int count, int& value) {
    long long n = 0;
    if (!ParseIntToken(token, 0, count - 1, n))
        return false;
    value = static_cast<int>(n);
    return true;
}

// Empty parts are kept and at least one part always comes back: "a,,b" gives "a", "", "b", and ""
// gives a single empty string. For the last piece, at is npos, so substr runs to the end.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// The middle of an image's hit box whose top-left corner is (x, y).
void BoxMiddle(ImageHandle image, int x, int y, int& mx, int& my) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    // The halves round down. Example: a 121×40 box at (100, 200) gives (160, 220).
    mx = x + w / 2;
    my = y + h / 2;
}

// Menus clicks only when no load is under way, the scene has finished fading in and the quit
// prompt is closed. Otherwise it releases the buttons and waits.
bool MenuShown() {
    return !game.loading && game.sceneFade == FADE_SHOWN && !game.quitPromptOpen;
}

}  // namespace

bool ParseMissionList(const std::string& text, std::vector<AutoplayMission>& out,
                      std::string& error) {
    // Items are handled in order, and the first bad item stops parsing. Missions from earlier
    // items stay in out.
    for (const std::string& item : Split(text, ',')) {
        std::vector<std::string> t = Split(item, ':');
        AutoplayMission m;
        bool ok = false;
        if (item == "all") {
            AppendWholeGame(out);
            continue;
        } else if (item == "tutorial") {
            // m keeps its default kind, TUTORIAL.
            ok = true;
        } else if (t.size() == 4 && t[0] == "story") {
            m.kind = MissionKind::STORY;
            ok = ParseIndex(t[1], STORY_CHAPTER_COUNT, m.chapter) &&
                 ParseIndex(t[2], STORY_SIDE_COUNT, m.side) &&
                 ParseIndex(t[3], STORY_LEVEL_COUNT, m.level);
        } else if (t.size() == 4 && t[0] == "free") {
            m.kind = MissionKind::FREE;
            ok = ParseIndex(t[1], FREE_MAP_COUNT, m.map) &&
                 ParseIndex(t[2], FREE_CHARACTER_COUNT, m.character) &&
                 ParseIndex(t[3], FREE_LEVEL_COUNT, m.level);
        }
        if (!ok) {
            error =
                "--mission expects story:CHAPTER(0-5):MISSION(0-2):LEVEL(0-3), "
                "free:MAP(0-5):CHARACTER(0-11):LEVEL(0-3), tutorial or all, got '" +
                item + "'";
            return false;
        }
        out.push_back(m);
    }
    return true;
}

void AppendWholeGame(std::vector<AutoplayMission>& out) {
    for (int c = 0; c < STORY_CHAPTER_COUNT; ++c) {
        for (int s = 0; s < STORY_SIDE_COUNT; ++s) {
            for (int l = 0; l < STORY_LEVEL_COUNT; ++l) {
                AutoplayMission m;
                m.kind = MissionKind::STORY;
                m.chapter = c;
                m.side = s;
                m.level = l;
                out.push_back(m);
            }
        }
    }
    for (int map = 0; map < FREE_MAP_COUNT; ++map) {
        for (int ch = 0; ch < FREE_CHARACTER_COUNT; ++ch) {
            AutoplayMission m;
            m.kind = MissionKind::FREE;
            m.map = map;
            m.character = ch;
            m.level = (map + ch) % FREE_LEVEL_COUNT;
            out.push_back(m);
        }
    }
    // A default-constructed AutoplayMission is the tutorial.
    out.push_back(AutoplayMission{});
}

std::string MissionName(const AutoplayMission& m) {
    switch (m.kind) {
        case MissionKind::STORY:
            return "story:" + std::to_string(m.chapter) + ":" + std::to_string(m.side) + ":" +
                   std::to_string(m.level);
        case MissionKind::FREE:
            return "free:" + std::to_string(m.map) + ":" + std::to_string(m.character) + ":" +
                   std::to_string(m.level);
        default:
            return "tutorial";
    }
}

// Solves aim + (p - aim) × s = target for p. Example: aim 400, target 500, sensitivity 0.5 gives
// 400 + 100 / 0.5 = 600. Sensitivities at or below 0.01 are treated as 0.01 so the division stays
// bounded.
int PointerFor(int aim, int target, float sensitivity) {
    const double s = sensitivity > 0.01f ? double(sensitivity) : 0.01;
    const double p = double(aim) + double(target - aim) / s;
    // Past the window's edge the pointer cannot go; the aim gets there over a few frames.
    if (p < -2000.0)
        return -2000;
    if (p > 4000.0)
        return 4000;
    return int(maths::Lround(p));
}

void LeadTarget(double px, double py, double tx, double ty, double angle, double speed,
                double shotSpeed, double& aimX, double& aimY) {
    // x uses sin and y uses -cos because angle 0 points up (negative y) and the angle grows
    // clockwise.
    const double vx = maths::Sin(angle) * speed;
    const double vy = -maths::Cos(angle) * speed;
    // Two refinements of the flight time are plenty at these speeds.
    double t = maths::Hypot(tx - px, ty - py) / shotSpeed;
    // Each pass measures the distance to where the target will be after the current time estimate,
    // then divides it by the shot speed.
    for (int i = 0; i < 2; ++i)
        t = maths::Hypot(tx + vx * t - px, ty + vy * t - py) / shotSpeed;
    aimX = tx + vx * t;
    aimY = ty + vy * t;
}

// Only the mission list and the index are reset. Held keys, buttons and battle flags keep their
// values.
void Autoplayer::Start(const std::vector<AutoplayMission>& missions) {
    missions_ = missions;
    current_ = 0;
}

// An event is emitted only on a change, so repeating the same state each frame adds nothing.
// keyDown_ mirrors what has been sent, and code must be below 256.
void Autoplayer::Key(int code, bool down, int frame, std::vector<ScriptEvent>& out) {
    if (keyDown_[code] == down)
        return;
    keyDown_[code] = down;
    out.push_back({frame, ScriptEventType::KEY, code, down ? 1 : 0});
}

void Autoplayer::Button(int bit, bool down, int frame, std::vector<ScriptEvent>& out) {
    // Any bit other than MOUSE_INPUT_LEFT is tracked as the right button.
    bool& held = bit == MOUSE_INPUT_LEFT ? leftDown_ : rightDown_;
    if (held == down)
        return;
    held = down;
    out.push_back({frame, ScriptEventType::BUTTON, bit, down ? 1 : 0});
}

// A key press over two frames: down, then up.
void Autoplayer::Tap(int code, int frame, std::vector<ScriptEvent>& out) {
    // This toggles the key. Called on consecutive frames, it gives a press on one frame and the
    // release on the next.
    Key(code, !keyDown_[code], frame, out);
}

// Because Key and Button skip unchanged states, only what is actually held produces release
// events.
void Autoplayer::ReleaseAll(int frame, std::vector<ScriptEvent>& out) {
    for (int code = 0; code < 256; ++code)
        Key(code, false, frame, out);
    Button(MOUSE_INPUT_LEFT, false, frame, out);
    Button(MOUSE_INPUT_RIGHT, false, frame, out);
}

void Autoplayer::PointTo(int x, int y, int frame, std::vector<ScriptEvent>& out) {
    const float s = save.mouseSensitivity;
    // The game's current pointer position is passed as the aim, and the saved sensitivity scales
    // the move.
    out.push_back({frame, ScriptEventType::POINTER, PointerFor(input.mouseX, x, s),
                   PointerFor(input.mouseY, y, s)});
}

// Moves onto an item until the screen shows it hovered, then clicks it.
void Autoplayer::ClickAt(int x, int y, bool hovered, int frame, std::vector<ScriptEvent>& out) {
    // The item is not hovered yet, so the button is kept up and the pointer moves there. The hover
    // is read back from the game next frame.
    if (!hovered) {
        Button(MOUSE_INPUT_LEFT, false, frame, out);
        PointTo(x, y, frame, out);
        return;
    }
    // Toggling while hovered gives a press on one frame and the release on the next.
    Button(MOUSE_INPUT_LEFT, !leftDown_, frame, out);
}

void Autoplayer::Decide(int frame, std::vector<ScriptEvent>& out) {
    // Cleared on every call, so battleJustEnded() is true only for the call that sees the battle
    // end.
    ended_ = false;
    // Frames 0 and 1 press and release Enter before any policy runs.
    if (frame == 0) {
        Key(KEY_ENTER, true, frame, out);  // confirms the display prompt
        return;
    }
    if (frame == 1) {
        Key(KEY_ENTER, false, frame, out);
        return;
    }
    const bool battleScene = game.scene == SCENE_BATTLE && !game.loading;
    // On entering a battle, the previous battle's outcome is cleared.
    if (battleScene && !inBattle_) {
        inBattle_ = true;
        outcome_ = MissionOutcome::NONE;
    }
    // The outcome is rechecked every battle frame, so the last state seen before leaving decides
    // it. RESULTS takes precedence when both conditions hold.
    if (inBattle_ && battleScene) {
        if (battle.missionOver)
            outcome_ = MissionOutcome::RESULTS;
        else if (battle.player.health <= 0.0f)
            outcome_ = MissionOutcome::DEATH;
    }
    if (inBattle_ && !battleScene && !game.loading) {
        // The battle is over and its outcome screen has handed back to the menus.
        inBattle_ = false;
        ended_ = true;
        lastOutcome_ = outcome_;
        ReleaseAll(frame, out);
        ++current_;
        // missionStart_ marks the frame on which the next mission's menu walk begins.
        missionStart_ = frame;
        return;
    }
    // After the last mission, every frame only releases whatever is still held.
    if (current_ >= missions_.size()) {
        ReleaseAll(frame, out);
        return;
    }
    if (battleScene)
        Fight(frame, out);
    else
        Menus(frame, out);
}

void Autoplayer::Menus(int frame, std::vector<ScriptEvent>& out) {
    const AutoplayMission& m = missions_[current_];
    // Space is released first. Only the briefing pages press it again below, so it does not stay
    // held on other screens.
    Key(KEY_SPACE, false, frame, out);
    // The briefing pages skip the MenuShown check and test the fade themselves below.
    if (!MenuShown() && game.scene != SCENE_STORY_BRIEFING &&
        game.scene != SCENE_STORY_DEBRIEFING) {
        Button(MOUSE_INPUT_LEFT, false, frame, out);
        Button(MOUSE_INPUT_RIGHT, false, frame, out);
        return;
    }
    switch (game.scene) {
        case SCENE_TITLE: {
            const int wanted = m.kind == MissionKind::STORY  ? TITLE_STORY
                               : m.kind == MissionKind::FREE ? TITLE_FREE
                                                             : TITLE_TUTORIAL;
            // If no row shows the wanted button, nothing is clicked on this frame.
            for (int r = 0; r < TitleRowCount(); ++r) {
                if (TitleRowButton(r) != wanted)
                    continue;
                int x = 0, y = 0;
                BoxMiddle(assets.buttonTitleHitbox, TITLE_BUTTON_HIT_X, TitleRowY(r), x, y);
                ClickAt(x, y, titleState.titleHover == wanted, frame, out);
            }
            break;
        }
        case SCENE_STORY_SELECT: {
            if (m.kind != MissionKind::STORY) {
                // Toggling the right button goes back one screen, with a press on one frame and
                // the release on the next.
                Button(MOUSE_INPUT_RIGHT, !rightDown_, frame, out);  // back towards the title
                break;
            }
            const StorySelectState& s = storySelect;
            int x = 0, y = 0;
            // The story select runs through three pages in turn: chapter, mission, then
            // difficulty.
            if (storyPage == STORY_PAGE_CHAPTER) {
                BoxMiddle(assets.chapThumb[m.chapter], ChapterTileX(m.chapter),
                          ChapterTileY(m.chapter), x, y);
                ClickAt(x, y, s.chapterHover == m.chapter, frame, out);
            } else if (storyPage == STORY_PAGE_MISSION && s.storyChapter != m.chapter) {
                Button(MOUSE_INPUT_RIGHT, !rightDown_, frame, out);
            } else if (storyPage == STORY_PAGE_MISSION) {
                BoxMiddle(assets.sideHitBox, STORY_SIDE_X, SideY(m.side), x, y);
                ClickAt(x, y, s.sideHover == m.side, frame, out);
            } else {
                BoxMiddle(assets.difficultyHitbox, STORY_DIFFICULTY_X, DifficultyY(m.level), x, y);
                ClickAt(x, y, s.difficultyHover == m.level, frame, out);
            }
            break;
        }
        case SCENE_FREE_SELECT: {
            if (m.kind != MissionKind::FREE) {
                Button(MOUSE_INPUT_RIGHT, !rightDown_, frame, out);
                break;
            }
            const FreeSelectState& f = freeSelect;
            int x = 0, y = 0;
            if (f.freePage == FREE_PAGE_MAP) {
                BoxMiddle(assets.thumbMap[m.map], MapTileX(m.map), MapTileY(m.map), x, y);
                ClickAt(x, y, f.mapHover == m.map, frame, out);
            } else if (f.freePage == FREE_PAGE_CHARACTER) {
                BoxMiddle(assets.thumbCha[m.character], CharacterTileX(m.character),
                          CharacterTileY(m.character), x, y);
                ClickAt(x, y, f.characterHover == m.character, frame, out);
            } else {
                BoxMiddle(assets.difficultyHitbox, LEVEL_ROW_X, LevelRowY(m.level), x, y);
                ClickAt(x, y, f.difficultyHover == m.level, frame, out);
            }
            break;
        }
        case SCENE_STORY_BRIEFING:
        case SCENE_STORY_DEBRIEFING:
            if (game.sceneFade == FADE_SHOWN)
                Key(KEY_SPACE, frame % 2 == 0, frame, out);
            break;
        default:
            // Any other screen (config, help, achievements): back out of it.
            Button(MOUSE_INPUT_RIGHT, !rightDown_, frame, out);
            break;
    }
}

void Autoplayer::Fight(int frame, std::vector<ScriptEvent>& out) {
    const PlayerState& p = battle.player;
    if (battle.missionOver) {
        // The results: Space takes the board away once it is shown.
        ReleaseAll(frame, out);
        Key(KEY_SPACE, frame % 2 == 0, frame, out);
        return;
    }
    // When dead, Enter is pressed on even frames and released on odd ones to move past the
    // game-over screen.
    if (p.health <= 0.0f) {
        ReleaseAll(frame, out);
        Key(KEY_ENTER, frame % 2 == 0, frame, out);
        return;
    }
    if (game.paused) {
        // Escape goes down on one paused frame and up on the next.
        Tap(KEY_ESCAPE, frame, out);
        return;
    }

    // The nearest enemy, and the push away from everything within reach.
    int nearest = -1;
    // With no enemies, nearestDist stays at 1e18, which is past RELOAD_SAFE_RADIUS, so a reload is
    // allowed.
    double nearestDist = 1e18;
    double pushX = 0.0, pushY = 0.0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
        const EnemySlot& e = EnemyTable[i];
        if (!e.active)
            continue;
        const double dx = p.posX - e.x, dy = p.posY - e.y;
        const double d = maths::Hypot(dx, dy);
        if (d < nearestDist) {
            nearestDist = d;
            nearest = i;
        }
        // The push grows linearly as an enemy gets closer: one at 70 px adds 100 px of push. The d
        // > 0.001 test avoids dividing by zero when the player stands on it.
        if (d < ENEMY_AVOID_RADIUS && d > 0.001) {
            pushX += dx / d * (ENEMY_AVOID_RADIUS - d);
            pushY += dy / d * (ENEMY_AVOID_RADIUS - d);
        }
    }
    for (const EnemyAttack& a : battle.enemyAttacks) {
        if (!a.active)
            continue;
        const double dx = p.posX - a.x, dy = p.posY - a.y;
        const double d = maths::Hypot(dx, dy);
        if (d < ATTACK_AVOID_RADIUS && d > 0.001) {
            // Example: an attack 60 px away adds (110 - 60) × 2 = 100 px of push.
            pushX += dx / d * (ATTACK_AVOID_RADIUS - d) * 2.0;
            pushY += dy / d * (ATTACK_AVOID_RADIUS - d) * 2.0;
        }
    }
    // Any net push longer than 1 px counts as a threat, so pushes that cancel out leave the player
    // free to go for supplies.
    const bool threatened = maths::Hypot(pushX, pushY) > 1.0;
    if (threatened) {
        // Walls push back too, so the player is not pinned in a corner.
        if (p.posX < FIELD_LEFT + WALL_MARGIN)
            pushX += ENEMY_AVOID_RADIUS;
        if (p.posX > FIELD_RIGHT - WALL_MARGIN)
            pushX -= ENEMY_AVOID_RADIUS;
        if (p.posY < FIELD_TOP + WALL_MARGIN)
            pushY += ENEMY_AVOID_RADIUS;
        if (p.posY > FIELD_BOTTOM - WALL_MARGIN)
            pushY -= ENEMY_AVOID_RADIUS;
    } else {
        // Nothing close: walk to the nearest supply the player needs.
        const int slot = p.currentSlot;
        double best = 1e18;
        for (const SupplyItem& s : battle.supplies) {
            if (!s.active)
                continue;
            // Ammunition is needed once the current slot's reserve falls below two magazines, for
            // example below 60 rounds for a 30-round weapon.
            const bool needed = (s.kind == SUPPLY_H && p.health < HEALTH_WANTED) ||
                                (s.kind == SUPPLY_S && battle.skillGauge < SKILL_GAUGE_MAX) ||
                                (s.kind == SUPPLY_A &&
                                 p.reserve[slot] < 2 * WEAPON_DATA[p.currentWeapon].magazineSize);
            const double d = maths::Hypot(s.x - p.posX, s.y - p.posY);
            if (needed && d < best) {
                best = d;
                // The push becomes the vector to the closest needed supply found so far. If
                // nothing is needed, it stays zero and the player stands still.
                pushX = s.x - p.posX;
                pushY = s.y - p.posY;
            }
        }
    }
    const double len = maths::Hypot(pushX, pushY);
    // A key is held only when its component of the unit direction passes 0.38, about 22 degrees
    // off the other axis. So near-straight pushes hold one key and diagonals hold two. A push of 1
    // px or less holds none.
    const double ux = len > 1.0 ? pushX / len : 0.0, uy = len > 1.0 ? pushY / len : 0.0;
    Key(KEY_D, ux > 0.38, frame, out);
    Key(KEY_A, ux < -0.38, frame, out);
    Key(KEY_S, uy > 0.38, frame, out);
    Key(KEY_W, uy < -0.38, frame, out);

    // Skill as soon as the gauge is full.
    if (!battle.skillActive && battle.skillGauge >= SKILL_GAUGE_MAX)
        Tap(KEY_C, frame, out);
    else
        Key(KEY_C, false, frame, out);

    const int slot = p.currentSlot;
    const int other = 1 - slot;
    // A weapon already reloading does not count as empty, so no swap or reload is started over it.
    const bool empty = p.magazine[slot] == 0 && !p.reloading[slot];
    const bool dry = empty && p.reserve[slot] == 0;
    const bool otherUsable = p.magazine[other] > 0 || p.reserve[other] > 0;
    // Swap when the slot is dry, or when it is empty and an enemy is near. In both cases the other
    // slot must have ammunition somewhere.
    if ((dry || (empty && nearestDist < RELOAD_SAFE_RADIUS)) && otherUsable) {
        Tap(other == 0 ? KEY_1 : KEY_2, frame, out);
    } else {
        Key(KEY_1, false, frame, out);
        Key(KEY_2, false, frame, out);
        // Reload when nothing is close, or at once when there is nothing else to fire.
        if (empty && p.reserve[slot] > 0 &&
            (nearestDist >= RELOAD_SAFE_RADIUS || !otherUsable || p.magazine[other] == 0))
            Tap(KEY_R, frame, out);
        else
            Key(KEY_R, false, frame, out);
    }

    // With no enemy, the fire button is released and the pointer stays where it is.
    if (nearest < 0) {
        Button(MOUSE_INPUT_LEFT, false, frame, out);
        return;
    }
    const EnemySlot& e = EnemyTable[nearest];
    double ax = 0.0, ay = 0.0;
    LeadTarget(p.posX, p.posY, e.x, e.y, e.angle, e.speed, SHOT_SPEED, ax, ay);
    PointTo(int(ax), int(ay), frame, out);
    // Weapons that fire once per press get a fresh press every other frame.
    const FireRoutine routine = WeaponFireRoutine(p.currentWeapon);
    const bool perPress = routine == FIRE_SEMI || routine == FIRE_BOLT ||
                          routine == FIRE_SHOTGUN_PUMP || routine == FIRE_BURST;
    const bool fire = p.magazine[slot] > 0 && !p.reloading[slot];
    // Held-fire weapons keep the button down. Per-press weapons alternate down and up. Firing
    // stops while the magazine is empty or reloading.
    Button(MOUSE_INPUT_LEFT, fire && (!perPress || !leftDown_), frame, out);
}
