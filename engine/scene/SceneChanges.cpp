#include "engine/scene/SceneChanges.h"

#include <algorithm>

namespace engine {

void SceneChanges::noteOpacity(Node* node, bool onStage) {
    if (!onStage || faded_.size() >= kMaxFaded) {
        note();
        return;
    }
    ++count_;
    faded_.push_back(Faded{count_, node});
}

const std::vector<SceneChanges::Faded>* SceneChanges::opacityChangesSince(uint64_t since) {
    if (lastOther_ > since) {
        return nullptr;
    }
    // Entries up to `since` are of no more use to this caller; renderers draw one after the
    // other, so those of the oldest frame go.
    const auto kept = std::find_if(faded_.begin(), faded_.end(),
                                   [since](const Faded& f) { return f.count > since; });
    faded_.erase(faded_.begin(), kept);
    if (uint64_t(faded_.size()) != count_ - since) {
        return nullptr;
    }
    return &faded_;
}

} // namespace engine
