#pragma once
// The words of the game's pictures: the cast, their arms and skills, the fields, and the
// story of the six chapters (Japanese pages) with the English labels the menus use. The
// Japanese texts are the msgids of po/; other languages' pictures take their words from
// there (places in picture_texts.h).

namespace story {

constexpr int CHARACTER_COUNT = 12;
constexpr int WEAPON_COUNT = 22;
constexpr int MAP_COUNT = 7;  // six fields and the training ground
constexpr int CHAPTER_COUNT = 6;

// Which character plays mission a, b and c of each chapter.
constexpr int MISSION_CHARACTER[CHAPTER_COUNT][3] = {{0, 1, 8}, {3, 4, 5}, {2, 5, 6},
                                                     {6, 7, 8}, {8, 9, 7}, {10, 11, 8}};
// Each character's skill (1 overclock, 2 bulwark, 3 regen, 4 air strike) and two weapons.
struct Loadout {
    int skill, primary, secondary;
};
constexpr Loadout LOADOUT[CHARACTER_COUNT] = {{1, 0, 11},  {4, 9, 14},  {1, 1, 9},  {3, 2, 9},
                                              {2, 5, 12},  {4, 13, 16}, {1, 4, 17}, {2, 7, 18},
                                              {4, 15, 10}, {3, 6, 19},  {3, 3, 21}, {2, 8, 20}};

struct Character {
    const char* name;     // English, for menus
    const char* nameJp;   // katakana, for story pages
    const char* role;     // English role line
    const char* roleJp;   // Japanese role line
    const char* profile;  // one Japanese sentence for the equipment tab
};
extern const Character CHARACTER[CHARACTER_COUNT];

// Weapon class 0 AR, 1 HG, 2 SG, 3 SR, 4 MAG (launchers and specials).
struct Weapon {
    const char* name;
    int cls;
    int magazine;
    int damage;
    int rateMs;
};
extern const Weapon WEAPON[WEAPON_COUNT];
extern const char* const WEAPON_CLASS_NAME[5];

struct Skill {
    const char* name;  // English label
    const char* text;  // short English description
};
extern const Skill SKILL[5];  // index 1..4

struct Field {
    const char* name;    // English
    const char* nameJp;  // Japanese
    const char* note;    // short English caption
};
extern const Field FIELD[MAP_COUNT];

struct Chapter {
    const char* title;    // English
    const char* titleJp;  // Japanese
    const char* text;     // the chapter page, Japanese
};
extern const Chapter CHAPTER[CHAPTER_COUNT];

struct Mission {
    const char* title;      // English
    const char* titleJp;    // Japanese
    const char* briefing;   // the page before the mission, Japanese
    const char* objective;  // one Japanese line
    const char* closing;    // the page after the mission, Japanese
};
extern const Mission MISSION[CHAPTER_COUNT * 3];  // index 3 x chapter + side

struct Achievement {
    const char* title;
    const char* text;
};
extern const Achievement ACHIEVEMENT[10];

// The help screen's and the menus' Japanese lines.
struct KeyLine {
    const char* key;   // key cap (Japanese where it names a mouse button)
    const char* what;  // what the key does
};
constexpr int CONTROL_COUNT = 9;
extern const KeyLine CONTROL[CONTROL_COUNT];
struct Help {
    const char* controls;  // card headings
    const char* supplies;
    const char* skills;
    const char* rules;
    const char* supply[3];  // health, skill, ammunition
    const char* skill[5];   // index 1..4
    const char* skillNote;
    const char* rulesText;
};
extern const Help HELP;
struct Notices {
    const char* briefingFrom;     // over the briefing text
    const char* chapterUnlocked;  // banner lines
    const char* freeUnlocked;
    const char* extraUnlocked;  // %s stands for the extra mission's title
};
extern const Notices NOTICES;

// Labels the Japanese pictures set in English that another language words its own way: its
// catalogue holds them with the label itself as msgid (places in picture_texts.cpp).
struct Labels {
    const char* giant;           // the hostile class of a field's giant, on the briefing
    const char* chapterMission;  // "CHAPTER %d ... MISSION %c" over a mission and on its banner
    const char* supply[3];       // the pause menu's help card: health, skill, ammunition
    const char* skillLine;       // the pause menu's help card: how a skill starts
    const char* rulesLine;       // the pause menu's help card: kills and the combo
    const char* colourDepth;     // the start-up prompt's second heading
    const char* emblemRing;      // the name round the squad's emblem (letters spaced evenly)
    const char* signalLost;      // the game-over screen's line under MISSION FAILED
    const char* comboBonus;      // under COMBO on the battle's combo plate and the results
    const char* hostilesLeft;    // the battle panel's caption of the hostiles still alive
    const char* noiseFilter[2];  // the config's noise filter, off and on
    const char* skillCutIn[4];   // a skill's cut-in, under its name (skills 1..4)
    const char* titleNote[7];    // the title's notes beside its buttons
};
extern const Labels LABELS;

}  // namespace story
