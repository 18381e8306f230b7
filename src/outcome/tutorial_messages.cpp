// The tutorial's instruction messages: one every 360 frames under the battle, wrapped
// into 40-byte lines, with a bar that shrinks towards the next message; after the last
// one the tutorial battle is completed.

#include "outcome/tutorial_messages.h"

#include <cstring>
#include <string_view>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/text_wrap.h"
#include "battle/battle_state.h"
#include "platform/common/sjis.h"
#include "platform/platform.h"

// Schedules and draws the tutorial battle's instruction messages through the shared `tutorial`
// state. StartTutorialMessages sets message 0 on the battle's first frame; UpdateTutorialMessages
// then advances tutorialClock each frame and calls SetMessage when the clock equals a message's
// clock, and SetMessage stores the text, line count and top y that DrawTutorialMessage reads.
// Japanese text is drawn as 40-byte slices of the Shift-JIS strings. Other languages use lines
// that LocaliseTutorialMessages fetches from the catalogue and wraps once, so it must run before
// SetMessage for them to be used. At TUTORIAL_END_CLOCK the clock stops and the kill count and
// difficulty are pinned for the results.
TutorialState tutorial;

namespace {

constexpr int MESSAGE_X = 376;
constexpr int LINE_HEIGHT = 25;
// The y of a message's bottom line. messageY is this minus 25 per line, so a two-line message gets
// messageY 630 and draws its lines at 655 and 680, while a single line draws at 655.
constexpr int LAST_LINE_Y = 680;
constexpr int BAR_CENTRE_X = 640;
constexpr int BAR_Y = 710;
// The enemy budget of the tutorial battle: reaching it completes the battle.
constexpr int TUTORIAL_KILLS = 25;
// The results of a finished tutorial count at this level (multiplier 15).
constexpr int TUTORIAL_RESULT_LEVEL = 2;

// The clocks are multiples of 360, and UpdateTutorialMessages compares them with ==, so each clock
// must be a value the clock actually reaches, at most TUTORIAL_END_CLOCK.
struct TutorialMessage {
    int clock;  // tutorialClock at which the message replaces the previous one
    std::string_view text;
};

// Shift-JIS texts, each a whole number of 40-byte lines padded with full-width spaces.
constexpr TutorialMessage MESSAGES[TUTORIAL_MESSAGE_COUNT] = {
    {0,
     // チュートリアルモードへようこそ。　　　　
     "\x83\x60\x83\x85\x81\x5b\x83\x67\x83\x8a\x83\x41\x83\x8b\x83\x82\x81\x5b\x83\x68"
     "\x82\xd6\x82\xe6\x82\xa4\x82\xb1\x82\xbb\x81\x42\x81\x40\x81\x40\x81\x40\x81\x40"
     // 基本操作を説明します。　　　　　　　　　
     "\x8a\xee\x96\x7b\x91\x80\x8d\xec\x82\xf0\x90\xe0\x96\xbe\x82\xb5\x82\xdc\x82\xb7"
     "\x81\x42\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"},
    {360,
     // Ｗ・Ｓ・Ａ・Ｄで移動することができます。
     "\x82\x76\x81\x45\x82\x72\x81\x45\x82\x60\x81\x45\x82\x63\x82\xc5\x88\xda\x93\xae"
     "\x82\xb7\x82\xe9\x82\xb1\x82\xc6\x82\xaa\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81\x42"},
    {720,
     // ＳＨＩＦＴを押しながら　　　　　　　　　
     "\x82\x72\x82\x67\x82\x68\x82\x65\x82\x73\x82\xf0\x89\x9f\x82\xb5\x82\xc8\x82\xaa"
     "\x82\xe7\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
     // 移動すると歩くことができます。　　　　　
     "\x88\xda\x93\xae\x82\xb7\x82\xe9\x82\xc6\x95\xe0\x82\xad\x82\xb1\x82\xc6\x82\xaa"
     "\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"},
    {1080,
     // クロスヘアはマウスで動かせます。　　　　
     "\x83\x4e\x83\x8d\x83\x58\x83\x77\x83\x41\x82\xcd\x83\x7d\x83\x45\x83\x58\x82\xc5"
     "\x93\xae\x82\xa9\x82\xb9\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40\x81\x40\x81\x40"},
    {1440,
     // 左クリックで射撃することができます。　　
     "\x8d\xb6\x83\x4e\x83\x8a\x83\x62\x83\x4e\x82\xc5\x8e\xcb\x8c\x82\x82\xb7\x82\xe9"
     "\x82\xb1\x82\xc6\x82\xaa\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40"
     // ＳＰＡＣＥ　又は Ｒ でリロードします。　
     "\x82\x72\x82\x6f\x82\x60\x82\x62\x82\x64\x81\x40\x96\x94\x82\xcd\x20\x82\x71\x20"
     "\x82\xc5\x83\x8a\x83\x8d\x81\x5b\x83\x68\x82\xb5\x82\xdc\x82\xb7\x81\x42\x81\x40"},
    {1800,
     // 武器の切り替えは　　　　　　　　　　　　
     "\x95\x90\x8a\xed\x82\xcc\x90\xd8\x82\xe8\x91\xd6\x82\xa6\x82\xcd\x81\x40\x81\x40"
     "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
     // 右クリック or １・２で行います。　　　　
     "\x89\x45\x83\x4e\x83\x8a\x83\x62\x83\x4e\x20\x6f\x72\x20\x82\x50\x81\x45\x82\x51"
     "\x82\xc5\x8d\x73\x82\xa2\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40\x81\x40\x81\x40"},
    {2160,
     // 弾薬は　　　　　　　　　　　　　　　　　
     "\x92\x65\x96\xf2\x82\xcd\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
     "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
     // 　１番スロットは１０マガジン、　　　　　
     "\x81\x40\x82\x50\x94\xd4\x83\x58\x83\x8d\x83\x62\x83\x67\x82\xcd\x82\x50\x82\x4f"
     "\x83\x7d\x83\x4b\x83\x57\x83\x93\x81\x41\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
     // 　２番スロットは６マガジン　　　　　　　
     "\x81\x40\x82\x51\x94\xd4\x83\x58\x83\x8d\x83\x62\x83\x67\x82\xcd\x82\x55\x83\x7d"
     "\x83\x4b\x83\x57\x83\x93\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
     // まで所有できます。　　　　　　　　　　　
     "\x82\xdc\x82\xc5\x8f\x8a\x97\x4c\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81\x42\x81\x40"
     "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"},
    {2520,
     // スキルゲージがＭＡＸまで溜まった状態で　
     "\x83\x58\x83\x4c\x83\x8b\x83\x51\x81\x5b\x83\x57\x82\xaa\x82\x6c\x82\x60\x82\x77"
     "\x82\xdc\x82\xc5\x97\xad\x82\xdc\x82\xc1\x82\xbd\x8f\xf3\x91\xd4\x82\xc5\x81\x40"
     // Ｃを押すことによりポジションスキルを　　
     "\x82\x62\x82\xf0\x89\x9f\x82\xb7\x82\xb1\x82\xc6\x82\xc9\x82\xe6\x82\xe8\x83\x7c"
     "\x83\x57\x83\x56\x83\x87\x83\x93\x83\x58\x83\x4c\x83\x8b\x82\xf0\x81\x40\x81\x40"
     // 発動できます。　　　　　　　　　　　　　
     "\x94\xad\x93\xae\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40\x81\x40"
     "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"},
    {2880,
     // スキル発動中は制限時間経過が停止します。
     "\x83\x58\x83\x4c\x83\x8b\x94\xad\x93\xae\x92\x86\x82\xcd\x90\xa7\x8c\xc0\x8e\x9e"
     "\x8a\xd4\x8c\x6f\x89\xdf\x82\xaa\x92\xe2\x8e\x7e\x82\xb5\x82\xdc\x82\xb7\x81\x42"},
    {3240,
     // 敵を倒すと制限時間を延長できます。　　　
     "\x93\x47\x82\xf0\x93\x7c\x82\xb7\x82\xc6\x90\xa7\x8c\xc0\x8e\x9e\x8a\xd4\x82\xf0"
     "\x89\x84\x92\xb7\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40\x81\x40"
     // また連続で倒すことによりコンボボーナスが
     "\x82\xdc\x82\xbd\x98\x41\x91\xb1\x82\xc5\x93\x7c\x82\xb7\x82\xb1\x82\xc6\x82\xc9"
     "\x82\xe6\x82\xe8\x83\x52\x83\x93\x83\x7b\x83\x7b\x81\x5b\x83\x69\x83\x58\x82\xaa"
     // 加算されます。　　　　　　　　　　　　　
     "\x89\xc1\x8e\x5a\x82\xb3\x82\xea\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40\x81\x40"
     "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"},
    {3600,
     // 敵を倒すとサプライを落す事があります。　
     "\x93\x47\x82\xf0\x93\x7c\x82\xb7\x82\xc6\x83\x54\x83\x76\x83\x89\x83\x43\x82\xf0"
     "\x97\x8e\x82\xb7\x8e\x96\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42\x81\x40"
     // 　Ａ：弾薬サプライ　　　　　　　　　　　
     "\x81\x40\x82\x60\x81\x46\x92\x65\x96\xf2\x83\x54\x83\x76\x83\x89\x83\x43\x81\x40"
     "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
     // 　Ｓ：スキルサプライ　　　　　　　　　　
     "\x81\x40\x82\x72\x81\x46\x83\x58\x83\x4c\x83\x8b\x83\x54\x83\x76\x83\x89\x83\x43"
     "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
     // 　Ｈ：ヘルスサプライ　　　　　　　　　　
     "\x81\x40\x82\x67\x81\x46\x83\x77\x83\x8b\x83\x58\x83\x54\x83\x76\x83\x89\x83\x43"
     "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"},
    {3960,
     // 敵を殲滅するか、制限時間が０になると　　
     "\x93\x47\x82\xf0\x9f\x72\x96\xc5\x82\xb7\x82\xe9\x82\xa9\x81\x41\x90\xa7\x8c\xc0"
     "\x8e\x9e\x8a\xd4\x82\xaa\x82\x4f\x82\xc9\x82\xc8\x82\xe9\x82\xc6\x81\x40\x81\x40"
     // ゲームクリアになります。　　　　　　　　
     "\x83\x51\x81\x5b\x83\x80\x83\x4e\x83\x8a\x83\x41\x82\xc9\x82\xc8\x82\xe8\x82\xdc"
     "\x82\xb7\x81\x42\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"},
    {4320,
     // チュートリアルはここまでになります。　　
     "\x83\x60\x83\x85\x81\x5b\x83\x67\x83\x8a\x83\x41\x83\x8b\x82\xcd\x82\xb1\x82\xb1"
     "\x82\xdc\x82\xc5\x82\xc9\x82\xc8\x82\xe8\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40"
     // 戦闘中、ＥＳＣでポーズメニューを開けば　
     "\x90\xed\x93\xac\x92\x86\x81\x41\x82\x64\x82\x72\x82\x62\x82\xc5\x83\x7c\x81\x5b"
     "\x83\x59\x83\x81\x83\x6a\x83\x85\x81\x5b\x82\xf0\x8a\x4a\x82\xaf\x82\xce\x81\x40"
     // 操作法を確認することができます。　　　　
     "\x91\x80\x8d\xec\x96\x40\x82\xf0\x8a\x6d\x94\x46\x82\xb7\x82\xe9\x82\xb1\x82\xc6"
     "\x82\xaa\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40\x81\x40\x81\x40"},
    {4680,
     // 　　　　チュートリアルを終了します。　　
     "\x81\x40\x81\x40\x81\x40\x81\x40\x83\x60\x83\x85\x81\x5b\x83\x67\x83\x8a\x83\x41"
     "\x83\x8b\x82\xf0\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40"},
};

// The messages of a language other than Japanese, wrapped once per language.
struct LocalisedMessage {
    int lineCount;
    // Each line is a terminated string written by WrapText, and only the first lineCount lines are
    // valid.
    char lines[TUTORIAL_MAX_LINES][WRAP_LINE_BYTES];
};
// Filled only by LocaliseTutorialMessages and read by SetMessage, DrawTutorialMessage and the line
// accessors.
LocalisedMessage localised[TUTORIAL_MESSAGE_COUNT];
// Stays false until LocaliseTutorialMessages finds a language other than "ja", so the Shift-JIS
// path is the default.
bool useLocalised = false;

void SetMessage(int i) {
    tutorial.messageIndex = i;
    if (useLocalised) {
        // Laid out as the Japanese lines are: the last line of a longer message at the
        // bottom, a single line one line higher.
        tutorial.tutorialMessage = localised[i].lines[0];
        // In this branch messageLength counts only the first line, and messageRest is 0. The
        // localised drawing path reads the lines array directly and uses neither value.
        tutorial.messageLength = int(std::strlen(localised[i].lines[0]));
        tutorial.messageLines = localised[i].lineCount;
        tutorial.messageRest = 0;
        tutorial.messageY = LAST_LINE_Y - LINE_HEIGHT * tutorial.messageLines;
        return;
    }
    tutorial.tutorialMessage = MESSAGES[i].text.data();
    tutorial.messageLength = int(MESSAGES[i].text.size());
    // With 40-byte lines, an 80-byte message gives 2 lines with rest 0 and messageY 630. The texts
    // are whole lines, but a rest would be drawn as an extra short line.
    tutorial.messageLines = tutorial.messageLength / TUTORIAL_LINE_BYTES;
    tutorial.messageRest = tutorial.messageLength % TUTORIAL_LINE_BYTES;
    tutorial.messageY = LAST_LINE_Y - LINE_HEIGHT * tutorial.messageLines;
}

// Draws `length` bytes of the message from `from` as one line at height y.
void DrawMessagePiece(int from, int length, int y) {
    // Holds at most 40 bytes plus the terminator. Callers pass 40, messageRest (under 40) or a
    // messageLength of at most 40.
    char line[TUTORIAL_LINE_BYTES + 1];
    // The message is copied out because the Shift-JIS text has no terminator at line ends.
    for (int i = 0; i < length; ++i)
        line[i] = tutorial.tutorialMessage[from + i];
    line[length] = '\0';
    DrawStringToHandle(MESSAGE_X, y, line, game.colorWhite, assets.tutorialFont, game.colorBlack);
}

}  // namespace

