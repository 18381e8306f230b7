#pragma once
// Settings.ini beside Save.dat: the player's choices that Save.dat has no room for, as
// UTF-8 "key=value" lines with '#' comments. Lines this version does not know, or
// cannot read (not UTF-8, a NUL byte), are kept as they are when the file is written
// again.

#include <string>
#include <vector>

// The value of key in Settings.ini of the working folder; false when the file or the
// key is missing, the file cannot be read, or it is no settings file (over 1 MiB, or
// not one line of UTF-8 text). A UTF-8 byte order mark is skipped.
bool ReadSetting(const char* key, std::string* value);

// Sets key to value in Settings.ini, keeping every other line, and writes the file
// safely (a temporary file first, then a rename). False, logged, when it cannot be
// written or the file there cannot be read.
bool WriteSetting(const char* key, const char* value);

// The whole text of Settings.ini (a byte order mark left out, damaged lines kept), or
// false (and an empty text) when it is missing, cannot be read (logged) or is no
// settings file (logged), for a reader of several lines at once.
bool ReadSettingsText(std::string* text);
// Replaces Settings.ini with text safely (a temporary file first, then a rename), the
// text being built on the last ReadSettingsText. Refused, logged, when that read or the
// file now cannot be read; a file there that is no settings file is first renamed
// Settings.ini.bad. False, logged with the reason, when it is not written.
bool WriteSettingsText(const std::string& text);
// The first line of a file the game writes afresh.
extern const char SETTINGS_HEADER[];

// Splits a "key=value" line, both trimmed; false for comments, blank lines, lines
// without '=' and damaged lines (not UTF-8, or a NUL byte).
bool SplitSettingLine(const std::string& line, std::string* key, std::string* value);
// The line without the spaces, tabs and CR around it.
std::string TrimSettingLine(const std::string& line);
// The lines of a text, without their '\n'.
std::vector<std::string> SettingLines(const std::string& text);
