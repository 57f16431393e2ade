#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/DesignFit.h"
#include "engine/base/Types.h"
#include "engine/render/QuadShape.h"

#include <SDL.h>

#include <vector>

namespace engine {

class Texture;

enum class BlendMode : uint8_t { Normal, Additive };

// Where a picture lies on the GPU: its page and the mapping from the picture's own pixels to
// the page's texture coordinates. Atlas pages share one SDL texture among many pictures.
struct TextureRef {
    SDL_Texture* page = nullptr;
    float uOffset = 0.f, vOffset = 0.f; // page coordinates of the picture's top-left pixel
    float uScale = 0.f, vScale = 0.f;   // page coordinates per picture pixel
    // Tells pictures apart across frames: a page slot that is used again gets a new number.
    uint64_t picture = 0;
    // Every pixel of the picture is fully opaque.
    bool opaque = false;
    // Page pixels inside the picture that are fully transparent (PictureScan); may be empty.
    SDL_Rect clearInside{0, 0, 0, 0};
};

class TextureResolver {
public:
    virtual ~TextureResolver() = default;
    // False when the picture cannot be drawn (no pixels); the quad is then skipped.
    virtual bool resolve(Texture* texture, TextureRef& out) = 0;
};

// What a quad is clipped to: the design area, or the whole frame for the scene's backdrop
// (anything covering the whole design area, and scenery sprites), which goes on into the
// margins: a picture covering the design area as far as it reaches, then its edge pixels
// stretched on; a colour over all of it.
enum class QuadLayer : uint8_t { Content, Backdrop };

// One frame's quads in drawing order, merged into batches: consecutive quads on the same page
// with the same blend mode become one SDL_RenderGeometry call on a GPU. Positions go in as
// design points (y up) and come out as frame pixels (y down), so the flip happens once, here.
class RenderQueue {
public:
    struct Batch {
        SDL_Texture* page;
        BlendMode blend;
        QuadLayer layer;
        int firstVertex, vertexCount;
        int firstIndex, indexCount;
    };
    struct Quad {
        uint64_t picture;
        SDL_Rect bounds; // every pixel the quad may touch, inside its layer's clip
        int batch;
        QuadLayer layer;
        bool opaque;
        // With software shapes: how the quad is drawn, and the frame pixels inside its bounds
        // that it leaves as they are (a transparent middle drawn as a copy); may be empty.
        QuadShape shape{};
        SDL_Rect clearInside{0, 0, 0, 0};
    };

    // The design area fitted evenly into the frame and centred (DesignFit).
    void begin(const Size& designSize, int frameWidth, int frameHeight);
    void setResolver(TextureResolver* resolver) { resolver_ = resolver; }

    bool resolve(Texture* texture, TextureRef& out);

    // The picture's pixel rectangle `source` (y down, as in the file) stretched over the node's
    // local rectangle `local` (points, y up), under the node-to-world transform.
    void addSprite(Texture* texture, const Rect& source, const Rect& local,
                   const AffineTransform& world, Color4B color, BlendMode blend);
    // An untextured rectangle (colour layers).
    void addColorRect(const Rect& local, const AffineTransform& world, Color4B color,
                      BlendMode blend);
    // The general form: corners in world design points, bottom-left, bottom-right, top-right,
    // top-left; `uv` the page coordinates in the same order.
    void addQuad(const TextureRef& texture, const Vec2 corners[4], const SDL_FPoint uv[4],
                 Color4B color, BlendMode blend);
    void addQuad(SDL_Texture* page, const Vec2 corners[4], const SDL_FPoint uv[4], Color4B color,
                 BlendMode blend);

    // Quads added while on are scenery: clipped to the whole frame, not the design area.
    void setScenery(bool on) { scenery_ = on; }

    // SDL's software rasteriser shows a seam along the diagonal of a large triangle, so there
    // large pictures that cannot go out as copies (skewed by a turn in depth) are cut into
    // tiles. A GPU draws them whole.
    void setSoftwareShapes(bool on) { softwareShapes_ = on; }
    bool softwareShapes() const { return softwareShapes_; }
    // Draws every quad, the whole frame; returns the number of batches.
    int submit(SDL_Renderer* renderer) const;

    // Counts the frames begun, so a note of where a node's quads went can be checked.
    uint64_t frameNumber() const { return frameNumber_; }
    // Sets the opacity of quads [first, first + count) (a sprite faded since it was queued).
    void setQuadOpacity(int first, int count, uint8_t alpha);

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Quad>& quads() const { return quads_; }
    size_t quadCount() const { return quads_.size(); }
    const Size& designSize() const { return fit_.design; }
    const DesignFit& fit() const { return fit_; }
    // Frame pixels per design point, the same on both axes.
    float pixelScale() const { return fit_.scale; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    // The design area in whole frame pixels, and the whole frame.
    const SDL_Rect& contentClip() const { return contentClip_; }
    SDL_Rect frameRect() const { return SDL_Rect{0, 0, frameWidth_, frameHeight_}; }
    const SDL_Rect& clipOf(QuadLayer layer) const {
        return layer == QuadLayer::Backdrop ? frameClip_ : contentClip_;
    }

private:
    SDL_FPoint toPixels(const Vec2& p) const {
        Vec2 q = fit_.toPixels(p);
        return {q.x, q.y};
    }
    void push(const TextureRef& texture, const SDL_FPoint pixels[4], const SDL_FPoint uv[4],
              SDL_Color color, BlendMode blend, QuadLayer layer);
    bool coversDesignArea(const SDL_FPoint pixels[4]) const;
    void extendBackdrop(const TextureRef& texture, const SDL_FPoint pixels[4],
                        const SDL_FPoint uv[4], SDL_Color color, BlendMode blend);

    TextureResolver* resolver_ = nullptr;
    bool softwareShapes_ = false;
    DesignFit fit_;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool margins_ = false;
    bool scenery_ = false;
    SDL_Rect contentClip_{};
    SDL_Rect frameClip_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    std::vector<Quad> quads_;
    // The size of the last page a quad was pushed on, for software shapes.
    uint64_t frameNumber_ = 0;
    SDL_Texture* sizedPage_ = nullptr;
    int pageWidth_ = 1, pageHeight_ = 1;
};

} // namespace engine
