#pragma once

namespace engine {

class Node;

// What a listener callback is told besides the touch or key itself.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    // Listeners after the current one are not called.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // Key events: a Shift key was held.
    bool isShiftDown() const { return shift_; }
    void setShiftDown(bool shift) { shift_ = shift; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool shift_ = false;
};

} // namespace engine
