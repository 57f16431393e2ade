#pragma once

namespace engine {

// Collects the quads of one frame. Defined by the renderer; the scene graph only passes it along.
class RenderQueue;

} // namespace engine
