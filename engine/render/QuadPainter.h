#pragma once

#include "engine/render/RenderQueue.h"
#include "engine/render/ScaledCopyCache.h"

#include <SDL.h>

#include <vector>

namespace engine {

// Draws a frame's quads onto an SDL renderer, all of them or only those touching one
// rectangle of the frame, each under its layer's clip. On a GPU a batch is one
// SDL_RenderGeometry call; on SDL's software renderer each quad goes out in its cheapest exact
// form (QuadShape): a filled rectangle, a copy, a turned copy, or triangles. Whatever the
// rectangle, every pixel inside it comes out as it would in a whole frame.
class QuadPainter {
public:
    QuadPainter(SDL_Renderer* renderer, bool software);

    // Draws what lies in `area` (frame pixels) over what is there; it clears nothing.
    void paint(const RenderQueue& queue, const SDL_Rect& area);
    // Clears `area` to `color` and draws it.
    void repaint(const RenderQueue& queue, const SDL_Rect& area, SDL_Color color);
    // Ends a drawn frame (lets unused scaled copies go).
    void endFrame() { scaled_.endFrame(); }
    void forgetScaledCopies() { scaled_.clear(); }

    // The SDL drawing calls made (copies, fills, geometry), for benchmarks.
    int sdlCalls() const { return calls_; }
    void resetSdlCalls() { calls_ = 0; }
    const ScaledCopyCache& scaledCopies() const { return scaled_; }

private:
    void paintBatchGpu(const RenderQueue& queue, size_t batch, int firstQuad, int endQuad,
                       const SDL_Rect& area);
    void paintQuadSoftware(const RenderQueue& queue, size_t index, const SDL_Rect& clip);
    void flushTriangles(const RenderQueue& queue);
    void setClip(const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    bool software_;
    ScaledCopyCache scaled_;
    int calls_ = 0;
    SDL_Rect clip_{};
    bool clipSet_ = false;
    // Software: triangles waiting to go out in one call, all from one batch.
    std::vector<int> pending_;
    std::vector<int> indices_;
    int pendingBatch_ = -1;
    int pageBatch_ = -1; // the batch whose page size is known
    int pageW_ = 1, pageH_ = 1;
};

} // namespace engine
