#pragma once

#include "engine/base/Types.h"

#include <vector>

namespace engine::ui {

// The visible rectangles of the clipping containers being drawn, innermost on top, in world
// points. Widgets wholly outside the top one are not drawn.
class ClipStack {
public:
    // Pushes `rect` cut down to the current top.
    static void push(const Rect& rect);
    static void pop();
    // Null when nothing clips.
    static const Rect* top();

private:
    static std::vector<Rect>& rects();
};

// Pushes for the lifetime of a scope.
class ScopedClip {
public:
    explicit ScopedClip(const Rect& rect) { ClipStack::push(rect); }
    ~ScopedClip() { ClipStack::pop(); }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;
};

} // namespace engine::ui
