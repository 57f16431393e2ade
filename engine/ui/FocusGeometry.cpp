/*
 * Picks boxes by their centres and gaps, for moving keyboard focus by arrow, by reading order or
 * to a point. The functions keep no state and answer with indices into the caller's vector, so a
 * caller that filters its boxes first has to map the index back.
 */
#include "engine/ui/FocusGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine::ui {

namespace {

Vec2 centreOf(const Rect& r) {
    return Vec2(r.getMidX(), r.getMidY());
}

// The gap between two ranges; 0 when they overlap.
float gapBetween(float lo1, float hi1, float lo2, float hi2) {
    // Ranges 0..10 and 14..20 give 14 - 10 = 4; overlapping ones give a negative difference, which
    // is raised to 0.
    return std::max(0.f, std::max(lo1, lo2) - std::min(hi1, hi2));
}

} // namespace

int nearestInDirection(const Rect& from, const std::vector<Rect>& boxes, FocusMove move) {
    constexpr float kSidewaysWeight = 3.f;
    constexpr float kMinStep = 0.5f;
    const Vec2 a = centreOf(from);
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Rect& box = boxes[i];
        const Vec2 b = centreOf(box);
        float along = 0.f;
        float sideways = 0.f;
        switch (move) {
        case FocusMove::LEFT:
        case FocusMove::RIGHT:
            along = move == FocusMove::RIGHT ? b.x - a.x : a.x - b.x;
            sideways = gapBetween(from.getMinY(), from.getMaxY(), box.getMinY(), box.getMaxY());
            break;
        case FocusMove::UP:
        case FocusMove::DOWN:
            along = move == FocusMove::UP ? b.y - a.y : a.y - b.y;
            sideways = gapBetween(from.getMinX(), from.getMaxX(), box.getMinX(), box.getMaxX());
            break;
        }
        // A box level with the start, or less than half a point off, does not count as lying that
        // way.
        if (along < kMinStep) {
            continue;
        }
        // Straight ahead wins over near but askew: 100 along with no gap scores 100, while 40
        // along with a gap of 30 scores 130. On a tie the earlier box stays.
        const float score = along + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::vector<int> readingOrder(const std::vector<Rect>& boxes) {
    std::vector<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int l, int r) { return boxes[l].getMidY() > boxes[r].getMidY(); });
    std::vector<int> result;
    result.reserve(order.size());
    size_t rowStart = 0;
    while (rowStart < order.size()) {
        size_t rowEnd = rowStart + 1;
        while (rowEnd < order.size()) {
            const Rect& first = boxes[order[rowStart]];
            const Rect& next = boxes[order[rowEnd]];
            // Measured from the row's first box, not the previous one, so a staircase cannot run
            // into one row. With heights of 40 the reach is 20: centres at 100 and 85 share a row,
            // 75 starts the next.
            const float reach = std::min(first.size.height, next.size.height) / 2.f;
            if (first.getMidY() - next.getMidY() > reach) {
                break;
            }
            ++rowEnd;
        }
        std::stable_sort(order.begin() + long(rowStart), order.begin() + long(rowEnd),
                         [&](int l, int r) { return boxes[l].getMidX() < boxes[r].getMidX(); });
        result.insert(result.end(), order.begin() + long(rowStart), order.begin() + long(rowEnd));
        rowStart = rowEnd;
    }
    return result;
}

int nearestTo(const Vec2& point, const std::vector<Rect>& boxes) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const float d = centreOf(boxes[i]).distance(point);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace engine::ui
