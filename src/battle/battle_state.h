#pragma once
// Everything a battle changes: the player, the mission values, the pools of short-lived
// objects and the display timers, in one global record `battle`; beside it the constant
// weapon table and the character loadouts. ResetBattle (frontend/mission_setup.h) puts
// the whole battle world back to its start in one call.

#include <cstdint>

#include "battle/pool.h"
#include "enemy/enemy_table.h"
#include "platform/platform.h"

// ---- Constants ---------------------------------------------------------------

constexpr int WEAPON_COUNT = 22;
constexpr int CHARACTER_COUNT = 12;
constexpr int MAP_COUNT = 7;  // maps 0..5, then the tutorial map 6
constexpr int TUTORIAL_MAP = 6;
constexpr int FREE_MAP_COUNT = 6;  // maps a free battle (and a free record) can be on

constexpr float HEALTH_MAX = 1200.0f;
constexpr float TIME_LEFT_MAX = 600.0f;
constexpr int SCORE_MAX = 9999999;
constexpr float COMBO_MAX = 999.0f;
constexpr int COMBO_WINDOW = 300;
constexpr float SKILL_GAUGE_MAX = 600.0f;
constexpr int DEATH_DELAY = 315;
// One frame of the time limit in seconds (the single-precision 1/60).
constexpr float FRAME_SECONDS = 0.016666668f;
// Degrees to radians.
constexpr double DEG_TO_RAD = 0.017453292519943295;
constexpr double PI = 3.141592653589793;

// Pool capacities.
constexpr int SHOT_COUNT = 256;
constexpr int ENEMY_ATTACK_COUNT = 256;
constexpr int SHELL_CASE_COUNT = 256;
constexpr int MUZZLE_FLASH_COUNT = 16;
constexpr int EXPLOSION_COUNT = 128;
constexpr int SCORCH_COUNT = 128;
constexpr int BOMB_COUNT = 128;
constexpr int SUPPLY_COUNT = 128;
constexpr int TIME_BONUS_POPUP_COUNT = 64;
constexpr int BLOOD_STAIN_COUNT = 64;
constexpr int PENDING_EJECTION_COUNT = 5;

// The play field: the player's body radius and the band at the top kept for the panel.
constexpr double PLAYER_RADIUS = 15.0;
constexpr double FIELD_LEFT = 15.0;
constexpr double FIELD_RIGHT = 1265.0;
constexpr double FIELD_TOP = 85.0;
constexpr double FIELD_BOTTOM = 705.0;
constexpr double PLAYER_START_X = 640.0;
constexpr double PLAYER_START_Y = 360.0;

// ---- Enumerations --------------------------------------------------------------

// The class of a weapon, decided by its icon: ammunition from an A supply, crosshair.
enum WeaponClass : int {
    WEAPON_CLASS_AR = 0,
    WEAPON_CLASS_HG = 1,
    WEAPON_CLASS_SG = 2,
    WEAPON_CLASS_SR = 3,
    WEAPON_CLASS_MAG = 4,
};
constexpr int WEAPON_CLASS_COUNT = 5;

// The character's skill.
enum SkillType : int {
    SKILL_SLOWDOWN = 1,
    SKILL_GUARD = 2,
    SKILL_HEAL = 3,
    SKILL_AIRSTRIKE = 4,
};

// How a weapon turns the fire button into rounds.
enum FireRoutine : int {
    FIRE_BURST,
    FIRE_AUTO,
    FIRE_SEMI,
    FIRE_SHOTGUN_AUTO,
    FIRE_SHOTGUN_PUMP,
    FIRE_BOLT,
    FIRE_KNIFE_FAN,
    FIRE_RING,
};

enum ShellKind : int {
    SHELL_CASE = 0,
    SHELL_BUCKSHOT = 1,
};

enum ExplosionOwner : uint8_t {
    OWNER_PLAYER = 0,
    OWNER_ENEMY = 1,
};

enum SupplyKind : int {
    SUPPLY_H = 0,  // health
    SUPPLY_S = 1,  // skill gauge
    SUPPLY_A = 2,  // ammunition
};

// Game modes of a battle.
enum GameMode : int {
    GAME_MODE_STORY = 0,
    GAME_MODE_FREE = 1,
    GAME_MODE_TUTORIAL = 2,
};

// ---- Weapon and loadout tables -------------------------------------------------

struct WeaponSpec {
    ImageHandle shotImage;  // picture of every projectile, copied into each Shot
    int magazineSize;
    int reloadFrames;
    ImageHandle classIcon;    // the icon of the weapon's class
    int fireInterval;         // ms between rate-limited shots
    int spread;               // total aim cone in degrees
    int pierce;               // further enemies a projectile may hit
    bool explosive;           // explodes where it hits instead of damaging directly
    int damage;               // per hit, or of the explosion
    WeaponClass weaponClass;  // the class its icon stands for
};

extern WeaponSpec WeaponTable[WEAPON_COUNT];

// The constant values of one weapon, as filled at start-up (handles by index).
struct WeaponData {
    int shotImageIndex;  // into assets.shotImage: 00_9mm .. 08_40mm
    WeaponClass weaponClass;
    int magazineSize;
    int reloadFrames;
    int fireInterval;
    int spread;
    int pierce;
    bool explosive;
    int damage;
    FireRoutine fireRoutine;
};
extern const WeaponData WEAPON_DATA[WEAPON_COUNT];

// The firing routine of weapon w.
inline FireRoutine WeaponFireRoutine(int w) {
    return WEAPON_DATA[w].fireRoutine;
}

