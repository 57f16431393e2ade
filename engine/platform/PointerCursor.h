#pragma once

#include <functional>

namespace engine {

// The pointer's shape: a hand over what can be pressed, the arrow elsewhere. The game side sets
// it; the desktop loop shows it through SDL. Without a window it is only remembered.
enum class CursorShape { ARROW, HAND };

class PointerCursor {
public:
    using Sink = std::function<void(CursorShape)>;

    static void set(CursorShape shape);
    static CursorShape current();
    // Where a change goes (the window's cursor); null for none. The new sink hears the current
    // shape at once.
    static void setSink(Sink sink);
    // The arrow, and no sink.
    static void reset();
};

} // namespace engine
