#pragma once
// The active language inside the platform layer, shared by both backends: its code,
// its catalogue (data/lang/<code>.mo), its picture folder (data/lang/<code>/, which
// the asset files consult first) and the encoding drawn text arrives in.

#include <cstdint>

// The game's own language: its texts are built in, and its pictures sit at their
// plain paths.
constexpr const char* GAME_LANGUAGE = "ja";

// True for a code the catalogue folder may hold: two or three lower-case letters,
// optionally '_' and two upper-case ones ("en", "pt_BR").
bool IsLanguageCode(const char* code);

// Makes code the active language: reads its catalogue through the asset files (which
// then look in its folder first). False, with nothing changed, when code is no
// language code or, for any language but Japanese, its catalogue cannot be read.
bool LanguageActivate(const char* code);

// The active language's code ("ja" until a language is activated).
const char* LanguageActive();

// Drawn text is UTF-8 (any language but Japanese) rather than Shift-JIS.
bool LanguageTextIsUtf8();
// The code points of UTF-8 text, at most maxOut (a bad byte reads as U+FFFD).
int Utf8ToCodepoints(const char* text, uint32_t* out, int maxOut);

// Decodes drawn text in the active language's encoding into at most maxOut code
// points; returns how many. Invalid bytes become U+FFFD. Allocates nothing.
int LanguageTextToCodepoints(const char* text, uint32_t* out, int maxOut);
