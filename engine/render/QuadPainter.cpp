#include "engine/render/QuadPainter.h"

#include "engine/render/QuadShape.h"

namespace engine {

namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return out;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.w > 0 && outer.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

QuadPainter::QuadPainter(SDL_Renderer* renderer, bool software)
    : renderer_(renderer), software_(software), scaled_(renderer) {}

void QuadPainter::repaint(const RenderQueue& queue, const SDL_Rect& area, SDL_Color color) {
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    setClip(area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &area);
    ++calls_;
    paint(queue, area);
}

void QuadPainter::paint(const RenderQueue& queue, const SDL_Rect& area) {
    const auto& batches = queue.batches();
    const auto& quads = queue.quads();
    pageBatch_ = -1;
    for (size_t b = 0; b < batches.size(); ++b) {
        const int first = batches[b].firstVertex / 4;
        const int end = first + batches[b].vertexCount / 4;
        if (!software_) {
            paintBatchGpu(queue, b, first, end, area);
            continue;
        }
        const SDL_Rect clip = meet(queue.clipOf(batches[b].layer), area);
        if (clip.w <= 0 || clip.h <= 0) {
            continue;
        }
        for (int i = first; i < end; ++i) {
            const RenderQueue::Quad& q = quads[size_t(i)];
            // Wholly inside the quad's transparent middle: it draws nothing there.
            if (overlaps(q.bounds, clip) && !contains(q.clearInside, clip)) {
                paintQuadSoftware(queue, size_t(i), clip);
            }
        }
    }
    flushTriangles(queue);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
}

void QuadPainter::setClip(const SDL_Rect& clip) {
    if (clipSet_ && sameRect(clip, clip_)) {
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    clip_ = clip;
    clipSet_ = true;
}

void QuadPainter::paintBatchGpu(const RenderQueue& queue, size_t batch, int first, int end,
                                const SDL_Rect& area) {
    const RenderQueue::Batch& b = queue.batches()[batch];
    const SDL_Rect clip = meet(queue.clipOf(b.layer), area);
    if (clip.w <= 0 || clip.h <= 0) {
        return;
    }
    const auto& quads = queue.quads();
    const int* indices = queue.indices().data() + b.firstIndex;
    int count = b.indexCount;
    bool all = true;
    for (int i = first; i < end && all; ++i) {
        all = overlaps(quads[size_t(i)].bounds, clip);
    }
    if (!all) {
        std::vector<int>& some = indices_;
        some.clear();
        for (int i = first; i < end; ++i) {
            if (overlaps(quads[size_t(i)].bounds, clip)) {
                some.insert(some.end(), queue.indices().begin() + 6 * i,
                            queue.indices().begin() + 6 * i + 6);
            }
        }
        if (some.empty()) {
            return;
        }
        indices = some.data();
        count = int(some.size());
    }
    setClip(clip);
    const SDL_BlendMode mode = sdlBlend(b.blend);
    if (b.page) {
        SDL_SetTextureBlendMode(b.page, mode);
    }
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, b.page, queue.vertices().data() + b.firstVertex, b.vertexCount,
                       indices, count);
    ++calls_;
}

void QuadPainter::paintQuadSoftware(const RenderQueue& queue, size_t index, const SDL_Rect& clip) {
    const RenderQueue::Quad& q = queue.quads()[index];
    const RenderQueue::Batch& b = queue.batches()[size_t(q.batch)];
    const SDL_Vertex* v = queue.vertices().data() + 4 * index;
    QuadShape computed;
    if (!queue.softwareShapes()) {
        if (q.batch != pageBatch_) {
            pageW_ = pageH_ = 1;
            if (b.page) {
                SDL_QueryTexture(b.page, nullptr, nullptr, &pageW_, &pageH_);
            }
            pageBatch_ = q.batch;
        }
        computed = shapeOf(v, b.page != nullptr, pageW_, pageH_);
    }
    const QuadShape& shape = queue.softwareShapes() ? q.shape : computed;
    if (shape.kind == QuadShape::Kind::Triangles) {
        if (!pending_.empty() && (pendingBatch_ != q.batch || !sameRect(clip, clip_))) {
            flushTriangles(queue);
        }
        setClip(clip);
        pending_.push_back(int(index));
        pendingBatch_ = q.batch;
        return;
    }
    flushTriangles(queue);
    setClip(clip);
    const SDL_Color c = v[0].color;
    const SDL_BlendMode mode = sdlBlend(b.blend);
    // Fully opaque over what is below: a plain write, without reading the frame back.
    const bool cover = b.blend == BlendMode::Normal && c.a == 255;
    switch (shape.kind) {
    case QuadShape::Kind::Fill:
        if (shape.dst.w <= 0 || shape.dst.h <= 0) {
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, cover ? SDL_BLENDMODE_NONE : mode);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &shape.dst);
        ++calls_;
        return;
    case QuadShape::Kind::Copy: {
        if (shape.dst.w <= 0 || shape.dst.h <= 0) {
            return;
        }
        if (!shape.scaled() && shape.flip == SDL_FLIP_NONE) {
            // A plain copy: any clip cuts it exactly. Fully opaque, it overwrites.
            SDL_SetTextureBlendMode(b.page, q.opaque && cover ? SDL_BLENDMODE_NONE : mode);
            SDL_SetTextureColorMod(b.page, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(b.page, c.a);
            SDL_RenderCopy(renderer_, b.page, &shape.src, &shape.dst);
            ++calls_;
            return;
        }
        // SDL scales a plain copy cut by a clip differently from the whole one, so a scaled
        // picture is first stretched whole, off the frame, and then copied unscaled, which any
        // clip cuts exactly. One drawn at this size in recent frames comes ready stretched.
        SDL_Texture* scaled =
            scaled_.get(b.page, q.picture, shape.src, shape.dst.w, shape.dst.h, shape.flip, calls_);
        if (!scaled) {
            scaled = scaled_.once(b.page, shape.src, shape.dst.w, shape.dst.h, shape.flip, calls_);
        }
        if (!scaled) {
            return;
        }
        const SDL_Rect area{0, 0, shape.dst.w, shape.dst.h};
        SDL_SetTextureBlendMode(scaled, q.opaque && cover ? SDL_BLENDMODE_NONE : mode);
        SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(scaled, c.a);
        SDL_RenderCopy(renderer_, scaled, &area, &shape.dst);
        ++calls_;
        return;
    }
    case QuadShape::Kind::Turned:
        SDL_SetTextureBlendMode(b.page, mode);
        SDL_SetTextureColorMod(b.page, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(b.page, c.a);
        SDL_RenderCopyExF(renderer_, b.page, &shape.src, &shape.turned, shape.angle, nullptr,
                          shape.flip);
        ++calls_;
        return;
    case QuadShape::Kind::Triangles:
        return;
    }
}

void QuadPainter::flushTriangles(const RenderQueue& queue) {
    if (pending_.empty()) {
        return;
    }
    const RenderQueue::Batch& b = queue.batches()[size_t(pendingBatch_)];
    std::vector<int>& indices = indices_;
    indices.clear();
    for (int i : pending_) {
        indices.insert(indices.end(), queue.indices().begin() + 6 * i,
                       queue.indices().begin() + 6 * i + 6);
    }
    pending_.clear();
    const SDL_BlendMode mode = sdlBlend(b.blend);
    if (b.page) {
        SDL_SetTextureBlendMode(b.page, mode);
        SDL_SetTextureColorMod(b.page, 255, 255, 255);
        SDL_SetTextureAlphaMod(b.page, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, b.page, queue.vertices().data() + b.firstVertex, b.vertexCount,
                       indices.data(), int(indices.size()));
    ++calls_;
}

} // namespace engine
