#pragma once
// Every entry of a compiled gettext catalogue (.mo), keyed as the file keys them
// (msgctxt '\x04' msgid). False on a damaged file.
#include <map>
#include <string>

bool ReadMoEntries(const std::string& bytes, std::map<std::string, std::string>& out);
