/*
 * Builds a layer whose fill is split between the node's colour and its opacity, so that fading and
 * cascading work on it as on other nodes. The init variants all end in the one that takes a size,
 * and a new blend function is reported to SceneChanges only when it differs from the old one.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/SceneChanges.h"
#include "engine/scene/Stage.h"

namespace engine {

LayerColor* LayerColor::create() {
    return finishCreate(new (std::nothrow) LayerColor(), [](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return finishCreate(new (std::nothrow) LayerColor(),
                        [&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return finishCreate(new (std::nothrow) LayerColor(),
                        [&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size size = Stage::get().getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Replaces the window size that Layer::init() has set, so it has to come after that call.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::setBlendFunc(const BlendFunc& blend) {
    if (blend != blend_) {
        blend_ = blend;
        SceneChanges::note();
    }
}

// Drawn by engine/render/NodeDrawing.cpp: one quad of the content size in the displayed colour.

} // namespace engine
