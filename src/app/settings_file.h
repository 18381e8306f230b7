#pragma once
// Settings.ini beside Save.dat: the player's choices that Save.dat has no room for, as
// UTF-8 "key=value" lines with '#' comments. Lines this version does not know are
// kept as they are when the file is written again.

#include <string>

// The value of key in Settings.ini of the working folder; false when the file or the
// key is missing, or the file is not one this game reads (too large, a NUL byte, not
// UTF-8).
bool ReadSetting(const char* key, std::string* value);

// Sets key to value in Settings.ini, keeping every other line, and writes the file
// safely (a temporary file first, then a rename). False when it cannot be written.
bool WriteSetting(const char* key, const char* value);
