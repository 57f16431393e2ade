#include "engine/render/FrameDamage.h"

#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

uint64_t mix(uint64_t h, uint64_t word) {
    h ^= word;
    h *= 0x100000001b3ull;
    return h ^ (h >> 29);
}

uint64_t finish(uint64_t h) {
    h ^= h >> 31;
    h *= 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 32);
}

uint64_t mixRect(uint64_t h, const SDL_Rect& r) {
    h = mix(h, uint64_t(uint32_t(r.x)) | uint64_t(uint32_t(r.y)) << 32);
    return mix(h, uint64_t(uint32_t(r.w)) | uint64_t(uint32_t(r.h)) << 32);
}

uint64_t hashQuad(const RenderQueue& queue, size_t index) {
    const RenderQueue::Quad& q = queue.quads()[index];
    const RenderQueue::Batch& b = queue.batches()[size_t(q.batch)];
    uint64_t h = 0xcbf29ce484222325ull;
    h = mix(h, uint64_t(reinterpret_cast<uintptr_t>(b.page)));
    h = mix(h, q.picture);
    h = mix(h, uint64_t(b.blend) | uint64_t(q.layer) << 8 | uint64_t(q.opaque) << 16);
    const QuadShape& shape = q.shape;
    if (queue.softwareShapes() &&
        (shape.kind == QuadShape::Kind::Fill || shape.kind == QuadShape::Kind::Copy)) {
        // A fill or a copy is known by its whole pixels: a picture that moved or grew by less
        // than a pixel draws exactly what it drew before.
        const SDL_Color c = queue.vertices()[4 * index].color;
        h = mix(h, uint64_t(shape.kind) | uint64_t(shape.flip) << 8 | uint64_t(c.r) << 16 |
                       uint64_t(c.g) << 24 | uint64_t(c.b) << 32 | uint64_t(c.a) << 40);
        h = mixRect(h, shape.dst);
        return finish(mixRect(h, shape.src));
    }
    uint64_t words[10];
    static_assert(sizeof(words) == 4 * sizeof(SDL_Vertex));
    std::memcpy(words, queue.vertices().data() + 4 * index, sizeof(words));
    for (uint64_t w : words) {
        h = mix(h, w);
    }
    return finish(h);
}

long long areaOf(const SDL_Rect& r) {
    return (long long)(r.w) * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

bool near(const SDL_Rect& a, const SDL_Rect& b, int slack) {
    return a.x < b.x + b.w + slack && b.x < a.x + a.w + slack && a.y < b.y + b.h + slack &&
           b.y < a.y + a.h + slack;
}

bool worthJoining(const SDL_Rect& a, const SDL_Rect& b) {
    if (near(a, b, 0)) {
        return true; // overlapping
    }
    if (!near(a, b, FrameDamage::kMergeSlack)) {
        return false;
    }
    const long long joined = areaOf(unite(a, b));
    return (joined - areaOf(a) - areaOf(b)) * FrameDamage::kMergeWasteShare <= joined;
}

// Positions of the longest run of strictly rising values, values < 0 skipped.
std::vector<bool> longestRise(const std::vector<int>& values) {
    std::vector<int> tails; // index into values of the last element of each run length
    std::vector<int> before(values.size(), -1);
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 0) {
            continue;
        }
        auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                                   [&](int t, int v) { return values[size_t(t)] < v; });
        if (it != tails.begin()) {
            before[i] = *(it - 1);
        }
        if (it == tails.end()) {
            tails.push_back(int(i));
        } else {
            *it = int(i);
        }
    }
    std::vector<bool> kept(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[size_t(i)]) {
        kept[size_t(i)] = true;
    }
    return kept;
}

} // namespace

