/*
 * Maps the progress of an interval action onto a frame index and puts that frame on a sprite. The
 * duration set at creation covers every loop, so update can spread progress 0..1 over all loops at
 * once. startWithTarget has to come before update and stop: it resets the index of the shown frame
 * and remembers the sprite's own frame, which stop may put back.
 */
#include "engine/actions/ActionAnimate.h"

#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

unsigned loopsOf(const Animation* animation) {
    // A loop count of 0 counts as 1, so neither the duration nor the frame position is multiplied
    // by zero.
    return std::max(1u, animation->getLoops());
}

} // namespace

Animate* Animate::create(Animation* animation) {
    return finishCreate(new (std::nothrow) Animate(),
                        [&](Animate* a) { return a->initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate::create needs an animation");
        return false;
    }
    _animation = animation;
    return initWithDuration(animation->getDuration() * static_cast<float>(loopsOf(animation)));
}

Animate::~Animate() = default;

Animate* Animate::clone() const {
    return create(_animation);
}

Animate* Animate::reverse() const {
    // Built from reverse iterators, so the order flips in a new list and the source animation
    // stays as it is.
    std::vector<SpriteFrame*> frames(_animation->getFrames().rbegin(),
                                     _animation->getFrames().rend());
    Animation* reversed = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(),
                                                            _animation->getLoops());
    if (!reversed) {
        return nullptr;
    }
    // The factory takes no restore flag, so it is carried over separately; otherwise the reversed
    // run would leave its last frame on the sprite.
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update after each start sets a frame, even when it is the
    // one shown last time.
    _shownFrame = -1;
    _originalFrame.reset();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        if (!_warned) { // once, not every round of a repeat
            _warned = true;
            log("Animate::startWithTarget the target is not a sprite; nothing is shown");
        }
        return;
    }
    _originalFrame = sprite->getSpriteFrame();
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite && _animation->getRestoreOriginalFrame() && _originalFrame) {
        sprite->setSpriteFrame(_originalFrame);
    }
    _originalFrame.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) {
        return;
    }
    const int count = static_cast<int>(frames.size());
    int index = count - 1;
    // With 4 frames and 2 loops, t = 0.6 gives position 4.8 and index 4 % 4 = 0, the first frame
    // of the second loop. At t = 1 the position would be 8 and wrap to 0 as well, so the end skips
    // the formula and keeps the last index.
    if (t < 1.f) {
        // Frame k starts when k delays have passed; the small bias absorbs float rounding of
        // elapsed / duration so a frame never shows one step late.
        const float position = std::max(0.f, t) * static_cast<float>(loopsOf(_animation) * count);
        index = static_cast<int>(std::floor(position + 1e-4f)) % count;
    }
    if (index != _shownFrame) {
        _shownFrame = index;
        sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
    }
}

} // namespace engine
