/*
 * Collects one frame's pictures and colour rectangles as flat lists of vertices, indices, batches
 * and quads that a painter then draws. begin empties the lists and fixes the fit and the two
 * clips, so it has to run before anything is added. Sprites and colour rectangles become four
 * corners in addQuad, which turns them into frame pixels and sends those covering the design area
 * through extendBackdrop when the frame has margins. Every quad ends in push, which joins it to
 * the last batch or opens a new one and works out its bounds. With software shapes on, push also
 * settles how the quad is drawn, so that switch must be set before quads are added.
 */
#include "engine/render/RenderQueue.h"

#include "engine/render/QuadPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Counted in source picture pixels, not frame pixels: addSprite divides the source size by it.
constexpr float kMaxTileSide = 256.f;
// How far past its corners a quad may touch pixels: rounding in the triangle rasteriser and in
// SDL's rotation of copies.
constexpr int kBoundsSlack = 2;

// Corners bottom-left, bottom-right, top-right, top-left of an axis-aligned rectangle with
// some area (either way round).
template <class Point> bool isAxisAligned(const Point p[4]) {
    // The comparison is exact, with no tolerance, and serves both frame positions and page
    // coordinates. Either axis may run backwards, so a mirrored quad passes too.
    return p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x &&
           p[0].x != p[1].x && p[0].y != p[3].y;
}

// Without an overlap the result has zero size at a's corner, so callers can test the width and
// height alone.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) {
        return SDL_Rect{a.x, a.y, 0, 0};
    }
    return out;
}

