#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Types.h"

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
};

class TextureResolver {
public:
    virtual ~TextureResolver() = default;
    // False when the picture cannot be drawn (no pixels); the quad is then skipped.
    virtual bool resolve(Texture* texture, TextureRef& out) = 0;
};

// One frame's quads in drawing order, merged into batches: consecutive quads on the same page
// with the same blend mode become one SDL_RenderGeometry call. Positions go in as design
// points (y up) and come out as frame pixels (y down), so the flip happens once, here.
class RenderQueue {
public:
    struct Batch {
        SDL_Texture* page;
        BlendMode blend;
        int firstVertex, vertexCount;
        int firstIndex, indexCount;
    };

    // Exact fit: each axis scaled on its own from the design size to the frame size.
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
    void addQuad(SDL_Texture* page, const Vec2 corners[4], const SDL_FPoint uv[4], Color4B color,
                 BlendMode blend);

    // A software rasteriser copies an upright, evenly coloured picture many times faster than
    // it fills two triangles, so with this on such quads go out as copies (in drawing order)
    // and are not cut into tiles.
    void setCopyUpright(bool on) { copyUpright_ = on; }
    // Draws every batch; returns the number of batches. Without copies each batch is one
    // SDL_RenderGeometry call.
    int submit(SDL_Renderer* renderer) const;

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    size_t quadCount() const { return vertices_.size() / 4; }
    const Size& designSize() const { return designSize_; }
    // Frame pixels per design point on each axis.
    float pixelScaleX() const { return scaleX_; }
    float pixelScaleY() const { return scaleY_; }

private:
    SDL_FPoint toPixels(const Vec2& p) const {
        return {p.x * scaleX_, frameHeight_ - p.y * scaleY_};
    }

    void submitTriangles(SDL_Renderer* renderer, const Batch& b, int firstQuad, int quads) const;
    void submitWithCopies(SDL_Renderer* renderer, const Batch& b) const;
    // The quad's source and frame rectangles when it can be drawn as a plain copy.
    static bool asUprightCopy(const SDL_Vertex v[4], bool textured, int pageW, int pageH,
                              SDL_Rect& src, SDL_Rect& dst);

    TextureResolver* resolver_ = nullptr;
    bool copyUpright_ = false;
    Size designSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f, frameHeight_ = 0.f;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

} // namespace engine
