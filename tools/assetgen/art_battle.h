#pragma once
// Battle pictures that the menu screens reuse (map previews, character and weapon
// pictures, digit faces), so a thumbnail always shows what the battle shows.

#include "canvas.h"

// Number of maps with a background: 0..5 the battle maps, 6 the tutorial field.
constexpr int MAP_COUNT = 7;
constexpr int CHARACTER_COUNT = 12;
constexpr int ENEMY_SPRITE_COUNT = 25;
constexpr int WEAPON_COUNT_ART = 22;

// The 1280 x 720 ground of a map (map 0..5 the battle maps, 6 the tutorial field).
Canvas DrawMapBackground(int map);
// English name of a map ("Mossfall Outskirts", ...), for previews and briefings.
const char* MapName(int map);

// A character seen from above, facing up, centred in a 64 x 64 picture.
Canvas DrawPlayerSprite(int character);
// Main colour of a character's outfit (for portraits that should match the sprite).
Rgba CharacterColor(int character);

// An enemy sprite (e_00 .. e_24) facing up; the picture's size follows the enemy's tier.
Canvas DrawEnemySprite(int sprite);

// A weapon's side view silhouette (muzzle to the right) fitted into the box (x, y, w, h)
// of c, in colour `body` with a lighter rim.
void DrawGunSide(Canvas& c, int weapon, float x, float y, float w, float h, Rgba body, Rgba rim);
// English name of a weapon ("Carbine", ...).
const char* WeaponName(int weapon);

// A strip of the digits 0..9, each centred in a cell of cw x ch, in a fill paint with a
// dark outline; `face` chooses the font. Digits are fitted to the cell height.
Canvas DrawDigitStrip(int cw, int ch, const Paint& fill, Rgba outline, float outlineWidth,
                      Face face = Face::CONDENSED);
