#pragma once

namespace engine {

class Node;

// What the director draws a frame with. Without one (tests, autoplay) nothing is drawn and the
// scene graph is not walked at all.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    // Draws what changed since the last frame; nothing at all when nothing did.
    virtual void renderFrame(Node* scene) = 0;
    // Something changed (in the scene, or the window lost its pixels) that is not drawn yet.
    virtual bool needsDraw() const { return false; }
    // The window was uncovered and must show its frame again.
    virtual void windowExposed() {}
    // The window's pixels are gone (its surface was made again): the next frame is drawn whole.
    virtual void invalidate() {}
};

} // namespace engine
