#pragma once

#include "engine/actions/ActionBezier.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Text;
}
} // namespace engine

// Short-lived effects put on a parent node. A flying effect removes itself when it is over and
// calls the callback once on arrival; no effect keeps state once started.
class XpGameEffect {
public:
    using Callback = std::function<void()>;

    static constexpr float kFlightSeconds = 0.8f;

    static void FlyGold(engine::Node* parent, Callback callback, const engine::Vec2& from,
                        const engine::Vec2& to, int z);
    static void FlyScore(engine::Node* parent, Callback callback, const engine::Vec2& from,
                         const engine::Vec2& to, int z);
    static void FlyBat(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to,
                       float delay, float duration, Callback callback, int z);
    static void ShowComboNum(engine::Node* parent, const engine::Vec2& position, int z, int n);
    static engine::ui::Text* GetText(const std::string& text, const std::string& font, int size,
                                     const engine::Color4B& textColor,
                                     const engine::Color4B& outlineColor, int outlineWidth);

    // The loop a flying spark or coin takes: two control points thrown to either side of the
    // midpoint, from four fresh random fractions in order. The table's bonus spark uses it too.
    static engine::BezierConfig RandomArc(const engine::Vec2& from, const engine::Vec2& to);
};
