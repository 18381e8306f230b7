#pragma once
// Every pixel operation of the backend on the SDL renderer goes through here. They are
// carried out at once, or, headless with drawing on demand, kept in order in a fixed
// queue and carried out only when the screen's pixels are wanted (a screenshot, a
// read of the screen). A clear of the screen drops what it covers, so a frame costs
// no pixel work unless it is looked at. Either way the renderer sees the same calls
// in the same order, so the pixels come out the same.

#include <SDL.h>

#include <cstdint>

// The state a picture copy sets on its texture before the copy.
struct RasterTexture {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    Uint8 alpha = 255;
    Uint8 r = 255, g = 255, b = 255;
    // Drawing in software with the backend's own copies: the texture's ARGB8888 pixels
    // (row length pitch), and whether their alpha is ignored (a picture drawn without
    // transparency). Without pixels the copy goes through SDL.
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    bool opaque = false;
};

// The pixels of a streaming texture of the software renderer (row length in pixels in
// *pitch), which stay where they are for the texture's life; null for any other.
const uint32_t* RasterTexturePixels(SDL_Texture* texture, int* pitch);

// Queue the operations from now on (true) or carry them out at once (false). Turning
// the queue off carries out what it holds.
void RasterSetDeferred(bool deferred);
bool RasterDeferred();

// Clears the render target to a colour (drops every queued operation it covers).
void RasterClear(Uint8 r, Uint8 g, Uint8 b);
// Copies src of a texture to dest, upright (SDL_RenderCopyF).
void RasterCopy(const RasterTexture& t, const SDL_Rect& src, const SDL_FRect& dest);
// Copies a whole texture to an integer rectangle (SDL_RenderCopy).
void RasterCopyWhole(const RasterTexture& t, const SDL_Rect& dest);
// Copies src of a texture to dest turned by degrees about centre (null: the middle),
// mirrored by flip (SDL_RenderCopyExF).
void RasterCopyEx(const RasterTexture& t, const SDL_Rect& src, const SDL_FRect& dest,
                  double degrees, const SDL_FPoint* centre, SDL_RendererFlip flip);
// Blends src of ARGB8888 pixels (row length pitch) at opacity alpha, upright and
// unscaled, straight into the headless screen surface at dest.
void RasterBlendDirect(const uint32_t* pixels, int pitch, const SDL_Rect& src,
                       const SDL_FRect& dest, int alpha);
// A one-pixel line, a filled rectangle, a filled quad (two triangles 0-1-2, 0-2-3),
// in a colour with opacity a, blended when blend is set.
void RasterLine(SDL_Color c, bool blend, int x1, int y1, int x2, int y2);
void RasterFillRect(SDL_Color c, bool blend, const SDL_FRect& rect);
void RasterQuad(SDL_Color c, bool blend, const SDL_FPoint corners[4]);

// Carries out every queued operation now. Called before anything the queue points at
// goes away (a texture, a picture's pixels) and before the screen is read.
void RasterFlush();
// Draws one line of no opacity at once, so SDL's renderer grows its command and
// vertex buffers at start-up rather than in the first frame that draws a line.
void RasterWarmUp();
// Forgets every queued operation (the renderer is going away).
void RasterDiscard();
// Number of operations waiting (for tests).
int RasterQueued();
