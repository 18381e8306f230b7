#pragma once
// The game's one palette. Interface: dark slate and gunmetal panels, thin steel rims,
// amber for what matters now (selection, warnings, the player's numbers) and cyan for
// information (labels, gauges, lock-ons). Battle: muted natural grounds (soil, moss, sand,
// ash, concrete, snow) so the saturated enemies, amber shots and cyan interface read on top.
// Text is set in DejaVu (English labels) and Noto Sans CJK JP (Japanese pages).

#include "canvas.h"

namespace pal {

// Interface panels, darkest to lightest.
constexpr Rgba INK = Hex(0x07090c);          // near black, for backgrounds and deep shadow
constexpr Rgba SLATE_0 = Hex(0x0e1318);      // panel background
constexpr Rgba SLATE_1 = Hex(0x161d25);      // panel face
constexpr Rgba SLATE_2 = Hex(0x212b36);      // raised panel face
constexpr Rgba SLATE_3 = Hex(0x2f3c4a);      // highlight face, dividers
constexpr Rgba STEEL = Hex(0x5b6b7b);        // rims and frames
constexpr Rgba STEEL_LIGHT = Hex(0x9aa9b8);  // bright rim, disabled text
constexpr Rgba TEXT = Hex(0xe6edf3);         // body text on panels
constexpr Rgba TEXT_DIM = Hex(0x8c9aa8);     // secondary text

// Accents.
constexpr Rgba AMBER = Hex(0xffb02e);  // primary accent: selection, player numbers
constexpr Rgba AMBER_LIGHT = Hex(0xffd27a);
constexpr Rgba AMBER_DEEP = Hex(0xc77800);
constexpr Rgba CYAN = Hex(0x3fd6f5);  // secondary accent: information, gauges
constexpr Rgba CYAN_LIGHT = Hex(0x9eeeff);
constexpr Rgba CYAN_DEEP = Hex(0x127a94);
constexpr Rgba RED = Hex(0xe8413c);  // danger, damage, health low
constexpr Rgba RED_DEEP = Hex(0x8e1c1c);
constexpr Rgba GREEN = Hex(0x5fd16b);  // health, success
constexpr Rgba GREEN_DEEP = Hex(0x237a3a);
constexpr Rgba VIOLET = Hex(0xa070ff);  // skills
constexpr Rgba GOLD = Hex(0xf2c94c);    // ranks, records

// Ranks SS, S, A, B, C, none.
constexpr Rgba RANK[6] = {Hex(0xffd84a), Hex(0xffb02e), Hex(0xe8413c),
                          Hex(0x3fd6f5), Hex(0x5fd16b), Hex(0x5b6b7b)};

// Battle grounds: base, dark and light tone of each map's soil.
constexpr Rgba SOIL = Hex(0x5a4a36);
constexpr Rgba MOSS = Hex(0x4a5a34);
constexpr Rgba SAND = Hex(0xa89068);
constexpr Rgba ASH = Hex(0x4a4846);
constexpr Rgba CONCRETE = Hex(0x6a6e70);
constexpr Rgba SNOW = Hex(0xc8d2da);
constexpr Rgba MARSH = Hex(0x36443a);
constexpr Rgba RUST = Hex(0x7a4a2c);

// Player characters: fatigues and skin.
constexpr Rgba SKIN = Hex(0xe0b48c);
constexpr Rgba GUNMETAL = Hex(0x2a2f35);
constexpr Rgba GUN_EDGE = Hex(0x6f7a85);

// Enemy colours: saturated so every family reads against every ground.
constexpr Rgba ENEMY_RED = Hex(0xd8302a);
constexpr Rgba ENEMY_ORANGE = Hex(0xf07a1a);
constexpr Rgba ENEMY_YELLOW = Hex(0xe8d12a);
constexpr Rgba ENEMY_GREEN = Hex(0x52d62a);
constexpr Rgba ENEMY_TEAL = Hex(0x1ec8a8);
constexpr Rgba ENEMY_BLUE = Hex(0x2a6ef0);
constexpr Rgba ENEMY_PURPLE = Hex(0x9a3ae8);
constexpr Rgba ENEMY_MAGENTA = Hex(0xe83aa8);
constexpr Rgba ENEMY_BONE = Hex(0xe8dcc0);
constexpr Rgba BLOOD = Hex(0x7a0c10);

// Effects.
constexpr Rgba FIRE_CORE = Hex(0xfff4c8);
constexpr Rgba FIRE = Hex(0xffa030);
constexpr Rgba FIRE_DEEP = Hex(0xd83a10);
constexpr Rgba SMOKE = Hex(0x3a3634);

}  // namespace pal