// The page pixels `clear` of a copy drawn from `shape.src` onto `shape.dst`, in frame pixels,
// shrunk by a pixel on each side when scaled (a stretch picks the nearest source pixel).
SDL_Rect clearOnFrame(const SDL_Rect& clear, const QuadShape& shape) {
    // Works in the copy's own source pixels first, then scales to the frame. The overlap test also
    // guarantees a source with some area, so the divisions below never divide by zero.
    SDL_Rect inSrc{};
    if (clear.w <= 0 || clear.h <= 0 || !SDL_IntersectRect(&clear, &shape.src, &inSrc)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    int x0 = inSrc.x - shape.src.x, x1 = x0 + inSrc.w;
    int y0 = inSrc.y - shape.src.y, y1 = y0 + inSrc.h;
    // A mirrored copy shows the span from its other end. With a source 10 wide and a clear span of
    // 2 to 5, the swap and subtraction give 5 to 8.
    if (shape.flip & SDL_FLIP_HORIZONTAL) {
        std::swap(x0, x1);
        x0 = shape.src.w - x0;
        x1 = shape.src.w - x1;
    }
    if (shape.flip & SDL_FLIP_VERTICAL) {
        std::swap(y0, y1);
        y0 = shape.src.h - y0;
        y1 = shape.src.h - y1;
    }
    const int sx = shape.dst.w != shape.src.w ? 1 : 0, sy = shape.dst.h != shape.src.h ? 1 : 0;
    // The product is taken in 64 bits so large sizes do not overflow. A span of 5 to 8 in a source
    // 10 wide drawn 20 wide lands on 10 to 16, and the one-pixel shrink leaves 11 to 15.
    const auto along = [](int v, int from, int to) { return int((long long)v * to / from); };
    const int fx0 = shape.dst.x + along(x0, shape.src.w, shape.dst.w) + sx;
    const int fx1 = shape.dst.x + along(x1, shape.src.w, shape.dst.w) - sx;
    const int fy0 = shape.dst.y + along(y0, shape.src.h, shape.dst.h) + sy;
    const int fy1 = shape.dst.y + along(y1, shape.src.h, shape.dst.h) - sy;
    // A narrow span can vanish in the shrink; it then counts as no clear area at all.
    if (fx1 <= fx0 || fy1 <= fy0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return SDL_Rect{fx0, fy0, fx1 - fx0, fy1 - fy0};
}

} // namespace

void RenderQueue::begin(const Size& designSize, int frameWidth, int frameHeight) {
    frameWidth_ = std::max(frameWidth, 0);
    frameHeight_ = std::max(frameHeight, 0);
    fit_ = DesignFit::compute(designSize, float(frameWidth_), float(frameHeight_));
    // The edges are rounded, not the size, so the clip's width is the distance between two
    // whole-pixel edges and agrees with both.
    const int left = int(std::lround(fit_.left())), right = int(std::lround(fit_.right()));
    const int top = int(std::lround(fit_.top())), bottom = int(std::lround(fit_.bottom()));
    frameClip_ = SDL_Rect{0, 0, frameWidth_, frameHeight_};
    contentClip_ = intersect(SDL_Rect{left, top, right - left, bottom - top}, frameClip_);
    // True when the design area leaves some of the frame uncovered. Without margins addQuad skips
    // the backdrop path, as the content clip is then the whole frame.
    margins_ = contentClip_.x > 0 || contentClip_.y > 0 || contentClip_.w < frameWidth_ ||
               contentClip_.h < frameHeight_;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    quads_.clear();
    // Forgets the page whose size was last asked for, so the size of a page is not carried into a
    // frame where the same pointer could stand for another texture.
    sizedPage_ = nullptr;
    ++frameNumber_;
}

// Relies on push storing exactly four vertices per quad in quad order: quad 2 owns vertices 8 to
// 11. The range must lie within the quads queued; it is not checked. All four corners get the same
// alpha, so an evenly coloured quad stays even. A sprite added at alpha 0 was never queued and has
// no vertices to change here.
void RenderQueue::setQuadOpacity(int first, int count, uint8_t alpha) {
    for (int i = 4 * first; i < 4 * (first + count); ++i) {
        vertices_[size_t(i)].color.a = alpha;
    }
}

bool RenderQueue::resolve(Texture* texture, TextureRef& out) {
    return texture && resolver_ && resolver_->resolve(texture, out);
}

void RenderQueue::addSprite(Texture* texture, const Rect& source, const Rect& local,
                            const AffineTransform& world, Color4B color, BlendMode blend) {
    TextureRef ref;
    if (!resolve(texture, ref)) {
        return;
    }
    // Only a skewed picture on the software rasteriser is drawn as triangles; an upright or
    // turned one goes out as a copy and stays whole.
    const float skew = world.a * world.c + world.b * world.d;
    // The skew is the dot product of the transformed axes, zero for any pure turn or scale.
    // Comparing it with this size makes the test independent of scale: a, b, c, d of 1, 0, 0.5, 1
    // give skew 0.5 against size 1, which is tiled. The floor keeps the tolerance above zero when
    // the transform collapses to nothing.
    const float size = std::fabs(world.a * world.d) + std::fabs(world.b * world.c);
    const bool whole = !softwareShapes_ || std::fabs(skew) <= 1e-4f * std::max(size, 1e-6f);
    // A picture 600 pixels wide gives 3 columns of 200 pixels each, not two full tiles and a
    // remainder.
    const int columns = whole ? 1 : std::max(1, int(std::ceil(source.size.width / kMaxTileSide)));
    const int rows = whole ? 1 : std::max(1, int(std::ceil(source.size.height / kMaxTileSide)));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // A tile's far edge is computed by the same expression as its neighbour's near edge,
            // so the two share identical corners and no gap opens between them.
            const float s0 = float(column) / columns, s1 = float(column + 1) / columns;
            const float t0 = float(row) / rows, t1 = float(row + 1) / rows;
            // Picture rows grow downwards, local y grows upwards.
            const float sx0 = source.origin.x + source.size.width * s0;
            const float sx1 = source.origin.x + source.size.width * s1;
            const float sy0 = source.origin.y + source.size.height * t0;
            const float sy1 = source.origin.y + source.size.height * t1;
            const float lx0 = local.getMinX() + local.size.width * s0;
            const float lx1 = local.getMinX() + local.size.width * s1;
            const float ly1 = local.getMaxY() - local.size.height * t0;
            const float ly0 = local.getMaxY() - local.size.height * t1;
            const float u0 = ref.uOffset + sx0 * ref.uScale, u1 = ref.uOffset + sx1 * ref.uScale;
            const float v0 = ref.vOffset + sy0 * ref.vScale, v1 = ref.vOffset + sy1 * ref.vScale;
            const Vec2 corners[4] = {
                world.apply(Vec2(lx0, ly0)),
                world.apply(Vec2(lx1, ly0)),
                world.apply(Vec2(lx1, ly1)),
                world.apply(Vec2(lx0, ly1)),
            };
            // The bottom corners come first, so they take v1, the lower picture row.
            const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            addQuad(ref, corners, uv, color, blend);
        }
    }
}

void RenderQueue::addColorRect(const Rect& local, const AffineTransform& world, Color4B color,
                               BlendMode blend) {
    const Vec2 corners[4] = {
        world.apply(Vec2(local.getMinX(), local.getMinY())),
        world.apply(Vec2(local.getMaxX(), local.getMinY())),
        world.apply(Vec2(local.getMaxX(), local.getMaxY())),
        world.apply(Vec2(local.getMinX(), local.getMaxY())),
    };
    // With no page the coordinates are only placeholders; addQuad leaves them out of its test for
    // a backdrop.
    const SDL_FPoint uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    addQuad(TextureRef{}, corners, uv, color, blend);
}

