#pragma once

#include "engine/render/RenderQueue.h"
#include "engine/render/ScaledCopyCache.h"
#include "engine/render/UnderlayCache.h"

#include <SDL.h>

#include <vector>

namespace engine {

class FrameDamage;

// Draws a frame's quads onto an SDL renderer, all of them or only those touching one
// rectangle of the frame, each under its layer's clip. On a GPU a batch is one
// SDL_RenderGeometry call; on SDL's software renderer each quad goes out in its cheapest exact
// form (QuadShape): a filled rectangle, a copy, a turned copy, or triangles. Whatever the
// rectangle, every pixel inside it comes out as it would in a whole frame.
class QuadPainter {
public:
    // On the software renderer, turned pictures at least this many pixels across both ways are
    // filtered; smaller ones take the nearest pixel.
    static constexpr int kFilteredTurnSide = 32;

    // A software painter draws queues built with software shapes (RenderQueue::setSoftwareShapes).
    QuadPainter(SDL_Renderer* renderer, bool software);

    // Draws what lies in `area` (frame pixels) over what is there; it clears nothing.
    void paint(const RenderQueue& queue, const SDL_Rect& area);
    // Clears `area` to `color` and draws it. Given how the frame differs from the one before
    // (`damage` compared `queue`), what lies under the lowest changed quad there may come
    // back from the last frames whole (UnderlayCache).
    void repaint(const RenderQueue& queue, const SDL_Rect& area, SDL_Color color,
                 const FrameDamage* damage = nullptr);
    // Ends a drawn frame (lets unused scaled copies and underlays go).
    void endFrame() {
        scaled_.endFrame();
        underlays_.endFrame();
    }
    void forgetScaledCopies() { scaled_.clear(); }
    // The frame's size or clear colour changed: nothing kept from it holds.
    void forgetUnderlays() { underlays_.clear(); }

    // The SDL drawing calls made (copies, fills, geometry), for benchmarks.
    int sdlCalls() const { return calls_; }
    void resetSdlCalls() { calls_ = 0; }
    const ScaledCopyCache& scaledCopies() const { return scaled_; }

private:
    void paintRange(const RenderQueue& queue, const SDL_Rect& area, int from, int to);
    // Draws, or brings back, what lies under the lowest changed quad in `area`, cleared first;
    // returns the first quad still to draw, 0 when nothing was.
    int paintUnderlay(const RenderQueue& queue, const SDL_Rect& area, SDL_Color color,
                      const FrameDamage& damage);
    void clearArea(const SDL_Rect& area, SDL_Color color);
    bool coveredFirst(const RenderQueue& queue, const SDL_Rect& area) const;
    void paintBatchGpu(const RenderQueue& queue, size_t batch, int firstQuad, int endQuad,
                       const SDL_Rect& area);
    void paintQuadSoftware(const RenderQueue& queue, size_t index, const SDL_Rect& clip);
    void flushTriangles(const RenderQueue& queue);
    void setClip(const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    bool software_;
    ScaledCopyCache scaled_;
    UnderlayCache underlays_;
    int calls_ = 0;
    SDL_Rect clip_{};
    bool clipSet_ = false;
    // Software: triangles waiting to go out in one call, all from one batch.
    std::vector<int> pending_;
    std::vector<int> indices_;
    int pendingBatch_ = -1;
};

} // namespace engine
