#pragma once

// The benchmarks' baseline: plain SDL, one call per quad, in drawing order, no batching, no
// clipping, no damage tracking, every frame whole. It is given what to draw (texture, source
// rectangle, destination, turn, colour, blend) and draws it the plain way; it never goes through
// the engine's queue or painter.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace plain {

struct Quad {
    SDL_Texture* texture = nullptr; // null: a filled rectangle
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0.0; // degrees, clockwise on screen, about the centre
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

// Clears and draws the quads; returns the SDL calls made (the clear included).
inline int draw(SDL_Renderer* renderer, const std::vector<Quad>& quads) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int calls = 1;
    for (const Quad& q : quads) {
        if (q.texture) {
            SDL_SetTextureBlendMode(q.texture, q.blend);
            SDL_SetTextureColorMod(q.texture, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(q.texture, q.color.a);
            // A turned picture filtered, as the game draws one larger than a spark; anything
            // else as it is.
            SDL_ScaleMode mode = SDL_ScaleModeNearest;
            const bool turned = q.angle != 0.0 && std::min(q.dst.w, q.dst.h) >= 32.f;
            if (turned) {
                SDL_GetTextureScaleMode(q.texture, &mode);
                SDL_SetTextureScaleMode(q.texture, SDL_ScaleModeLinear);
            }
            SDL_RenderCopyExF(renderer, q.texture, &q.src, &q.dst, q.angle, nullptr, q.flip);
            if (turned) {
                SDL_RenderFlush(renderer);
                SDL_SetTextureScaleMode(q.texture, mode);
            }
        } else {
            SDL_SetRenderDrawBlendMode(renderer, q.blend);
            SDL_SetRenderDrawColor(renderer, q.color.r, q.color.g, q.color.b, q.color.a);
            SDL_RenderFillRectF(renderer, &q.dst);
        }
        ++calls;
    }
    SDL_RenderFlush(renderer);
    return calls;
}

// A picture of `w` x `h` pixels turned by `degrees` about its centre at (cx, cy).
inline SDL_FRect centred(float cx, float cy, float w, float h) {
    return SDL_FRect{cx - w / 2.f, cy - h / 2.f, w, h};
}

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace plain
