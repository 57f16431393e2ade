/*
 * Creates scenes that take the stage's window size at init, with a middle anchor that positioning
 * is told to ignore.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

namespace engine {

Scene* Scene::create() {
    return finishCreate(new (std::nothrow) Scene(), [](Scene* s) { return s->init(); });
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::kAnchorMiddle);
    setContentSize(Stage::get().getWinSize());
    return true;
}

} // namespace engine