void FrameDamage::compare(const RenderQueue& queue) {
    const SDL_Rect frame = queue.frameRect();
    now_.clear();
    now_.reserve(queue.quadCount());
    for (size_t i = 0; i < queue.quadCount(); ++i) {
        const RenderQueue::Quad& q = queue.quads()[i];
        now_.push_back(Mark{hashQuad(queue, i), q.bounds, q.clearInside});
    }
    rects_.clear();
    whole_ = false;
    if (!known_) {
        known_ = true;
        whole_ = true;
        rects_.push_back(frame);
        last_.swap(now_);
        kept_.assign(last_.size(), false);
        return;
    }
    match();
    // Of the matched quads, those that keep their order are unchanged; the rest moved in the
    // drawing order (a card brought to the top) and are drawn again.
    kept_ = longestRise(matched_);
    const std::vector<bool>& keptNow = kept_;
    std::vector<bool> keptOld(last_.size(), false);
    for (size_t j = 0; j < now_.size(); ++j) {
        if (keptNow[j]) {
            keptOld[size_t(matched_[j])] = true;
        }
    }
    for (size_t j = 0; j < now_.size(); ++j) {
        if (!keptNow[j]) {
            addAround(now_[j]);
        }
    }
    for (size_t i = 0; i < last_.size(); ++i) {
        if (!keptOld[i]) {
            addAround(last_[i]);
        }
    }
    last_.swap(now_);
    if (double(area()) > kWholeFraction * double(areaOf(frame))) {
        rects_.assign(1, frame);
        whole_ = true;
    }
}

void FrameDamage::match() {
    // Each new quad is matched with the first unmatched old one that looks the same. Most of a
    // frame is the last one again in the same order: the common start and end are matched in
    // place, and only the quads between them are looked up.
    matched_.assign(now_.size(), -1);
    const size_t n = now_.size(), m = last_.size();
    size_t head = 0;
    while (head < n && head < m && now_[head].hash == last_[head].hash) {
        matched_[head] = int(head);
        ++head;
    }
    size_t tail = 0;
    while (tail < n - head && tail < m - head &&
           now_[n - 1 - tail].hash == last_[m - 1 - tail].hash) {
        matched_[n - 1 - tail] = int(m - 1 - tail);
        ++tail;
    }
    byHash_.clear();
    for (size_t i = head; i < m - tail; ++i) {
        byHash_.push_back({last_[i].hash, int(i)});
    }
    std::sort(byHash_.begin(), byHash_.end());
    taken_.assign(byHash_.size(), false);
    for (size_t j = head; j < n - tail; ++j) {
        const uint64_t h = now_[j].hash;
        auto it = std::lower_bound(byHash_.begin(), byHash_.end(), std::pair<uint64_t, int>{h, -1});
        for (; it != byHash_.end() && it->first == h; ++it) {
            const size_t k = size_t(it - byHash_.begin());
            if (!taken_[k]) {
                taken_[k] = true;
                matched_[j] = it->second;
                break;
            }
        }
    }
}

void FrameDamage::addAround(const Mark& mark) {
    // A quad's transparent middle is untouched by it, wherever it was or is now.
    const SDL_Rect& b = mark.bounds;
    SDL_Rect h{};
    if (mark.clear.w <= 0 || mark.clear.h <= 0 || !SDL_IntersectRect(&mark.clear, &b, &h)) {
        add(b);
        return;
    }
    add(SDL_Rect{b.x, b.y, b.w, h.y - b.y});
    add(SDL_Rect{b.x, h.y + h.h, b.w, b.y + b.h - h.y - h.h});
    add(SDL_Rect{b.x, h.y, h.x - b.x, h.h});
    add(SDL_Rect{h.x + h.w, h.y, b.x + b.w - h.x - h.w, h.h});
}

void FrameDamage::add(SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) {
        return;
    }
    absorb(r);
    while (int(rects_.size()) > kMaxRects) {
        // Too many: the two that waste least when joined become one.
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects_.size(); ++i) {
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const long long waste =
                    areaOf(unite(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
                if (best < 0 || waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        }
        const SDL_Rect joined = unite(rects_[bi], rects_[bj]);
        rects_.erase(rects_.begin() + long(bj));
        rects_.erase(rects_.begin() + long(bi));
        absorb(joined);
    }
}

void FrameDamage::absorb(SDL_Rect r) {
    // Rectangles stay apart, so no pixel is drawn twice in one frame; close ones are drawn as
    // one where that adds little (not the four sides of a ring).
    for (size_t i = 0; i < rects_.size();) {
        if (worthJoining(rects_[i], r)) {
            r = unite(r, rects_[i]);
            rects_.erase(rects_.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
}

long long FrameDamage::area() const {
    long long total = 0;
    for (const SDL_Rect& r : rects_) {
        total += areaOf(r);
    }
    return total;
}

} // namespace engine
