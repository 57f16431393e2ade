#include "engine/render/QuadShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool sameColour(const SDL_Vertex v[4]) {
    for (int i = 1; i < 4; ++i) {
        const SDL_Color &a = v[0].color, &o = v[i].color;
        if (a.r != o.r || a.g != o.g || a.b != o.b || a.a != o.a) {
            return false;
        }
    }
    return true;
}

// A copy takes whole source pixels; a piece cut at a fraction of a pixel keeps triangles.
bool wholePixel(float v, int& out) {
    out = int(std::lround(v));
    return std::fabs(v - float(out)) <= 1e-2f;
}

} // namespace

QuadShape shapeOf(const SDL_Vertex v[4], bool textured, int pageWidth, int pageHeight) {
    QuadShape shape;
    if (!sameColour(v)) {
        return shape;
    }
    const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position,
                     &p3 = v[3].position;
    const bool upright = p0.y == p1.y && p3.y == p2.y && p0.x == p3.x && p1.x == p2.x &&
                         p0.x != p1.x && p0.y != p3.y;
    // Upright edges are cut down to whole pixels, as the triangle rasteriser does, so a copy
    // covers exactly the pixels its triangles would and neighbouring pieces still meet.
    if (upright) {
        const int x0 = int(std::floor(std::min(p0.x, p1.x)));
        const int x1 = int(std::floor(std::max(p0.x, p1.x)));
        const int y0 = int(std::floor(std::min(p0.y, p3.y)));
        const int y1 = int(std::floor(std::max(p0.y, p3.y)));
        shape.dst = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
    if (!textured) {
        if (upright) {
            shape.kind = QuadShape::Kind::Fill;
        }
        return shape;
    }
    // The picture must lie upright on the page: u along the bottom edge, v along the left one.
    const SDL_FPoint t0{v[0].tex_coord.x * float(pageWidth), v[0].tex_coord.y * float(pageHeight)};
    const SDL_FPoint t1{v[1].tex_coord.x * float(pageWidth), v[1].tex_coord.y * float(pageHeight)};
    const SDL_FPoint t2{v[2].tex_coord.x * float(pageWidth), v[2].tex_coord.y * float(pageHeight)};
    const SDL_FPoint t3{v[3].tex_coord.x * float(pageWidth), v[3].tex_coord.y * float(pageHeight)};
    if (t0.y != t1.y || t3.y != t2.y || t0.x != t3.x || t1.x != t2.x || t0.x == t1.x ||
        t0.y == t3.y) {
        return shape;
    }
    int edges[4];
    if (!wholePixel(std::min(t0.x, t1.x), edges[0]) ||
        !wholePixel(std::max(t0.x, t1.x), edges[1]) ||
        !wholePixel(std::min(t0.y, t3.y), edges[2]) ||
        !wholePixel(std::max(t0.y, t3.y), edges[3])) {
        return shape;
    }
    shape.src = SDL_Rect{edges[0], edges[2], edges[1] - edges[0], edges[3] - edges[2]};
    if (shape.src.w <= 0 || shape.src.h <= 0) {
        return shape;
    }

    // Frame directions of the picture's own x (rightwards) and y (downwards).
    const float ux = (p1.x - p0.x) / (t1.x - t0.x), uy = (p1.y - p0.y) / (t1.x - t0.x);
    const float vx = (p0.x - p3.x) / (t0.y - t3.y), vy = (p0.y - p3.y) / (t0.y - t3.y);
    if (upright) {
        shape.kind = QuadShape::Kind::Copy;
        shape.flip = SDL_RendererFlip((ux < 0.f ? SDL_FLIP_HORIZONTAL : 0) |
                                      (vy < 0.f ? SDL_FLIP_VERTICAL : 0));
        return shape;
    }
    // Turned: a rectangle (the far corner where the other three put it, square corners).
    const float lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu <= 0.f || lv <= 0.f) {
        return shape;
    }
    if (std::fabs(p0.x + p2.x - p1.x - p3.x) > 1e-2f ||
        std::fabs(p0.y + p2.y - p1.y - p3.y) > 1e-2f) {
        return shape;
    }
    if (std::fabs(ux * vx + uy * vy) > 1e-3f * lu * lv) {
        return shape;
    }
    // A mirrored picture is flipped across its x before it is turned.
    const bool mirrored = ux * vy - uy * vx < 0.f;
    const double angle =
        mirrored ? std::atan2(-double(vx), double(vy)) : std::atan2(double(uy), double(ux));
    shape.kind = QuadShape::Kind::Turned;
    shape.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    shape.angle = angle * 180.0 / M_PI;
    const float w = lu * float(shape.src.w), h = lv * float(shape.src.h);
    const float cx = (p0.x + p1.x + p2.x + p3.x) / 4.f, cy = (p0.y + p1.y + p2.y + p3.y) / 4.f;
    shape.turned = SDL_FRect{cx - w / 2.f, cy - h / 2.f, w, h};
    return shape;
}

QuadShape cropToClip(const QuadShape& shape, const SDL_Rect& clip) {
    // Only pictures larger than the clip: one moving out of it (a card flying in) keeps the
    // same stretch all the way.
    if (shape.kind != QuadShape::Kind::Copy || !shape.scaled() || shape.flip != SDL_FLIP_NONE ||
        shape.dst.w <= 0 || shape.dst.h <= 0 || (shape.dst.w <= clip.w && shape.dst.h <= clip.h)) {
        return shape;
    }
    // One axis: the source span [from, from + length) drawn over [at, at + size), cut to
    // [lo, hi).
    auto cut = [](int& from, int& length, int& at, int& size, int lo, int hi) {
        if (at >= lo && at + size <= hi) {
            return;
        }
        const double perPixel = double(length) / double(size);
        const int s0 = std::clamp(int(std::floor((lo - at) * perPixel)), 0, length);
        const int s1 = std::clamp(int(std::ceil((hi - at) * perPixel)), s0, length);
        const int d0 = int(std::floor(s0 / perPixel)), d1 = int(std::ceil(s1 / perPixel));
        from += s0;
        length = s1 - s0;
        at += d0;
        size = std::min(d1, size) - d0;
    };
    QuadShape out = shape;
    cut(out.src.x, out.src.w, out.dst.x, out.dst.w, clip.x, clip.x + clip.w);
    cut(out.src.y, out.src.h, out.dst.y, out.dst.h, clip.y, clip.y + clip.h);
    if (out.src.w <= 0 || out.src.h <= 0 || out.dst.w <= 0 || out.dst.h <= 0) {
        return shape;
    }
    return out;
}

} // namespace engine