void RenderQueue::addQuad(SDL_Texture* page, const Vec2 corners[4], const SDL_FPoint uv[4],
                          Color4B color, BlendMode blend) {
    // Only the page is known here, so the picture number stays 0, the quad is not marked opaque
    // and no clear area is given.
    TextureRef ref;
    ref.page = page;
    addQuad(ref, corners, uv, color, blend);
}

void RenderQueue::addQuad(const TextureRef& texture, const Vec2 corners[4], const SDL_FPoint uv[4],
                          Color4B color, BlendMode blend) {
    if (color.a == 0) {
        return; // invisible, and skipping it keeps batches together
    }
    SDL_FPoint pixels[4];
    for (int i = 0; i < 4; ++i) {
        pixels[i] = toPixels(corners[i]);
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    // extendBackdrop reads one coordinate per picture edge, which only works when the page
    // coordinates form an upright rectangle. A picture failing that is pushed as it is.
    if (margins_ && coversDesignArea(pixels) && (!texture.page || isAxisAligned(uv))) {
        extendBackdrop(texture, pixels, uv, c, blend);
        return;
    }
    push(texture, pixels, uv, c, blend, scenery_ ? QuadLayer::Backdrop : QuadLayer::Content);
}

bool RenderQueue::coversDesignArea(const SDL_FPoint p[4]) const {
    if (!isAxisAligned(p)) {
        return false;
    }
    const float minX = std::min(p[0].x, p[1].x), maxX = std::max(p[0].x, p[1].x);
    const float minY = std::min(p[0].y, p[3].y), maxY = std::max(p[0].y, p[3].y);
    // The clip was rounded to whole pixels, so an edge may miss it by up to half a pixel. A left
    // edge at 100.4 gives a clip starting at 100 and still counts as covering.
    return minX <= float(contentClip_.x) + 0.5f &&
           maxX >= float(contentClip_.x + contentClip_.w) - 0.5f &&
           minY <= float(contentClip_.y) + 0.5f &&
           maxY >= float(contentClip_.y + contentClip_.h) - 0.5f;
}

void RenderQueue::extendBackdrop(const TextureRef& texture, const SDL_FPoint p[4],
                                 const SDL_FPoint uv[4], SDL_Color color, BlendMode blend) {
    const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
    const float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
    if (!texture.page) {
        const float w = float(frameWidth_), h = float(frameHeight_);
        // A colour over the whole design area (a shade, a fade) covers the whole frame.
        const SDL_FPoint whole[4] = {{std::min(x0, 0.f), std::max(y1, h)},
                                     {std::max(x1, w), std::max(y1, h)},
                                     {std::max(x1, w), std::min(y0, 0.f)},
                                     {std::min(x0, 0.f), std::min(y0, 0.f)}};
        push(texture, whole, uv, color, blend, QuadLayer::Backdrop);
        return;
    }
    // A picture reaches into the margins as far as it goes (backgrounds are drawn past the
    // design area for that). Where the frame goes on further, its outermost pixels do: the
    // strip one picture pixel deep along each edge, stretched out to the frame's edge.
    push(texture, p, uv, color, blend, QuadLayer::Backdrop);
    const float w = float(frameWidth_), h = float(frameHeight_);
    // The picture already reaches all four frame edges, so no strips are needed.
    if (x0 <= 0.f && y0 <= 0.f && x1 >= w && y1 >= h) {
        return;
    }
    // The picture's corners by where they lie on the frame: left or right, top or bottom.
    const int left = p[0].x <= p[1].x ? 0 : 1, right = 1 - left;
    // Frame y grows downwards, so the corner with the larger y is the bottom one. Choosing corners
    // by position keeps each edge paired with its own page coordinate when the picture is
    // mirrored.
    const int bottom = p[0].y >= p[3].y ? 0 : 3, top = 3 - bottom;
    // Page coordinates of the picture's edges, and of one picture pixel in from them.
    const float uL = uv[left].x, uR = uv[right].x, vT = uv[top].y, vB = uv[bottom].y;
    // The sign follows the direction in which the coordinates run across the frame, so the step
    // goes inwards from the left and top edges even when mirrored; the right and bottom strips
    // subtract it.
    const float du = std::copysign(texture.uScale, uR - uL),
                dv = std::copysign(texture.vScale, vB - vT);
    struct Span {
        float from, to; // frame pixels
        float uvFrom, uvTo;
    };
    // For a frame 1000 wide and a picture from 100 to 900, the columns are 0 to 100, 100 to 900
    // and 900 to 1000. If the picture starts at -20, the first column is empty.
    const Span columns[3] = {
        {std::min(0.f, x0), x0, uL, uL + du}, {x0, x1, uL, uR}, {x1, std::max(w, x1), uR - du, uR}};
    const Span rows[3] = {
        {std::min(0.f, y0), y0, vT, vT + dv}, {y0, y1, vT, vB}, {y1, std::max(h, y1), vB - dv, vB}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const Span& col = columns[c];
            const Span& row = rows[r];
            // The middle cell is the picture itself, pushed above; empty cells are sides where it
            // already reaches the frame's edge.
            if ((r == 1 && c == 1) || col.to <= col.from || row.to <= row.from) {
                continue;
            }
            const SDL_FPoint corners[4] = {
                {col.from, row.to}, {col.to, row.to}, {col.to, row.from}, {col.from, row.from}};
            const SDL_FPoint strip[4] = {{col.uvFrom, row.uvTo},
                                         {col.uvTo, row.uvTo},
                                         {col.uvTo, row.uvFrom},
                                         {col.uvFrom, row.uvFrom}};
            push(texture, corners, strip, color, blend, QuadLayer::Backdrop);
        }
    }
}

