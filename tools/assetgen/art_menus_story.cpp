// The story's pages: one per chapter, and per mission a briefing and a closing report,
// set in each language over the briefing background (chapter, briefing) or the field (report).
#include <cstdio>

#include "art_battle.h"
#include "images.h"
#include "menu_draw.h"
#include "palette.h"
#include "picture_texts.h"
#include "story_text.h"

namespace {

// The prompt is a pill at the lower right. The key cap spans 1050..1122 with SPACE centred at
// 1086, and the label follows at 1132.
void SpacePrompt(Canvas& c, const char* what) {
    c.FillRoundRect(1040, 664, 210, 34, 5, Hex(0x07090c, 0.8f));
    c.StrokeRoundRect(1040.5f, 664.5f, 209, 33, 5, 1, pal::AMBER);
    c.FillRoundRect(1050, 670, 72, 22, 4, pal::AMBER);
    DrawText(c, "SPACE", 1086, 672, Style(Face::SANS_BOLD, 13, pal::INK, Align::CENTER));
    DrawText(c, what, 1132, 671, Style(Face::SANS_BOLD, 14, pal::TEXT));
}

// Every box of story text is wrapped in the StoryBody style. The box gives the position, width and
// line height, and DrawWrapped's result is passed back.
float DrawInBox(Canvas& c, const std::string& text, const menu::TextBox& b) {
    return DrawWrapped(c, text, float(b.x), float(b.y), float(b.w), float(b.lineH), StoryBody());
}

bool MakeChapterText(const std::string& out, int ch, const Words& w) {
    bool ok = true;
    const story::Chapter& C = story::CHAPTER[ch];
    Canvas c(1280, 720);
    c.Clear();
    c.FillRect(0, 0, 1280, 720, Hex(0x05070a, 0.35f));
    // Title column.
    c.FillRect(0, 0, 470, 720,
               Paint::Linear({0, 0}, {470, 0}, Hex(0x05070a, 0.85f), Hex(0x05070a, 0.3f)));
    // The huge numeral (200 px, shadow 8) stands at y 120, with the CHAPTER label just above it at
    // 96.
    TextStyle num = Style(Face::CONDENSED, 200, WithAlpha(pal::AMBER, 0.9f));
    num.shadow = 8;
    DrawText(c, std::to_string(ch + 1), 60, 120, num);
    DrawText(c, "CHAPTER", 66, 96, Shadowed(Face::SANS_BOLD, 22, pal::AMBER));
    DrawText(c, C.title, 66, 360, Shadowed(Face::CONDENSED, 40, pal::TEXT));
    // The lines beside the English headings, where they say more than the heading.
    const std::string title = w.Beside(place::ChapterTitle(ch), C.titleJp, C.title);
    if (!title.empty())
        DrawText(c, title, 66, 412, ChapterPageTitle(title));
    c.FillRect(66, 470, CHAPTER_RULE_W, 2, pal::AMBER);
    DrawText(c, std::string("FIELD: ") + story::FIELD[ch].name, 66, 484,
             Style(Face::SANS_BOLD, 14, pal::TEXT_DIM));
    const std::string field =
        w.Beside(place::FieldName(ch), story::FIELD[ch].nameJp, story::FIELD[ch].name);
    if (!field.empty())
        DrawText(c, field, 66, 504, Style(Face::JP, 15, pal::TEXT_DIM));
    // Text.
    Panel(c, 500, 80, 740, 560, 0.82f);
    // The page text is looked up in w by the chapter's place key, and C.text is passed alongside
    // it.
    DrawInBox(c, w(place::ChapterPage(ch), C.text), menu::CHAPTER_TEXT);
    SpacePrompt(c, "NEXT PAGE");
    char name[96];
    // The file number is the zero-based ch, so chapter 1 writes ChapterText_00.png.
    std::snprintf(name, sizeof name, "Image\\sys\\mission\\txt\\chap\\ChapterText_%02d.png", ch);
    SaveTo(c, out, w.Folder() + name, ok);
    return ok;
}

// Missions are stored three per chapter, so ch = 1, side = 2 (chapter 2, mission C) reads
// MISSION[5].
void MissionHeader(Canvas& c, int ch, int side, const char* kind, Rgba acc, const Words& w) {
    const story::Mission& M = story::MISSION[3 * ch + side];
    c.FillRect(40, 34, 8, 86, acc);
    DrawText(c, ChapterMissionLine(w, ch, side), 62, 30, Shadowed(Face::SANS_BOLD, 16, acc));
    DrawText(c, kind, 1240, 30, Shadowed(Face::SANS_BOLD, 16, pal::TEXT_DIM, Align::RIGHT));
    std::string heading = MissionHeading(w, ch, side);
    // DrawText returns the heading's width, which places the side title 24 px past the heading's
    // end.
    float tw = DrawText(c, heading, 62, 52, Shadowed(Face::CONDENSED, 40, pal::TEXT));
    const std::string title = w.Beside(place::MissionTitle(ch, side), M.titleJp, heading);
    if (!title.empty())
        DrawText(c, title, 62 + tw + 24, 62, Shadowed(Face::JP_BOLD, 28, pal::TEXT));
    c.FillRect(62, 126, 1178, 1, WithAlpha(pal::STEEL, 0.8f));
}

void Operator(Canvas& c, const Canvas& portrait, int who, float x, float y, const Words& w) {
    // The card is 300x338. The name plate from y + 270 covers the portrait's lower 32 px, since
    // the portrait is 300 high and starts at y + 2.
    c.FillRect(x, y, 300, 338,
               Paint::Linear({0, y}, {0, y + 338}, Mix(pal::SLATE_2, PortraitAccent(who), 0.2f),
                             Hex(0x07090c, 0.9f)));
    c.Draw(Resized(portrait, 267, 300), int(x + 16), int(y + 2));
    c.FillRect(x, y + 270, 300, 68, Hex(0x07090c, 0.9f));
    c.FillRect(x, y + 270, 300, 3, PortraitAccent(who));
    DrawText(c, story::CHARACTER[who].name, x + 14, y + 278, Style(Face::CONDENSED, 24, pal::TEXT));
    DrawText(c, OperatorLine(w, who), x + 14, y + 308, Style(Face::JP, 14, PortraitAccent(who)));
    Frame(c, x + 0.5f, y + 0.5f, 299, 337, 1, pal::STEEL);
}

// Both pages of a mission share one portrait, built once before either is drawn.
bool MakeMissionPages(const std::string& out, int ch, int side, const Words& w) {
    bool ok = true;
    const story::Mission& M = story::MISSION[3 * ch + side];
    int who = story::MISSION_CHARACTER[ch][side];
    Canvas portrait = MakePortrait(who, false);
    char name[96];
    {  // Briefing.
        Canvas c(1280, 720);
        c.Clear();
        c.FillRect(0, 0, 1280, 720, Hex(0x05070a, 0.45f));
        // Mission C (side 2) takes red, as on the mission buttons.
        MissionHeader(c, ch, side, "BRIEFING", side == 2 ? pal::RED : pal::AMBER, w);
        Operator(c, portrait, who, 40, 150, w);
        DrawText(c, std::string("FIELD  ") + story::FIELD[ch].name, 40, 520,
                 Style(Face::SANS_BOLD, 13, pal::TEXT_DIM));
        const std::string field =
            w.Beside(place::FieldName(ch), story::FIELD[ch].nameJp, story::FIELD[ch].name);
        if (!field.empty())
            DrawText(c, field, 40, 540, Style(Face::JP, 14, pal::TEXT_DIM));
        Panel(c, 370, 150, 870, 360, 0.85f);
        DrawText(c, w("story/briefing/from", story::NOTICES.briefingFrom), 400, 164,
                 Style(Face::JP_BOLD, 15, pal::CYAN));
        DrawInBox(c, w(place::Briefing(ch, side), M.briefing), menu::BRIEFING_TEXT);
        // Objective.
        c.FillRect(370, 528, 870, 64, Hex(0x07090c, 0.88f));
        Frame(c, 370.5f, 528.5f, 869, 63, 1, pal::AMBER);
        c.FillRect(370, 528, 130, 64, WithAlpha(pal::AMBER, 0.9f));
        DrawText(c, "OBJECTIVE", 435, 550, Style(Face::SANS_BOLD, 15, pal::INK, Align::CENTER));
        DrawText(c, w(place::Objective(ch, side), M.objective), 520, 546,
                 Style(Face::JP_BOLD, 22, pal::TEXT));
        // The hostiles of this field, lightest first.
        static const int TIER[6][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3},
                                       {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 2, 1, 3}};
        const std::string giant = w(place::GIANT_LABEL, story::LABELS.giant);
        // tierName keeps giant's c_str pointer, so giant must stay alive for the whole loop below.
        const char* tierName[4] = {"LIGHT", "MEDIUM", "HEAVY", giant.c_str()};
        DrawText(c, "EXPECTED HOSTILES", 370, 608, Style(Face::SANS_BOLD, 12, pal::TEXT_DIM));
        for (int k = 0; k < 4; ++k) {
            float x = 520 + 120.0f * k, y = 602;
            c.FillRoundRect(x, y, 56, 56, 4, Hex(0x07090c, 0.8f));
            Frame(c, x + 0.5f, y + 0.5f, 55, 55, 1, k == 3 ? pal::RED : pal::STEEL);
            Canvas e = Fitted(DrawEnemySprite(4 * ch + k), 50, 50, 1.0f);
            c.Draw(e, int(x) + 3, int(y) + 3);
            DrawText(c, tierName[TIER[ch][k]], x + 62, y + 20,
                     Style(Face::SANS_BOLD, 12, TIER[ch][k] == 3 ? pal::RED : pal::TEXT_DIM));
        }
        SpacePrompt(c, "DEPLOY");
        // The name uses the zero-based chapter and side as a letter, so ch = 1, side = 2 gives
        // 1-c-a.png. The report uses -b.
        std::snprintf(name, sizeof name, "Image\\sys\\mission\\txt\\%d-%c-a.png", ch, 'a' + side);
        SaveTo(c, out, w.Folder() + name, ok);
    }
    {  // Closing report, over the field that was just fought on.
        Canvas c(1280, 720);
        c.Clear();
        c.FillRect(0, 0, 1280, 720, Hex(0x05070a, 0.6f));
        MissionHeader(c, ch, side, "MISSION REPORT", pal::GREEN, w);
        Panel(c, 60, 160, 820, 460, 0.9f);
        c.FillRoundRect(90, 178, 150, 30, 4, WithAlpha(pal::GREEN, 0.25f));
        c.StrokeRoundRect(90.5f, 178.5f, 149, 29, 4, 1, pal::GREEN);
        DrawText(c, "COMPLETE", 165, 183, Style(Face::SANS_BOLD, 15, pal::GREEN, Align::CENTER));
        DrawInBox(c, w(place::Closing(ch, side), M.closing), menu::CLOSING_TEXT);
        Operator(c, portrait, who, 920, 200, w);
        SpacePrompt(c, "CONTINUE");
        std::snprintf(name, sizeof name, "Image\\sys\\mission\\txt\\%d-%c-b.png", ch, 'a' + side);
        SaveTo(c, out, w.Folder() + name, ok);
    }
    return ok;
}

}  // namespace

// Story body text is set in 22 px JP with a 2 px shadow offset by (1, 1).
TextStyle StoryBody() {
    TextStyle st = Style(Face::JP, 22, pal::TEXT);
    st.shadow = 2;
    st.shadowOffset = {1, 1};
    return st;
}

// Each chapter in each language queues four jobs: its chapter page and one job per mission side.
void GenerateStoryImages(const std::string& out, const std::vector<Words>& langs) {
    for (const Words& w : langs)
        for (int ch = 0; ch < story::CHAPTER_COUNT; ++ch) {
            QueueImageJob([out, ch, w] { return MakeChapterText(out, ch, w); });
            for (int side = 0; side < 3; ++side)
                QueueImageJob([out, ch, side, w] { return MakeMissionPages(out, ch, side, w); });
        }
}
