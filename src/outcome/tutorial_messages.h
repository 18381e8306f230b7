#pragma once
// The timed instruction messages of the tutorial battle. One instance, `tutorial`,
// holds the message shown, its layout and the tutorial's clock.

#include <string>

constexpr int TUTORIAL_MESSAGE_COUNT = 14;
// Frames between two messages.
constexpr int TUTORIAL_MESSAGE_FRAMES = 360;
// The clock stops here and the battle is completed.
constexpr int TUTORIAL_END_CLOCK = 5039;
// Bytes of one message line.
constexpr int TUTORIAL_LINE_BYTES = 40;
// Width of the message lines: twenty full-width characters of the 24-pixel face.
constexpr int TUTORIAL_LINE_WIDTH = 480;
// Most lines of a message in a language other than Japanese.
constexpr int TUTORIAL_MAX_LINES = 6;
// The catalogue's context of the messages.
constexpr const char* TUTORIAL_CONTEXT = "tutorial";

struct TutorialState {
    const char* tutorialMessage;  // Shift-JIS, not terminated at the line ends (Japanese)
    int messageLength;            // bytes of tutorialMessage
    int messageIndex;             // which of the messages is shown
    int tutorialClock;            // frames since the tutorial battle started
    int messageLines;             // messageLength / 40 (other languages: lines)
    int messageRest;              // messageLength % 40
    int messageY;                 // 680 - 25 x messageLines
    bool fontCreated;             // tutorialFont exists (made once per run)
};

extern TutorialState tutorial;

// Sets the first message up; acts only on a battle's first frame (sceneFade 0).
void StartTutorialMessages();
// Advances the message clock and changes the message on schedule (tutorial only).
void UpdateTutorialMessages();
// Draws the message and its bar over the battle (tutorial only).
void DrawTutorialMessage();

// In the active language: the messages in a language other than Japanese come from
// its catalogue, wrapped at spaces into lines of the width of the Japanese ones (the
// tutorial font is made here when it does not exist yet). At start-up and on a switch.
void LocaliseTutorialMessages();
// Renders the glyphs of every message line of the active language.
void PrepareTutorialGlyphs();
// The catalogue's original of message i: its Japanese lines in UTF-8 without their
// padding, joined by '\n'.
std::string TutorialMessageId(int i);
// Lines message i takes in the active language (at most TUTORIAL_MAX_LINES), and one
// of them, ready for the text operations.
int TutorialMessageLineCount(int i);
const char* TutorialMessageLine(int i, int line);

// The Shift-JIS text of message i and its length in bytes.
const char* TutorialMessageText(int i, int* length);
// The clock value at which message i appears (0 for the first, set at the start).
int TutorialMessageClock(int i);
