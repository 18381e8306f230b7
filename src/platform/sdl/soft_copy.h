#pragma once
// Picture copies done by the backend itself, straight into the software screen surface
// (drawing without a GPU). They land where SDL's software renderer puts them, turned
// about the same centre, mirrored, filtered and blended the same way, but without the
// temporary surfaces that renderer builds for every turned or scaled copy: each
// screen pixel of the copy is mapped back to the picture and written once.

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/raster.h"

// (x * y) / 255, rounded, for x and y in 0..255.
inline uint32_t MulDiv255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The opaque ARGB8888 pixel of s laid over d at opacity a (1..254).
inline uint32_t BlendPixel(uint32_t s, uint32_t d, uint32_t a) {
    // Red with blue, and green, each mixed in one multiply: a + inv = 255 keeps every
    // channel's sum within its 16 bits.
    uint32_t inv = 255 - a;
    uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * inv + 0x800080u;
    uint32_t g = (s & 0x00FF00u) * a + (d & 0x00FF00u) * inv + 0x008000u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

// Copies src of the texture's pixels to dest, upright, scaled when the sizes differ
// (the copy SDL_RenderCopyF makes).
void SoftCopy(const RasterTexture& t, const SDL_Rect& src, const SDL_FRect& dest);
// Copies src to dest turned clockwise by degrees about centre (relative to dest; null:
// its middle) and mirrored by flip (the copy SDL_RenderCopyExF makes).
void SoftCopyEx(const RasterTexture& t, const SDL_Rect& src, const SDL_FRect& dest, double degrees,
                const SDL_FPoint* centre, SDL_RendererFlip flip);
