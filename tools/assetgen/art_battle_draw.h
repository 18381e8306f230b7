#pragma once
// Small drawing vocabulary shared by the battle pictures: shaded body parts lit from the
// top left, limbs, glowing eyes, outlines and ground shadows for sprites.

#include <string>

#include "canvas.h"
#include "palette.h"

namespace art {

constexpr float PI = 3.14159265f;

// A paint for a rounded part centred at (cx, cy) of size r, lit from the top left.
Paint Shade(Rgba base, float cx, float cy, float r, float light = 0.35f, float dark = 0.45f);
// A shaded ellipse body part.
void Part(Canvas& c, float cx, float cy, float rx, float ry, Rgba base);
// A jointed limb from (x0, y0) through (x1, y1) to (x2, y2).
void Limb(Canvas& c, float x0, float y0, float x1, float y1, float x2, float y2, float w, Rgba col);
// A glowing eye.
void Eye(Canvas& c, float x, float y, float r, Rgba col);
// A copy of src with a dark outline of about `width` pixels around its shape.
Canvas Outlined(const Canvas& src, Rgba col, float width);
// A sprite on a transparent canvas of the same size with a soft ground shadow under it.
Canvas WithGroundShadow(const Canvas& src, float dx, float dy, float blur, float alpha);
// A polygon of n points around (cx, cy) with radii alternating r0, r1 (stars, spikes).
std::vector<Vec2> Star(float cx, float cy, int n, float r0, float r1, float rot = 0);
// The point at angle a (0 up, clockwise) and distance r from (cx, cy).
Vec2 Polar(float cx, float cy, float r, float a);

// Writes a canvas to dataDir/path; reports failure.
bool Save(const Canvas& c, const std::string& dataDir, const std::string& path);

}  // namespace art
