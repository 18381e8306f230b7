#pragma once
// Keyboard keys by DirectInput scan code, the key codes the game tests.

#include <SDL_scancode.h>

// The DirectInput scan code of an SDL key, or 0 for a key the game cannot name.
int KeyCodeOfScancode(SDL_Scancode scancode);
// The SDL key at the place of a DirectInput scan code, or SDL_SCANCODE_UNKNOWN.
SDL_Scancode ScancodeOfKeyCode(int code);