// Writes all 22 rows; the images must already have handles.
void InitWeaponTable();
// The icon handle of a class (assets.itemAr ... itemMag).
ImageHandle WeaponClassIcon(WeaponClass c);

struct CharacterLoadout {
    int skillType;
    int slotWeapon[2];
};
constexpr CharacterLoadout CharacterLoadoutTable[CHARACTER_COUNT] = {
    {1, {0, 11}}, {4, {9, 14}}, {1, {1, 9}},   {3, {2, 9}},  {2, {5, 12}}, {4, {13, 16}},
    {1, {4, 17}}, {2, {7, 18}}, {4, {15, 10}}, {3, {6, 19}}, {3, {3, 21}}, {2, {8, 20}},
};

// ---- Records -------------------------------------------------------------------

struct PlayerState {
    double posX, posY;  // centre
    double facing;      // aim angle
    int currentWeapon;  // always slotWeapon[currentSlot]
    int magazine[2];    // rounds loaded per slot
    int reserve[2];     // spare rounds per slot
    int currentSlot;    // 0 or 1
    int lastShotTime;   // clock of the last rate-limited shot
    float health;       // 0..HEALTH_MAX; dead at 0 or below
    int damageTicks;    // 0: can be hit; 1..31 while a hit's damage is taken
    float damagePerTick;
    int slotWeapon[2];
    int skillType;  // SkillType
    bool reloading[2];
    int reloadTimer[2];
    int burstCounter;  // frame counter of a running burst; 0 when none
    int moveSpeed;     // pixels per frame of the last movement
};

struct Shot {
    bool active;
    ImageHandle image;
    double x, y;
    double prevX, prevY;  // position before the last move
    double direction;
    int pierce;
    bool explosive;
    int damage;
};

struct EnemyAttack {
    bool active;
    ImageHandle image;  // also the attack's kind
    double x, y;
    double angle;
    double speed;  // pixels per frame
    int power;
    int hitRadius;
    int lifetime;  // frames
};

struct ShellCase {
    bool active;
    double x, y;
    int life;
    double direction;
    double spin;  // drawing rotation
    ShellKind kind;
};

struct MuzzleFlash {
    bool active;
    int age;
    float scale;
    int frames[3];  // pieces of the muzzle flash sheet, one per phase
};

struct Explosion {
    bool active;
    double x, y;
    double angle;
    int damage;
    int age;
    ExplosionOwner owner;
};

struct Scorch {
    bool active;
    int x, y;
    int life;  // also the drawing opacity
    double angle;
};

struct Bomb {
    bool active;
    int x, y;
    int delay;  // frames
    double markerAngle;
    uint8_t owner;  // always OWNER_PLAYER
};

struct SupplyItem {
    bool active;
    int x, y;
    int life;  // also the drawing opacity
    ImageHandle image;
    int kind;  // SupplyKind
    double angle;
};

struct TimeBonusPopup {
    bool active;
    int x, y;
    int baseY;
    int age;
    ImageHandle image;
};

struct BloodStain {
    bool active;
    int x, y;  // truncated from the enemy's position
    int life;  // also the drawing opacity
    double angle;
};

// ---- The battle ------------------------------------------------------------------

struct BattleState {
    PlayerState player;

    // Mission values.
    float timeLeft;  // seconds, at most TIME_LEFT_MAX
    int killCount;
    int score;
    float combo;
    int comboTimer;
    int maxCombo;
    float skillGauge;
    bool skillActive;
    bool skillWasActive;
    uint8_t skillCutIn;
    int skillCutInCounter, skillCutInAlpha;
    int deathCountdown;
    bool missionOver;
    int startCutIn;  // 1 until the mission-start picture has faded out
    int fireMarkerTimer;
    bool fireMarkerVisible;
    int hitMarkerTimer;
    bool hitMarkerVisible;
    int pendingEjection[PENDING_EJECTION_COUNT];
    int ejectionDelay[PENDING_EJECTION_COUNT];

    // Set-up values of the battle (kept after it for the results and the debriefing).
    int battleMap;         // 0..6
    int battleMusicTrack;  // music slot kept playing
    int battleCharacter;   // 0..11
    int difficultyLevel;   // 0..3
    int gameMode;          // GameMode
    int storyMission;      // 3 x chapter + side

    // Spawning and drops.
    int spawnClock;
    int waveCounter;
    int spawnCounter;
    int tierSpawned[ENEMY_TIER_COUNT];
    int spawnBudget;
    int dropThreshold;

    // Display values read and aged by the battle display.
    int cutAlpha;
    int skillOverlayAlpha;
    int damageOverlayAlpha;
    int noiseScroll;  // kept across battles

    // Pools.
    Shot shots[SHOT_COUNT];
    EnemyAttack enemyAttacks[ENEMY_ATTACK_COUNT];
    ShellCase shellCases[SHELL_CASE_COUNT];
    MuzzleFlash muzzleFlashes[MUZZLE_FLASH_COUNT];
    Explosion explosions[EXPLOSION_COUNT];
    Scorch scorches[SCORCH_COUNT];
    Bomb bombs[BOMB_COUNT];
    SupplyItem supplies[SUPPLY_COUNT];
    TimeBonusPopup timeBonusPopups[TIME_BONUS_POPUP_COUNT];
    BloodStain bloodStains[BLOOD_STAIN_COUNT];
};

extern BattleState battle;

// True while the slow-motion skill runs (the main loop stretches the frame).
bool SlowMotionSkillRunning();
