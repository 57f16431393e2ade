#pragma once

namespace engine {

class Node;

// What the director draws a frame with. Without one (tests, autoplay) nothing is drawn and the
// scene graph is not walked at all.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    virtual void renderFrame(Node* scene) = 0;
};

} // namespace engine
