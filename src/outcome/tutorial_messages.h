#pragma once
// The timed instruction messages of the tutorial battle. One instance, `tutorial`,
// holds the message shown, its layout and the tutorial's clock.

constexpr int TUTORIAL_MESSAGE_COUNT = 14;
// Frames between two messages.
constexpr int TUTORIAL_MESSAGE_FRAMES = 360;
// The clock stops here and the battle is completed.
constexpr int TUTORIAL_END_CLOCK = 5039;
// Bytes of one message line.
constexpr int TUTORIAL_LINE_BYTES = 40;

struct TutorialState {
    const char* tutorialMessage;  // Shift-JIS, not terminated at the line ends
    int messageLength;            // bytes of tutorialMessage
    int messageIndex;             // which of the messages is shown
    int tutorialClock;            // frames since the tutorial battle started
    int messageLines;             // messageLength / 40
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

// The Shift-JIS text of message i and its length in bytes.
const char* TutorialMessageText(int i, int* length);
// The clock value at which message i appears (0 for the first, set at the start).
int TutorialMessageClock(int i);
