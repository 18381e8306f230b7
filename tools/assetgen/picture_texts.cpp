// The pictures' translatable texts: places, joined lines, and the table of every text with
// the face, size and box the pictures set it in.
#include "picture_texts.h"

#include <cstdio>

#include "menu_draw.h"
#include "palette.h"
#include "story_text.h"

namespace place {
namespace {

// Formats one integer and one string into a 64-byte buffer, and snprintf cuts off anything longer.
// For example, Fmt("story/chapter%d/%s", 2, "title") gives "story/chapter2/title".
std::string Fmt(const char* f, int a, const char* tail) {
    char b[64];
    std::snprintf(b, sizeof b, f, a, tail);
    return b;
}
// The side selects a letter starting from 'a', and the chapter is counted from 1. For example,
// Mission(1, 2, "briefing") gives "story/mission2c/briefing".
std::string Mission(int chapter, int side, const char* tail) {
    char b[64];
    std::snprintf(b, sizeof b, "story/mission%d%c/%s", chapter + 1, 'a' + side, tail);
    return b;
}

}  // namespace

// Each place adds 1 to its zero-based index. Character places pad the number to two digits, so
// CharacterName(4) gives "cast/character05/name".
std::string ChapterTitle(int c) {
    return Fmt("story/chapter%d/%s", c + 1, "title");
}
std::string ChapterPage(int c) {
    return Fmt("story/chapter%d/%s", c + 1, "page");
}
std::string FieldName(int f) {
    return Fmt("story/field%d/%s", f + 1, "name");
}
std::string MissionTitle(int c, int s) {
    return Mission(c, s, "title");
}
std::string Briefing(int c, int s) {
    return Mission(c, s, "briefing");
}
std::string Objective(int c, int s) {
    return Mission(c, s, "objective");
}
std::string Closing(int c, int s) {
    return Mission(c, s, "closing");
}
std::string CharacterName(int k) {
    return Fmt("cast/character%02d/%s", k + 1, "name");
}
std::string CharacterRole(int k) {
    return Fmt("cast/character%02d/%s", k + 1, "role");
}
std::string CharacterProfile(int k) {
    return Fmt("cast/character%02d/%s", k + 1, "profile");
}
// These contexts are used both when PictureMessages lists a label and when PictureTexts looks it
// up. A text must use the same constant in both functions, or the catalogue and the fit test
// describe different places.
const char* const GIANT_LABEL = "label/briefing/hostile-class";
const char* const CHAPTER_MISSION_LABEL = "label/chapter-mission";
const char* const HELP_CARD_SUPPLY = "label/help-card/supply";
const char* const HELP_CARD_LINE = "label/help-card/text";
const char* const PROMPT_HEADING = "label/prompt/heading";
const char* const EMBLEM_RING = "label/emblem/ring";
const char* const GAME_OVER_LINE = "label/game-over/line";
const char* const COMBO_BONUS = "label/combo/caption";
const char* const HOSTILES_LEFT = "label/battle-panel/hostiles";
const char* const NOISE_FILTER = "label/config/noise-filter";
const char* const SKILL_CUT_IN = "label/skill-cut-in/line";
const char* const TITLE_NOTE = "label/title/note";
const char* const ACHIEVEMENT_TITLE = "label/achievement/title";
const char* const ACHIEVEMENT_TEXT = "label/achievement/text";

}  // namespace place

namespace {

// Returns true as soon as any byte is at or above 0x80, so any non-ASCII UTF-8 text counts. Pure
// ASCII, and the empty string, give false.
bool HasJapanese(const char* s) {
    for (; *s; ++s)
        if (static_cast<unsigned char>(*s) >= 0x80)
            return true;
    return false;
}

// When either side is empty, the other side is returned without the gap. So Joined("", "  ", "X")
// gives "X", and two empty strings give "".
std::string Joined(const std::string& a, const char* gap, const std::string& b) {
    if (a.empty() || b.empty())
        return a.empty() ? b : a;
    return a + gap + b;
}

}  // namespace

