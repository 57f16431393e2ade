#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen; sized to the design area.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Transition scenes answer true; the director treats them specially.
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
};

} // namespace engine
