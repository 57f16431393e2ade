/*
 * Copies the quads of one render queue into another, cut to a rectangle. A quad's bounding box
 * decides its path: dropped when outside, copied whole when inside, otherwise cut by the four clip
 * edges in turn and split into new quads. Batches and quads are taken in their stored order, so
 * what was drawn on top stays on top, and the texture page, picture, opacity flag and blend mode
 * go with each piece.
 */
#include "engine/ui/QuadClipper.h"

#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {

struct Corner {
    Vec2 p;
    SDL_FPoint uv;
};

// At most the 4 corners plus one more for each of the 4 edges of the clip.
using Polygon = std::array<Corner, 8>;

// Position and picture coordinates move by the same t, so the picture does not shift where a quad
// is cut.
Corner lerp(const Corner& a, const Corner& b, float t) {
    return {a.p + (b.p - a.p) * t,
            {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
}

// Keeps the part of the polygon where side(p) >= 0; side is linear along edges.
template <class Side> int clipAgainst(const Polygon& in, int n, Polygon& out, Side side) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        float sa = side(a.p), sb = side(b.p);
        if (sa >= 0.f) {
            out[m++] = a;
        }
        // The edge crosses the line when one end is inside and the other is not, so sa - sb cannot
        // be 0. With sa = 3 and sb = -1 the cut lies at t = 0.75. A corner exactly on the line
        // counts as inside.
        if ((sa >= 0.f) != (sb >= 0.f) && m < int(out.size())) {
            out[m++] = lerp(a, b, sa / (sa - sb));
        }
    }
    return m;
}

} // namespace

void appendClipped(const RenderQueue& from, RenderQueue& to, const Rect& clip) {
    const Size design = from.designSize();
    const auto& vertices = from.vertices();
    if (vertices.empty()) {
        return;
    }
    const float minX = clip.getMinX(), maxX = clip.getMaxX();
    const float minY = clip.getMinY(), maxY = clip.getMaxY();
    for (const RenderQueue::Batch& batch : from.batches()) {
        for (int q = 0; q + 3 < batch.vertexCount; q += 4) {
            const SDL_Vertex* v = &vertices[batch.firstVertex + q];
            // Quads are numbered across the whole queue, four vertices each: firstVertex 8 and q 4
            // give quad 3.
            const RenderQueue::Quad& info = from.quads()[size_t((batch.firstVertex + q) / 4)];
            TextureRef texture;
            texture.page = batch.page;
            texture.picture = info.picture;
            texture.opaque = info.opaque;
            Polygon poly;
            float loX = 1e30f, hiX = -1e30f, loY = 1e30f, hiY = -1e30f;
            for (int i = 0; i < 4; ++i) {
                // The source queue was begun with a frame of the design size: a pixel is a point.
                Vec2 p(v[i].position.x, design.height - v[i].position.y);
                // Vertices have y downwards and the clip has y upwards: in a design 600 high, a
                // vertex y of 100 becomes 500.
                poly[i] = {p, v[i].tex_coord};
                loX = std::min(loX, p.x);
                hiX = std::max(hiX, p.x);
                loY = std::min(loY, p.y);
                hiY = std::max(hiY, p.y);
            }
            // A quad that only touches the clip's edge counts as outside, which spares the queue
            // pieces without area.
            if (hiX <= minX || loX >= maxX || hiY <= minY || loY >= maxY) {
                continue; // wholly outside
            }
            Color4B color(v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a);
            Vec2 corners[4];
            SDL_FPoint uv[4];
            if (loX >= minX && hiX <= maxX && loY >= minY && hiY <= maxY) {
                for (int i = 0; i < 4; ++i) {
                    corners[i] = poly[i].p;
                    uv[i] = poly[i].uv;
                }
                to.addQuad(texture, corners, uv, color, batch.blend);
                continue;
            }
            // The two buffers take turns as input and output; after four cuts the result is in b.
            Polygon a, b;
            int n = clipAgainst(poly, 4, a, [&](Vec2 p) { return p.x - minX; });
            n = clipAgainst(a, n, b, [&](Vec2 p) { return maxX - p.x; });
            n = clipAgainst(b, n, a, [&](Vec2 p) { return p.y - minY; });
            n = clipAgainst(a, n, b, [&](Vec2 p) { return maxY - p.y; });
            // A fan of the convex polygon, two triangles a quad (the last may repeat a corner).
            for (int i = 1; i + 1 < n; i += 2) {
                const Corner& c2 = b[i + 1];
                // Six corners give quads 0-1-2-3 and 0-3-4-5; five give 0-1-2-3 and 0-3-4-4, the
                // last triangle having no area. Fewer than three corners never get here.
                const Corner& c3 = i + 2 < n ? b[i + 2] : b[i + 1];
                const Corner* fan[4] = {&b[0], &b[i], &c2, &c3};
                for (int k = 0; k < 4; ++k) {
                    corners[k] = fan[k]->p;
                    uv[k] = fan[k]->uv;
                }
                to.addQuad(texture, corners, uv, color, batch.blend);
            }
        }
    }
}

} // namespace engine::ui
