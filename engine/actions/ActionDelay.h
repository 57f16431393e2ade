#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Waits; changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override; // a copy
    void update(float t) override;
};

} // namespace engine