// i must lie in 0 to TUTORIAL_MESSAGE_COUNT - 1; it is not checked.
const char* TutorialMessageText(int i, int* length) {
    *length = int(MESSAGES[i].text.size());
    return MESSAGES[i].text.data();
}

int TutorialMessageClock(int i) {
    return MESSAGES[i].clock;
}

namespace {

// The fontCreated guard makes the three callers share one 24-pixel font per run, whichever of them
// runs first.
void CreateTutorialFont() {
    if (!tutorial.fontCreated) {
        assets.tutorialFont = CreateFontToHandle(nullptr, 24, 0, DX_FONTTYPE_ANTIALIASING_EDGE);
        tutorial.fontCreated = true;
    }
}

}  // namespace

// Resetting the clock to 0 lines it up with message 0, whose clock is 0. UpdateTutorialMessages
// starts at message 1 and never sets message 0 itself.
void StartTutorialMessages() {
    if (game.sceneFade != 0)
        return;
    SetMessage(0);
    CreateTutorialFont();
    tutorial.tutorialClock = 0;
}

std::string TutorialMessageId(int i) {
    std::string id;
    const std::string_view text = MESSAGES[i].text;
    for (size_t at = 0; at < text.size(); at += TUTORIAL_LINE_BYTES) {
        // Zero-filled, so the 41st byte always terminates the slice, including a short final
        // slice.
        char sjis[TUTORIAL_LINE_BYTES + 1] = {};
        text.copy(sjis, TUTORIAL_LINE_BYTES, at);
        char utf8[4 * TUTORIAL_LINE_BYTES];
        // The byte count returned by SjisToUtf8 sets the string's length, so the buffer needs no
        // terminator.
        std::string line(utf8, SjisToUtf8(sjis, utf8, sizeof utf8));
        // The full-width spaces that pad the line to 40 bytes are layout, not text.
        while (line.size() >= 3 && line.compare(line.size() - 3, 3, "\xe3\x80\x80") == 0)
            line.resize(line.size() - 3);
        // Lines after the first are joined by '\n', matching the key format that
        // LocaliseTutorialMessages looks up.
        if (at > 0)
            id += '\n';
        id += line;
    }
    return id;
}

