#pragma once
// Settings.ini beside Save.dat: the player's choices that Save.dat has no room for, as
// UTF-8 "key=value" lines with '#' comments. Lines this version does not know are
// kept as they are when the file is written again.

#include <string>
#include <vector>

// The value of key in Settings.ini of the working folder; false when the file or the
// key is missing, or the file is not one this game reads (too large, a NUL byte, not
// UTF-8).
bool ReadSetting(const char* key, std::string* value);

// Sets key to value in Settings.ini, keeping every other line, and writes the file
// safely (a temporary file first, then a rename). False when it cannot be written.
bool WriteSetting(const char* key, const char* value);

// The whole text of Settings.ini, or false (and an empty text) when it is missing or
// damaged, for a reader of several lines at once.
bool ReadSettingsText(std::string* text);
// Replaces Settings.ini with text safely (a temporary file first, then a rename).
bool WriteSettingsText(const std::string& text);
// The first line of a file the game writes afresh.
extern const char SETTINGS_HEADER[];

// Splits a "key=value" line, both trimmed; false for comments, blank lines and lines
// without '='.
bool SplitSettingLine(const std::string& line, std::string* key, std::string* value);
// The line without the spaces, tabs and CR around it.
std::string TrimSettingLine(const std::string& line);
// The lines of a text, without their '\n'.
std::vector<std::string> SettingLines(const std::string& text);