std::string OperatorLine(const Words& w, int k) {
    // The character index is not checked here, so it must lie in 0..CHARACTER_COUNT-1.
    const story::Character& C = story::CHARACTER[k];
    // The role looked up by w comes first, then two spaces, then whatever w.Beside gives for the
    // name place, its Japanese name and its English name.
    return Joined(w(place::CharacterRole(k), C.roleJp), "  ",
                  w.Beside(place::CharacterName(k), C.nameJp, C.name));
}

std::string EquipRoleLine(const Words& w, int k) {
    const story::Character& C = story::CHARACTER[k];
    // In Japanese the story's own role field is used unchanged. Otherwise the role is taken
    // through w from its Japanese text, the same way OperatorLine gets it.
    std::string role = w.Japanese() ? C.role : w(place::CharacterRole(k), C.roleJp);
    return Joined(role, "  /  ", w.Beside(place::CharacterName(k), C.nameJp, C.name));
}

std::string MissionHeading(const Words& w, int c, int s) {
    // Missions are stored three per chapter, so chapter c, side s is entry 3*c+s. For example, c=1
    // and s=2 give entry 5.
    const story::Mission& M = story::MISSION[3 * c + s];
    if (w.Japanese())
        return M.title;
    // Only the ASCII letters a to z are raised to capitals. Every other byte, including the bytes
    // of non-Latin or accented UTF-8 text, passes through unchanged.
    std::string t = w(place::MissionTitle(c, s), M.titleJp);
    for (char& ch : t)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    return t;
}

std::string ChapterMissionLine(const Words& w, int c, int s) {
    char b[96];
    // The label from w is used as the printf format and receives an int and then a char. For c=1
    // and s=2 that is 2 and 'C'. Each translation must therefore keep one %d followed by one %c,
    // and the result is cut at 95 characters.
    std::snprintf(b, sizeof b, w(place::CHAPTER_MISSION_LABEL, story::LABELS.chapterMission).c_str(),
                  c + 1, 'A' + s);
    return b;
}

std::string ExtraUnlockedLine(const Words& w, int c) {
    std::string line = w("menu/unlock/extra", story::NOTICES.extraUnlocked);
    // The extra mission is side 2, the third mission of the chapter. Its title is looked up under
    // the same place and msgid that PictureMessages lists.
    std::string title = w(place::MissionTitle(c, 2), story::MISSION[3 * c + 2].titleJp);
    size_t at = line.find("%s");
    // Only the first "%s" is replaced, in place, by the title. A line with no "%s" is returned as
    // it stands.
    return at == std::string::npos ? line : line.replace(at, 2, title);
}

TextStyle FieldPreviewTitle(int f) {
    // Starts from a 34-pixel condensed shadowed style for the field's English name and has
    // ShrunkToFit fit it within FIELD_PREVIEW_TITLE_W, which is 376 pixels.
    return ShrunkToFit(story::FIELD[f].name, Shadowed(Face::CONDENSED, 34, pal::TEXT),
                       FIELD_PREVIEW_TITLE_W);
}

TextStyle ChapterPageTitle(const std::string& title) {
    // The same approach as FieldPreviewTitle, but starting from 34-pixel bold Japanese and fitting
    // within the 340-pixel chapter rule.
    return ShrunkToFit(title, Shadowed(Face::JP_BOLD, 34, pal::TEXT), float(CHAPTER_RULE_W));
}