void LocaliseTutorialMessages() {
    CreateTutorialFont();
    useLocalised = std::strcmp(GetLanguage(), "ja") != 0;
    if (!useLocalised)
        return;
    for (int i = 0; i < TUTORIAL_MESSAGE_COUNT; ++i) {
        const std::string id = TutorialMessageId(i);
        // When the catalogue has no entry, the UTF-8 Japanese id itself is wrapped, so every
        // message still gets lines.
        const char* text = GetTranslation(TUTORIAL_CONTEXT, id.c_str());
        LocalisedMessage& m = localised[i];
        m.lineCount = WrapText(text ? text : id.c_str(), assets.tutorialFont, TUTORIAL_LINE_WIDTH,
                               m.lines, TUTORIAL_MAX_LINES);
        // WrapText's count is clamped to the six line slots, so drawing never reads past the
        // array.
        if (m.lineCount > TUTORIAL_MAX_LINES)
            m.lineCount = TUTORIAL_MAX_LINES;
        // An empty result becomes one empty line, so SetMessage and DrawTutorialMessage always
        // have lines[0] to use.
        if (m.lineCount == 0) {
            m.lines[0][0] = '\0';
            m.lineCount = 1;
        }
    }
}

int TutorialMessageLineCount(int i) {
    if (useLocalised)
        return localised[i].lineCount;
    const int length = int(MESSAGES[i].text.size());
    // Rounds up to whole lines: 80 bytes give 2 lines and 81 bytes give 3.
    return (length + TUTORIAL_LINE_BYTES - 1) / TUTORIAL_LINE_BYTES;
}

