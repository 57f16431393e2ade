#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class EventListenerTouchOneByOne;
}

// One line of help on a small plate beside what it is about, with a pointer at it. It takes no
// touch (a finger on it puts it away and reaches the table all the same) and goes by itself
// after a few seconds.
class TipPlate : public engine::Node {
public:
    static constexpr float kShowSeconds = 6.f;
    static constexpr float kFadeSeconds = 0.3f;

    // `about` is the target's box in the world; `onGone` runs once the plate has gone.
    static TipPlate* create(const std::string& text, const engine::Rect& about,
                            std::function<void()> onGone);
    ~TipPlate() override;

    void onEnter() override;
    // Fades out and goes (a tap on it, the level's end).
    void dismiss();
    bool isPointingDown() const { return pointsDown_; }

protected:
    TipPlate() = default;
    bool initWith(const std::string& text, const engine::Rect& about, std::function<void()> onGone);

private:
    std::function<void()> onGone_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    bool pointsDown_ = true;
    bool leaving_ = false;
};
