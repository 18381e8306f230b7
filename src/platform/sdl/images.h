#pragma once
// The image table of the backend: handles, their textures and cells.

#include <SDL.h>

// What a draw needs from an image handle.
struct ImageSource {
    SDL_Texture* texture = nullptr;
    SDL_Rect cell{};        // the picture's rectangle inside the texture
    bool hasAlpha = false;  // some pixel of the texture is not fully opaque
    // Headless, large pictures with transparency, and every picture when the backend
    // copies pictures itself: their ARGB8888 pixels (row length pitch), for blending
    // by an opacity without the software renderer's slow path.
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    // The pixels' alpha is ignored (a picture with transparency drawn without it, when
    // the backend copies pictures itself; otherwise texture is an opaque twin).
    bool opaque = false;
};

// The texture to draw a usable image with: honouring its alpha (trans) or drawn
// opaque. False for an invalid, deleted, failed or not yet loaded handle.
bool ImageForDraw(int handle, bool trans, ImageSource* source);

// Reads every loaded picture that has a version in the active language, or was read
// from the previous language's folder, again (same size only), keeping its handles.
void ImagesReloadForLanguage();
