#include "engine/render/FrameDamage.h"

#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

uint64_t mix(uint64_t h, uint64_t word) {
    h ^= word;
    h *= 0x100000001b3ull;
    return h ^ (h >> 29);
}

uint64_t hashQuad(const RenderQueue& queue, size_t index) {
    const RenderQueue::Quad& q = queue.quads()[index];
    const RenderQueue::Batch& b = queue.batches()[size_t(q.batch)];
    uint64_t words[10];
    static_assert(sizeof(words) == 4 * sizeof(SDL_Vertex));
    std::memcpy(words, queue.vertices().data() + 4 * index, sizeof(words));
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint64_t w : words) {
        h = mix(h, w);
    }
    h = mix(h, uint64_t(reinterpret_cast<uintptr_t>(b.page)));
    h = mix(h, q.picture);
    h = mix(h, uint64_t(b.blend) | uint64_t(q.layer) << 8 | uint64_t(q.opaque) << 16);
    h ^= h >> 31;
    h *= 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 32);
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
        now_.push_back(Mark{hashQuad(queue, i), queue.quads()[i].bounds});
    }
    rects_.clear();
    whole_ = false;
    if (!known_) {
        known_ = true;
        whole_ = true;
        rects_.push_back(frame);
        last_.swap(now_);
        return;
    }
    // Each new quad is matched with the first unmatched old one that looks the same.
    std::unordered_map<uint64_t, std::vector<int>> old;
    old.reserve(last_.size());
    for (size_t i = last_.size(); i-- > 0;) {
        old[last_[i].hash].push_back(int(i));
    }
    std::vector<int> matched(now_.size(), -1);
    for (size_t j = 0; j < now_.size(); ++j) {
        auto it = old.find(now_[j].hash);
        if (it != old.end() && !it->second.empty()) {
            matched[j] = it->second.back();
            it->second.pop_back();
        }
    }
    // Of the matched quads, those that keep their order are unchanged; the rest moved in the
    // drawing order (a card brought to the top) and are drawn again.
    const std::vector<bool> keptNow = longestRise(matched);
    std::vector<bool> keptOld(last_.size(), false);
    for (size_t j = 0; j < now_.size(); ++j) {
        if (keptNow[j]) {
            keptOld[size_t(matched[j])] = true;
        }
    }
    for (size_t j = 0; j < now_.size(); ++j) {
        if (!keptNow[j]) {
            add(now_[j].bounds);
        }
    }
    for (size_t i = 0; i < last_.size(); ++i) {
        if (!keptOld[i]) {
            add(last_[i].bounds);
        }
    }
    last_.swap(now_);
    if (double(area()) > kWholeFraction * double(areaOf(frame))) {
        rects_.assign(1, frame);
        whole_ = true;
    }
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
    // Rectangles stay apart, so no pixel is drawn twice in one frame.
    for (size_t i = 0; i < rects_.size();) {
        if (near(rects_[i], r, kMergeSlack)) {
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
