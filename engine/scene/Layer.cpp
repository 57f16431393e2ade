/*
 * Makes a node of the window's size that is placed by its bottom-left corner but turns and scales
 * about its middle.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Stage.h"

namespace engine {

Layer* Layer::create() {
    return finishCreate(new (std::nothrow) Layer(), [](Layer* l) { return l->init(); });
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::kAnchorMiddle);
    setContentSize(Stage::get().getWinSize());
    return true;
}

} // namespace engine