void RenderQueue::push(const TextureRef& texture, const SDL_FPoint pixels[4],
                       const SDL_FPoint uv[4], SDL_Color color, BlendMode blend, QuadLayer layer) {
    // Only the last batch is tried, never an earlier one, because joining an earlier one would
    // change the drawing order. A change of layer also splits, since each layer has its own clip.
    if (batches_.empty() || batches_.back().page != texture.page ||
        batches_.back().blend != blend || batches_.back().layer != layer) {
        batches_.push_back(
            {texture.page, blend, layer, int(vertices_.size()), 0, int(indices_.size()), 0});
    }
    Batch& batch = batches_.back();
    // Indices count from the batch's first vertex, not from the start of the list: a batch's
    // second quad gets 4, 5, 6, 4, 6, 7.
    const int base = batch.vertexCount;
    float minX = pixels[0].x, maxX = minX, minY = pixels[0].y, maxY = minY;
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{pixels[i], color, uv[i]});
        minX = std::min(minX, pixels[i].x);
        maxX = std::max(maxX, pixels[i].x);
        minY = std::min(minY, pixels[i].y);
        maxY = std::max(maxY, pixels[i].y);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(base + i);
    }
    batch.vertexCount += 4;
    batch.indexCount += 6;
    // Far off-frame corners (a card flying in) stay finite as ints.
    auto clampPixel = [](float v) { return int(std::clamp(std::floor(v), -1e8f, 1e8f)); };
    // Corners from x 10.3 to 20.7 give a left of 8 and a width of 15, so pixels 8 to 22 are
    // covered. The extra 1 takes in the pixel holding the far corner.
    const int bx = clampPixel(minX) - kBoundsSlack, by = clampPixel(minY) - kBoundsSlack;
    const SDL_Rect loose{bx, by, clampPixel(maxX) + kBoundsSlack + 1 - bx,
                         clampPixel(maxY) + kBoundsSlack + 1 - by};
    Quad quad{texture.picture, intersect(loose, clipOf(layer)), int(batches_.size()) - 1, layer,
              texture.opaque};
    if (softwareShapes_) {
        // The size is asked for only when the page changes, so a run of quads on one page costs a
        // single query.
        if (texture.page != sizedPage_) {
            sizedPage_ = texture.page;
            pageWidth_ = pageHeight_ = 1;
            if (texture.page) {
                SDL_QueryTexture(texture.page, nullptr, nullptr, &pageWidth_, &pageHeight_);
            }
        }
        // Reads the four vertices just appended, so this has to come after the loop that stores
        // them.
        quad.shape = shapeOf(&vertices_[vertices_.size() - 4], texture.page != nullptr, pageWidth_,
                             pageHeight_);
        // A background larger than what it is drawn in is stretched only where it shows.
        quad.shape = cropToClip(quad.shape, clipOf(layer));
        // A fill or a copy touches exactly its rectangle.
        if (quad.shape.kind == QuadShape::Kind::Fill || quad.shape.kind == QuadShape::Kind::Copy) {
            // Uses the rectangle left after cropping and replaces the looser bounds; turned copies
            // and triangles keep the slack.
            quad.bounds = intersect(quad.shape.dst, clipOf(layer));
        }
        if (quad.shape.kind == QuadShape::Kind::Copy) {
            // Cropping has changed source and destination together, so the clear area is mapped
            // through the cropped pair and then kept within the bounds.
            quad.clearInside =
                intersect(clearOnFrame(texture.clearInside, quad.shape), quad.bounds);
        }
    }
    quads_.push_back(quad);
}

int RenderQueue::submit(SDL_Renderer* renderer) const {
    // The painter lives for this call only and the queue is left unchanged, so the same frame can
    // be submitted again.
    QuadPainter painter(renderer, softwareShapes_);
    painter.paint(*this, frameRect());
    return int(batches_.size());
}

} // namespace engine
