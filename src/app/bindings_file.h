#pragma once
// The player's controls in Settings.ini beside Save.dat: one "bind.<action>=<key>" and
// one "pad.<action>=<input>" line an action, with the names of input_bindings.h
// ("bind.fire=MouseRight", "pad.reload=X", "None" for unbound). Every other line of
// the file is kept as it is when the controls are written.

#include <string>

#include "platform/common/input_bindings.h"

// The bindings a Settings.ini text stands for: the defaults, with each valid line
// applied in the order of the actions (a key named twice is swapped, as on the
// controls page). A missing, unknown or reserved name leaves that action's default.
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
