#pragma once

#include "engine/base/Types.h"

namespace engine {
class RenderQueue;
}

namespace engine::ui {

// Clipping containers draw their children into a queue of their own, then copy its quads into
// the frame's queue cut to their rectangle (world design points). A quad partly outside is cut
// exactly, its picture coordinates following the cut. `from` must have been begun with a frame
// of its design size in pixels (one pixel a point), `to` with the same design size.
void appendClipped(const RenderQueue& from, RenderQueue& to, const Rect& clip);

} // namespace engine::ui