// Each entry pairs a msgctxt with its Japanese msgid. A context can repeat, for example one help
// heading context per help section or one HELP_CARD_SUPPLY per supply line, and the msgid then
// tells the entries apart. Every pair that PictureTexts looks up through w appears here.
std::vector<PictureMessage> PictureMessages() {
    std::vector<PictureMessage> v;
    for (int c = 0; c < story::CHAPTER_COUNT; ++c) {
        v.push_back({place::ChapterTitle(c), story::CHAPTER[c].titleJp});
        v.push_back({place::ChapterPage(c), story::CHAPTER[c].text});
    }
    // Fields are counted with CHAPTER_COUNT, one field per chapter, matching the way PictureTexts
    // indexes FIELD by chapter.
    for (int c = 0; c < story::CHAPTER_COUNT; ++c)
        v.push_back({place::FieldName(c), story::FIELD[c].nameJp});
    for (int c = 0; c < story::CHAPTER_COUNT; ++c)
        for (int s = 0; s < 3; ++s) {
            const story::Mission& M = story::MISSION[3 * c + s];
            v.push_back({place::MissionTitle(c, s), M.titleJp});
            v.push_back({place::Briefing(c, s), M.briefing});
            v.push_back({place::Objective(c, s), M.objective});
            v.push_back({place::Closing(c, s), M.closing});
        }
    for (int k = 0; k < story::CHARACTER_COUNT; ++k) {
        v.push_back({place::CharacterName(k), story::CHARACTER[k].nameJp});
        v.push_back({place::CharacterRole(k), story::CHARACTER[k].roleJp});
        v.push_back({place::CharacterProfile(k), story::CHARACTER[k].profile});
    }
    const story::Help& H = story::HELP;
    v.push_back({"help/controls/heading", H.controls});
    // Key caps are listed only when they contain a non-ASCII byte, because PictureTexts sends only
    // those through w. ASCII key caps are drawn as they are.
    for (int i = 0; i < story::CONTROL_COUNT; ++i) {
        if (HasJapanese(story::CONTROL[i].key))
            v.push_back({"help/controls/key", story::CONTROL[i].key});
        v.push_back({"help/controls/action", story::CONTROL[i].what});
    }
    v.push_back({"help/supplies/heading", H.supplies});
    for (const char* t : H.supply)
        v.push_back({"help/supplies/text", t});
    v.push_back({"help/skills/heading", H.skills});
    // Only skill entries 1 to 4 are listed, the same range PictureTexts draws.
    for (int s = 1; s <= 4; ++s)
        v.push_back({"help/skills/text", H.skill[s]});
    v.push_back({"help/skills/note", H.skillNote});
    v.push_back({"help/rules/heading", H.rules});
    v.push_back({"help/rules/text", H.rulesText});
    v.push_back({"story/briefing/from", story::NOTICES.briefingFrom});
    v.push_back({"menu/unlock/chapter", story::NOTICES.chapterUnlocked});
    v.push_back({"menu/unlock/free", story::NOTICES.freeUnlocked});
    // This literal context must equal the one ExtraUnlockedLine looks up.
    v.push_back({"menu/unlock/extra", story::NOTICES.extraUnlocked});
    const story::Labels& L = story::LABELS;
    v.push_back({place::GIANT_LABEL, L.giant});
    v.push_back({place::CHAPTER_MISSION_LABEL, L.chapterMission});
    for (const char* t : L.supply)
        v.push_back({place::HELP_CARD_SUPPLY, t});
    v.push_back({place::HELP_CARD_LINE, L.skillLine});
    v.push_back({place::HELP_CARD_LINE, L.rulesLine});
    v.push_back({place::PROMPT_HEADING, L.colourDepth});
    v.push_back({place::EMBLEM_RING, L.emblemRing});
    v.push_back({place::GAME_OVER_LINE, L.signalLost});
    v.push_back({place::COMBO_BONUS, L.comboBonus});
    v.push_back({place::HOSTILES_LEFT, L.hostilesLeft});
    for (const char* t : L.noiseFilter)
        v.push_back({place::NOISE_FILTER, t});
    for (const char* t : L.skillCutIn)
        v.push_back({place::SKILL_CUT_IN, t});
    for (const char* t : L.titleNote)
        v.push_back({place::TITLE_NOTE, t});
    for (const story::Achievement& a : story::ACHIEVEMENT) {
        v.push_back({place::ACHIEVEMENT_TITLE, a.title});
        v.push_back({place::ACHIEVEMENT_TEXT, a.text});
    }
    return v;
}

