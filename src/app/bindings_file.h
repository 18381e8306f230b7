#pragma once
// The player's controls in Settings.ini beside Save.dat: one "bind.<action>=<key>" and
// one "pad.<action>=<input>" line an action, with the names of input_bindings.h
// ("bind.fire=MouseRight", "pad.reload=X", "None" for unbound). Every other line of
// the file is kept as it is when the controls are written.

#include <string>

#include "platform/common/input_bindings.h"

// The bindings a Settings.ini text stands for: each action as its valid line names
// it, exactly (unbound where the line says None), and its default where it has no
// valid line (missing, unknown or reserved name). An input a hand-edited file names for
// two actions ends on one of them (bindings_file.cpp says which).
Bindings BindingsFromSettings(const std::string& text);
// The text with the bindings' lines in place of the old ones (new ones appended after
// the other lines); every other line stays as it was.
std::string SettingsWithBindings(const std::string& text, const Bindings& bindings);

// Start-up: the active bindings from Settings.ini of the working folder (the defaults
// when the file is missing or damaged; nothing is shown).
void LoadBindings();
// Writes the active bindings into Settings.ini safely (a temporary file first); a
// failure leaves the old file and is not shown.
void SaveBindings();
