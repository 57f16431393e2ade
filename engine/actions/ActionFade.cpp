/*
 * Blends a node's opacity or colour from the value it has at the start to a fixed end value.
 * startWithTarget reads the starting value and update mixes the two for the current progress, one
 * channel at a time. FadeIn and FadeOut are fades with the end fixed at 255 and 0, and each
 * returns the other as its reverse. FadeTo and TintTo return null there, because the value to go
 * back to is not known until they start.
 */
#include "engine/actions/ActionFade.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

// Eased progress may leave 0..1; a channel never leaves 0..255.
uint8_t blendChannel(uint8_t from, uint8_t to, float t) {
    if (t == 1.f) {
        return to;
    }
    // Worked out in float so that a falling channel gets a negative difference: from 200 to 100 at
    // t = 0.25 gives 175.
    const float value = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
    // The clamp has to come before the cast, since converting a float outside the range of uint8_t
    // is undefined. A fade from 0 to 255 at eased progress 1.088 reaches about 277 and is held at
    // 255; fractions are cut off, not rounded.
    return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f));
}

} // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return finishCreate(new (std::nothrow) FadeTo(),
                        [&](FadeTo* action) { return action->initWithOpacity(duration, opacity); });
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    _to = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), _to);
}

FadeTo* FadeTo::reverse() const {
    return nullptr;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, not at creation, so the fade carries on from whatever earlier actions
    // left. A second run without a change in between blends from the end value to itself.
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (getTarget()) {
        getTarget()->setOpacity(blendChannel(_from, _to, t));
    }
}

FadeIn* FadeIn::create(float duration) {
    return finishCreate(new (std::nothrow) FadeIn(),
                        [&](FadeIn* action) { return action->initWithOpacity(duration, 255); });
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

FadeTo* FadeIn::reverse() const {
    // Ends at 0 whatever opacity the FadeIn began from: one that started at 100 is not brought
    // back to 100.
    return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration) {
    return finishCreate(new (std::nothrow) FadeOut(),
                        [&](FadeOut* action) { return action->initWithOpacity(duration, 0); });
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return finishCreate(new (std::nothrow) TintTo(),
                        [&](TintTo* action) { return action->initWithColor(duration, color); });
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::initWithColor(float duration, const Color3B& color) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    _to = color;
    return true;
}

TintTo* TintTo::clone() const {
    return create(getDuration(), _to);
}

TintTo* TintTo::reverse() const {
    return nullptr;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken at the start for the same reason as in FadeTo, and as a whole colour so the three
    // channels belong together.
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (getTarget()) {
        // The channels share one t but clamp separately. Red from 0 to 200 and blue from 100 to 0
        // give 100 and 50 at t = 0.5.
        getTarget()->setColor(Color3B(blendChannel(_from.r, _to.r, t),
                                      blendChannel(_from.g, _to.g, t),
                                      blendChannel(_from.b, _to.b, t)));
    }
}

} // namespace engine