// The add helper records one text with its style, box width and line count. The box helper takes
// width and line count from a menu::TextBox and always uses the story body style. Entries appear
// in drawing groups: chapters and their missions, characters, help, banners and labels. For
// Japanese the list ends before the English-set labels.
std::vector<PictureText> PictureTexts(const Words& w) {
    std::vector<PictureText> v;
    auto add = [&](const std::string& what, const std::string& text, const TextStyle& st,
                   float width, int lines) {
        v.push_back({what, text, st, width, lines});
    };
    const TextStyle body = StoryBody();
    auto box = [&](const std::string& what, const std::string& text, const menu::TextBox& b) {
        add(what, text, body, float(b.w), b.maxLines);
    };
    for (int c = 0; c < story::CHAPTER_COUNT; ++c) {
        const story::Chapter& C = story::CHAPTER[c];
        // The title is built once and measured against two boxes: the 340-pixel chapter page rule
        // and the 226-pixel chapter tile.
        std::string title = w.Beside(place::ChapterTitle(c), C.titleJp, C.title);
        add("chapter page title", title, ChapterPageTitle(title), float(CHAPTER_RULE_W), 1);
        add("chapter tile title", title, Shadowed(Face::JP_BOLD, 15, pal::TEXT_DIM), 226, 1);
        box("chapter page", w(place::ChapterPage(c), C.text), menu::CHAPTER_TEXT);
        std::string field =
            w.Beside(place::FieldName(c), story::FIELD[c].nameJp, story::FIELD[c].name);
        add("chapter page field", field, Style(Face::JP, 15, pal::TEXT_DIM), 404, 1);
        add("briefing field", field, Style(Face::JP, 14, pal::TEXT_DIM), 300, 1);
        add("field preview name", field, Style(Face::JP_BOLD, 16, pal::TEXT_DIM), 500, 1);
        for (int s = 0; s < 3; ++s) {
            const story::Mission& M = story::MISSION[3 * c + s];
            std::string heading = MissionHeading(w, c, s);
            add("mission heading", heading, Shadowed(Face::CONDENSED, 40, pal::TEXT), 1178, 1);
            // The heading is measured in the same style it is drawn in. The mission title then
            // gets what is left of 1240 pixels after a 62-pixel start, the heading and a 24-pixel
            // gap. For example, a 400-pixel heading leaves 1240 - 486 = 754 pixels.
            float titleW = MeasureText(heading, Shadowed(Face::CONDENSED, 40, pal::TEXT)).x;
            add("mission title", w.Beside(place::MissionTitle(c, s), M.titleJp, heading),
                Shadowed(Face::JP_BOLD, 28, pal::TEXT), 1240 - (62 + titleW + 24), 1);
            add("mission number", ChapterMissionLine(w, c, s),
                Shadowed(Face::SANS_BOLD, 16, pal::AMBER), 600, 1);
            box("briefing", w(place::Briefing(c, s), M.briefing), menu::BRIEFING_TEXT);
            add("objective", w(place::Objective(c, s), M.objective),
                Style(Face::JP_BOLD, 22, pal::TEXT), 706, 1);
            box("closing", w(place::Closing(c, s), M.closing), menu::CLOSING_TEXT);
        }
        add("extra mission banner", ExtraUnlockedLine(w, c),
            Shadowed(Face::JP_BOLD, 17, pal::TEXT_DIM), 900, 1);
    }
    for (int k = 0; k < story::CHARACTER_COUNT; ++k) {
        add("operator card", OperatorLine(w, k), Style(Face::JP, 14, pal::TEXT), 272, 1);
        add("equipment tab role", EquipRoleLine(w, k), Style(Face::JP_BOLD, 15, pal::TEXT), 346, 1);
        add("equipment tab profile", w(place::CharacterProfile(k), story::CHARACTER[k].profile),
            Style(Face::JP, 13, pal::TEXT_DIM), 560, 1);
    }
    const story::Help& H = story::HELP;
    const TextStyle heading = Style(Face::JP_BOLD, 20, pal::AMBER);
    add("help heading", w("help/controls/heading", H.controls), heading, 470, 1);
    for (int i = 0; i < story::CONTROL_COUNT; ++i) {
        const story::KeyLine& K = story::CONTROL[i];
        // Mirrors the rule in PictureMessages: only non-ASCII key caps are looked up, so ASCII
        // ones are checked exactly as written.
        add("key cap", HasJapanese(K.key) ? w("help/controls/key", K.key) : K.key,
            Style(Face::JP_BOLD, 15, pal::TEXT), 160, 1);
        add("control", w("help/controls/action", K.what), Style(Face::JP, 17, pal::TEXT), 300, 1);
    }
    add("help heading", w("help/supplies/heading", H.supplies), heading, 640, 1);
    for (const char* t : H.supply)
        add("supply", w("help/supplies/text", t), Style(Face::JP, 16, pal::TEXT), 600, 1);
    add("help heading", w("help/skills/heading", H.skills), heading, 640, 1);
    for (int s = 1; s <= 4; ++s)
        add("skill", w("help/skills/text", H.skill[s]), Style(Face::JP, 15, pal::TEXT), 484, 1);
    add("skill note", w("help/skills/note", H.skillNote), Style(Face::JP, 13, pal::TEXT_DIM), 646,
        1);
    add("help heading", w("help/rules/heading", H.rules), Style(Face::JP_BOLD, 18, pal::AMBER), 470,
        1);
    add("rules", w("help/rules/text", H.rulesText), Style(Face::JP, 15, pal::TEXT), 480, 2);
    add("briefing from", w("story/briefing/from", story::NOTICES.briefingFrom),
        Style(Face::JP_BOLD, 15, pal::CYAN), 300, 1);
    add("chapter banner", w("menu/unlock/chapter", story::NOTICES.chapterUnlocked),
        Shadowed(Face::JP_BOLD, 17, pal::TEXT_DIM), 900, 1);
    add("free banner", w("menu/unlock/free", story::NOTICES.freeUnlocked),
        Shadowed(Face::JP_BOLD, 17, pal::TEXT_DIM), 900, 1);
    const story::Labels& L = story::LABELS;
    // The captions of the briefing and the field preview (the class labels sit between
    // the hostiles' 56-pixel boxes, 120 pixels apart).
    for (const char* t : {"LIGHT", "MEDIUM", "HEAVY"})
        add("hostile class", t, Style(Face::SANS_BOLD, 12, pal::TEXT_DIM), 56, 1);
    // The giant label shares the 56-pixel box of the three fixed class captions, but is red and is
    // looked up through w.
    add("hostile class", w(place::GIANT_LABEL, L.giant), Style(Face::SANS_BOLD, 12, pal::RED), 56,
        1);
    add("briefing caption", "EXPECTED HOSTILES", Style(Face::SANS_BOLD, 12, pal::TEXT_DIM), 150, 1);
    add("field preview caption", "HOSTILES", Style(Face::SANS_BOLD, 12, pal::TEXT_DIM), 226, 1);
    // The field preview title and the briefing field caption use the English field name directly,
    // without w, so they are the same in every language.
    for (int f = 0; f < story::CHAPTER_COUNT; ++f)
        add("field preview title", story::FIELD[f].name, FieldPreviewTitle(f),
            FIELD_PREVIEW_TITLE_W, 1);
    for (int f = 0; f < story::CHAPTER_COUNT; ++f)
        add("briefing field caption", std::string("FIELD  ") + story::FIELD[f].name,
            Style(Face::SANS_BOLD, 13, pal::TEXT_DIM), 300, 1);
    for (const char* t : L.supply)
        add("help card supply", w(place::HELP_CARD_SUPPLY, t),
            Style(Face::SANS_BOLD, 16, pal::TEXT), 290, 1);
    // The help card's skill and rules lines share one context and differ only in their msgid. They
    // are given four and three lines respectively in a 340-pixel box.
    add("help card skill", w(place::HELP_CARD_LINE, L.skillLine), Style(Face::SANS, 15, pal::TEXT),
        340, 4);
    add("help card rules", w(place::HELP_CARD_LINE, L.rulesLine), Style(Face::SANS, 15, pal::TEXT),
        340, 3);
    // The labels the Japanese pictures set in English, as the other languages set them (the
    // Japanese pictures keep their design, some of it under 12 pixels).
    if (w.Japanese())
        return v;
    // Past the Japanese return, LabelSize(w, 11) always gives 12.
    add("prompt heading", w(place::PROMPT_HEADING, L.colourDepth),
        Style(Face::SANS_BOLD, LabelSize(w, 11), pal::TEXT_DIM), PROMPT_RULE_W, 1);
    // Round the emblem at a radius of 140 pixels.
    add("emblem ring", w(place::EMBLEM_RING, L.emblemRing), Style(Face::SANS_BOLD, 17, pal::TEXT),
        2 * 3.14159265f * 140, 1);
    // Centred, with 8 pixels of tracking, inside a 1200-pixel box.
    TextStyle lost = Style(Face::SANS_BOLD, 22, pal::TEXT, Align::CENTER);
    lost.tracking = 8;
    add("game-over line", w(place::GAME_OVER_LINE, L.signalLost), lost, 1200, 1);
    // After the combo digits, to the plate's end; on the results, before the row's figures
    // (from x 815).
    add("combo plate caption", w(place::COMBO_BONUS, L.comboBonus),
        Style(Face::CONDENSED, LabelSize(w, 11), pal::TEXT_DIM), 246 - 117, 1);
    // The same comma text is checked twice: once in 129 pixels (246 - 117) on the combo plate, and
    // once in 197 pixels (815 - 618) on the results row.
    add("results row caption", w(place::COMBO_BONUS, L.comboBonus),
        Style(Face::SANS_BOLD, LabelSize(w, 11), pal::TEXT_DIM), 815 - 618, 1);
    // Left of the count of hostiles, inside the tab under the timer.
    add("battle panel caption", w(place::HOSTILES_LEFT, L.hostilesLeft),
        Style(Face::CONDENSED, 13, pal::TEXT_DIM, Align::RIGHT), 644 - 552, 1);
    for (const char* t : L.noiseFilter)
        add("noise filter", w(place::NOISE_FILTER, t), Style(Face::SANS_BOLD, 12, pal::TEXT), 186,
            1);
    // Right-aligned with 3 pixels of tracking, in a 1100-pixel box.
    TextStyle cutIn = Style(Face::CONDENSED, 20, pal::TEXT, Align::RIGHT);
    cutIn.tracking = 3;
    for (const char* t : L.skillCutIn)
        add("skill cut-in", w(place::SKILL_CUT_IN, t), cutIn, 1100, 1);
    for (const char* t : L.titleNote)
        add("title note", w(place::TITLE_NOTE, t), Shadowed(Face::SANS, 14, pal::TEXT_DIM), 560, 1);
    // In a row 616 pixels wide: the title after the medal's number, the line under both.
    for (const story::Achievement& a : story::ACHIEVEMENT) {
        // The title gets 456 pixels (616 - 150 - 10) and the line under it gets 490 pixels (616 -
        // 116 - 10).
        add("achievement title", w(place::ACHIEVEMENT_TITLE, a.title),
            Shadowed(Face::CONDENSED, 26, pal::TEXT), 616 - 150 - 10, 1);
        add("achievement", w(place::ACHIEVEMENT_TEXT, a.text), Style(Face::SANS, 15, pal::TEXT_DIM),
            616 - 116 - 10, 1);
    }
    return v;
}
