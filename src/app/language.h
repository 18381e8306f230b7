#pragma once
// The language the game speaks: chosen at start-up (--lang, else Settings.ini, else
// the system's), switched on the config screen without a restart, and the texts the
// game draws at run time in it. Japanese is the game's own text, built in; any other
// language comes from its catalogue.

enum RuntimeText : int {
    TEXT_DEATH_TIME_LEFT,      // printf format: the seconds left (double)
    TEXT_DEATH_KILL_COUNT,     // printf format: the kills (int)
    TEXT_DEATH_SCORE,          // printf format: the score (int)
    TEXT_SENSITIVITY_MAXIMUM,  // printf format: the percentage (int)
    TEXT_SENSITIVITY,
    TEXT_SENSITIVITY_MINIMUM,
    TEXT_SAVE_NOT_READ,  // the title's line when Save.dat could not be read
    RUNTIME_TEXT_COUNT
};

// The text in the active language, ready for the text operations (Shift-JIS in
// Japanese, UTF-8 in any other). A translation missing from the catalogue, or a format
// whose conversions differ from the original's, gives the original text.
const char* RuntimeTextOf(RuntimeText id);

// The catalogue's context and the original (UTF-8) of a run-time text.
const char* RuntimeTextContext(RuntimeText id);
const char* RuntimeTextMsgid(RuntimeText id);

// The language chosen at start-up: playerOptions.language (--lang), else the
// language= line of Settings.ini, else the system's (unless
// playerOptions.followSystemLanguage is off); one that cannot be used gives way to the
// next, and Japanese is the last resort. After DxLib_Init and the archive
// settings, before any picture loads.
void StartLanguage();

// Once the fonts exist (and after every switch): the run-time texts and the
// tutorial's lines in the active language, and every glyph they can draw.
void ApplyLanguage();

// The player's switch: activates code, keeps it in Settings.ini and applies it.
// False, with nothing changed, when the language cannot be used.
bool SwitchLanguage(const char* code);

// True when the two printf formats have the same conversions in the same order.
bool SameFormatConversions(const char* a, const char* b);
