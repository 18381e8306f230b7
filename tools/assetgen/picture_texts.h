#pragma once
// The translatable texts of the pictures: their places (the catalogue's msgctxt), the lines
// the pictures build from them, and every text with the face, size and box it is set in,
// so a test can check that each language's words fit where they are drawn.

#include <string>
#include <vector>

#include "canvas.h"
#include "words.h"

// Places, numbered from 1 as the player counts chapters, missions (a, b, c), characters.
namespace place {
std::string ChapterTitle(int chapter);
std::string ChapterPage(int chapter);
std::string FieldName(int field);
std::string MissionTitle(int chapter, int side);
std::string Briefing(int chapter, int side);
std::string Objective(int chapter, int side);
std::string Closing(int chapter, int side);
std::string CharacterName(int character);
std::string CharacterRole(int character);
std::string CharacterProfile(int character);
// The labels of story::LABELS.
extern const char* const GIANT_LABEL;
extern const char* const CHAPTER_MISSION_LABEL;
extern const char* const HELP_CARD_SUPPLY;
extern const char* const HELP_CARD_LINE;
extern const char* const PROMPT_HEADING;
extern const char* const EMBLEM_RING;
extern const char* const GAME_OVER_LINE;
extern const char* const COMBO_BONUS;
extern const char* const HOSTILES_LEFT;
extern const char* const NOISE_FILTER;
extern const char* const SKILL_CUT_IN;
extern const char* const TITLE_NOTE;
// The achievements' titles and lines (story::ACHIEVEMENT).
extern const char* const ACHIEVEMENT_TITLE;
extern const char* const ACHIEVEMENT_TEXT;
}  // namespace place

// The size one of the labels the Japanese pictures set in English is set in: the Japanese
// pictures keep their design's size, the other languages' never go under 12 pixels.
inline int LabelSize(const Words& w, int designed) {
    return w.Japanese() || designed >= 12 ? designed : 12;
}
// The rule under each heading of the start-up prompt, from x 16.
constexpr float PROMPT_RULE_W = 186;

// Lines that join several texts, built the same way by the pictures and the fit test.
// The operator card of a mission page: role and name under the English name.
std::string OperatorLine(const Words& w, int character);
// The equipment tab's line under the English name: the role and the name (the Japanese
// pictures set the English role beside the Japanese name).
std::string EquipRoleLine(const Words& w, int character);
// A mission's title in capitals, as its pages' heading sets it: the Japanese pictures' own
// English title; in another language its catalogue's title.
std::string MissionHeading(const Words& w, int chapter, int side);
// "CHAPTER 2 - MISSION C" as the mission pages and the unlock banners set it.
std::string ChapterMissionLine(const Words& w, int chapter, int side);
// The banner line announcing chapter c's extra mission.
std::string ExtraUnlockedLine(const Words& w, int chapter);

// The field preview's title, over the field at the lower left: as large as it can be set
// with a clear gap before the row of the field's hostiles.
constexpr float FIELD_PREVIEW_TITLE_W = 404 - 16 - 12;
TextStyle FieldPreviewTitle(int field);

// The chapter page's title under its heading: no wider than the rule beneath it.
constexpr int CHAPTER_RULE_W = 340;
TextStyle ChapterPageTitle(const std::string& title);

// One message of the catalogue the pictures use.
struct PictureMessage {
    std::string ctx;  // msgctxt
    std::string jp;   // msgid: the game's own Japanese text
};
std::vector<PictureMessage> PictureMessages();

// One text as a picture sets it: in a box `width` wide holding `lines` lines (1: a single
// line, never wrapped).
struct PictureText {
    std::string what;
    std::string text;
    TextStyle style;
    float width;
    int lines;
};
std::vector<PictureText> PictureTexts(const Words& w);
