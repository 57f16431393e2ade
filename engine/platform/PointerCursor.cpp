/*
 * Remembers one pointer shape for the whole program and passes changes to a single sink.
 */
#include "engine/platform/PointerCursor.h"

namespace engine {

namespace {
CursorShape g_shape = CursorShape::ARROW;
PointerCursor::Sink g_sink;
} // namespace

void PointerCursor::set(CursorShape shape) {
    if (shape == g_shape) {
        return;
    }
    // Stored before the sink is called, so a sink that asks current() gets the new shape.
    g_shape = shape;
    if (g_sink) {
        g_sink(shape);
    }
}

CursorShape PointerCursor::current() {
    return g_shape;
}

void PointerCursor::setSink(Sink sink) {
    g_sink = std::move(sink);
    if (g_sink) {
        g_sink(g_shape);
    }
}

void PointerCursor::reset() {
    g_sink = nullptr;
    g_shape = CursorShape::ARROW;
}

} // namespace engine
