#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

#include <cstdint>

namespace engine {

// Fades the target's own opacity (0..255) to a value; ends exactly there.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    FadeTo* reverse() const override; // not reversible: null
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithOpacity(float duration, uint8_t opacity);

    uint8_t _to = 255;
    uint8_t _from = 255;
};

// Fades to fully opaque; its reverse is a FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades to fully transparent; its reverse is a FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Tints the target's colour to a colour; ends exactly there.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    TintTo* clone() const override;
    TintTo* reverse() const override; // not reversible: null
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithColor(float duration, const Color3B& color);

    Color3B _to;
    Color3B _from;
};

} // namespace engine
