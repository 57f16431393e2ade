#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-window node: the usual base of screens and dialogs.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
