#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays an animation's frames on a sprite, each for the animation's delay, as many loops as
// the animation asks (at least one). The last frame stays shown at the end, unless the
// animation asks for the sprite's original frame back.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    ~Animate() override;

    Animate* clone() const override;
    Animate* reverse() const override; // the frames in the opposite order
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return _animation; }

private:
    bool initWithAnimation(Animation* animation);

    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    int _shownFrame = -1;
    bool _warned = false;
};

} // namespace engine
