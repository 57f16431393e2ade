/*
 * Builds the single Stage with its three managers on first use and answers the window size from
 * the current view.
 */
#include "engine/scene/Stage.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
const Size kDefaultWinSize{960.f, 640.f};
}

Stage& Stage::get() {
    static Stage* stage = new Stage();
    return *stage;
}

Stage::Stage()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

// Kept out of the header because unique_ptr can delete the managers only where their types are
// complete.
Stage::~Stage() = default;

Size Stage::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : kDefaultWinSize;
}

} // namespace engine
