#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// One finger (the mouse on the desktop), in design points, origin bottom left.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // A new touch: start, previous and current location all at `location`.
    void setTouchInfo(int id, const Vec2& location);
    // The finger moved: the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    Touch() = default;

    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace engine