const char* TutorialMessageLine(int i, int line) {
    if (useLocalised)
        return localised[i].lines[line];
    // The returned pointer is valid only until the next Japanese call overwrites this shared
    // buffer. line must be below TutorialMessageLineCount(i).
    static char piece[TUTORIAL_LINE_BYTES + 1];
    const std::string_view text = MESSAGES[i].text;
    const size_t at = size_t(line) * TUTORIAL_LINE_BYTES;
    // copy returns the number of bytes taken, which places the terminator after a short final
    // slice.
    piece[text.copy(piece, TUTORIAL_LINE_BYTES, at)] = '\0';
    return piece;
}

void PrepareTutorialGlyphs() {
    CreateTutorialFont();
    for (int i = 0; i < TUTORIAL_MESSAGE_COUNT; ++i)
        for (int k = 0; k < TutorialMessageLineCount(i); ++k)
            PrepareStringToHandle(TutorialMessageLine(i, k), assets.tutorialFont);
}

void UpdateTutorialMessages() {
    // The == test fires each message exactly once, on the frame the clock reaches it. Once the
    // clock freezes at 5039, no message matches, so nothing is set again.
    for (int i = 1; i < TUTORIAL_MESSAGE_COUNT; ++i) {
        if (tutorial.tutorialClock == MESSAGES[i].clock)
            SetMessage(i);
    }
    if (tutorial.tutorialClock >= TUTORIAL_END_CLOCK) {
        // Repeated every frame until the completion picture hands over to the results.
        battle.killCount = TUTORIAL_KILLS;
    } else {
        // The clock counts up only until TUTORIAL_END_CLOCK and then holds there.
        tutorial.tutorialClock += 1;
    }
}

