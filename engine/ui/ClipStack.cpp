/*
 * Keeps one shared list of nested clip rectangles, each already cut down to the one beneath, so
 * testing against the top covers all the outer ones.
 */
#include "engine/ui/ClipStack.h"

#include <algorithm>

namespace engine::ui {

std::vector<Rect>& ClipStack::rects() {
    static std::vector<Rect> list;
    return list;
}

void ClipStack::push(const Rect& rect) {
    auto& list = rects();
    if (list.empty()) {
        list.push_back(rect);
        return;
    }
    const Rect& t = list.back();
    float x0 = std::max(t.getMinX(), rect.getMinX());
    float y0 = std::max(t.getMinY(), rect.getMinY());
    float x1 = std::min(t.getMaxX(), rect.getMaxX());
    float y1 = std::min(t.getMaxY(), rect.getMaxY());
    // Across, a top of 0 to 100 and a rect of 80 to 150 give x 80, width 20. Without overlap the
    // difference is negative and becomes 0, an empty clip.
    list.push_back(Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)));
}

void ClipStack::pop() {
    if (!rects().empty()) {
        rects().pop_back();
    }
}

const Rect* ClipStack::top() {
    // The pointer holds only until the next push or pop.
    return rects().empty() ? nullptr : &rects().back();
}

} // namespace engine::ui
