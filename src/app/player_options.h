#pragma once
// Choices the player makes on the command line, outside the save file, and the
// frame step that the focus choice drives.

struct PlayerOptions {
    // A running battle pauses when the window loses the focus (--no-focus-pause: off).
    bool pauseOnFocusLoss = true;
    // The language asked for on the command line (--lang ja|en); nullptr: none.
    const char* language = nullptr;
    // With no language asked for or kept in Settings.ini: the system's language (true)
    // or Japanese (the headless runner, whose runs must not depend on the machine).
    bool followSystemLanguage = true;
    // --reset-controls: the default controls replace the saved ones at start-up, and
    // Settings.ini keeps them.
    bool resetControls = false;
};

extern PlayerOptions playerOptions;

// Main loop, after the Escape test: when the window lost the focus while the battle
// world runs, the pause menu opens exactly as Escape opens it. The flag is taken
// every frame, so a focus loss on another screen is forgotten.
void PauseOnFocusLoss();