void DrawTutorialMessage() {
    if (tutorial.tutorialMessage && useLocalised) {
        const LocalisedMessage& m = localised[tutorial.messageIndex];
        // Several lines are drawn from one row below messageY down to 680. A single line sits at
        // messageY itself, one row higher than the bottom line.
        if (m.lineCount > 1) {
            for (int k = 1; k <= m.lineCount; ++k)
                DrawStringToHandle(MESSAGE_X, tutorial.messageY + LINE_HEIGHT * k, m.lines[k - 1],
                                   game.colorWhite, assets.tutorialFont, game.colorBlack);
        } else {
            DrawStringToHandle(MESSAGE_X, tutorial.messageY, m.lines[0], game.colorWhite,
                               assets.tutorialFont, game.colorBlack);
        }
    } else if (tutorial.tutorialMessage) {
        // Exactly 40 bytes counts as one line and takes the single-line branch.
        if (tutorial.messageLength > TUTORIAL_LINE_BYTES) {
            const int lines = tutorial.messageLines;
            for (int k = 1; k <= lines; ++k) {
                DrawMessagePiece((k - 1) * TUTORIAL_LINE_BYTES, TUTORIAL_LINE_BYTES,
                                 tutorial.messageY + LINE_HEIGHT * k);
            }
            if (tutorial.messageRest != 0) {
                DrawMessagePiece(lines * TUTORIAL_LINE_BYTES, tutorial.messageRest,
                                 tutorial.messageY + LINE_HEIGHT * (lines + 1));
            }
        } else {
            DrawMessagePiece(0, tutorial.messageLength, tutorial.messageY);
        }
    }

    if (tutorial.tutorialClock >= TUTORIAL_END_CLOCK) {
        // Set on every frame after the end, so the results use multiplier 5 × 2 + 5 = 15.
        battle.difficultyLevel = TUTORIAL_RESULT_LEVEL;
        return;
    }
    // One column off each side per frame: full width just before the next message.
    const int w = TUTORIAL_MESSAGE_FRAMES - tutorial.tutorialClock % TUTORIAL_MESSAGE_FRAMES;
    // Each step draws one column on each side of the centre, so the bar spans about 2w columns,
    // and column 0 is drawn twice.
    for (int i = 0; i < w; ++i) {
        DrawGraph(BAR_CENTRE_X + i, BAR_Y, assets.lsBar, TRUE);
        DrawGraph(BAR_CENTRE_X - i, BAR_Y, assets.lsBar, TRUE);
    }
}
