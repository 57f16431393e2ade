#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class RenderQueue;
class Touch;

// A point in the scene graph: position, anchor, scale, rotation, colour and opacity, children
// in drawing order, and the actions and schedules that run while it is on stage.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- children -------------------------------------------------------------------------
    // A parent retains its children. Adding to a running parent enters the child at once. A
    // node that already has a parent (remove it first), the node itself or one of its ancestors
    // is refused with a log line, so the tree stays a tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removing from a running parent exits the child; `cleanup` also stops its actions,
    // schedules and listeners.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);

    // In drawing order: local z ascending, equal z in the order they were added.
    const std::vector<Node*>& getChildren() const { return children_; }
    const std::vector<Node*>& sortedChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent_; }

    // Changing z moves the node behind its new equals.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    virtual void reorderChild(Node* child, int localZOrder);

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- transform --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // z is kept but does not affect drawing.
    virtual void setPosition3D(const Vec3& position);
    Vec3 getPosition3D() const { return {position_.x, position_.y, positionZ_}; }
    void setPositionZ(float z) { positionZ_ = z; }
    float getPositionZ() const { return positionZ_; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // Scenes and layers place their bottom-left corner at the position yet scale and rotate
    // about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive with y up; the same as rotation3D.z.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_.z; }
    // Degrees about x, y and z, applied in that order and shown under an orthographic
    // projection: a node turned 90 degrees about y has no width on screen.
    virtual void setRotation3D(const Vec3& degrees);
    const Vec3& getRotation3D() const { return rotation_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- colour and opacity ------------------------------------------------------------------
    // Displayed values are the node's own times its parent's displayed ones / 255 when the
    // parent cascades (the default).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- geometry ---------------------------------------------------------------------------
    // The content rectangle, transformed into the parent's space, as axis-aligned bounds.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- lifecycle --------------------------------------------------------------------------
    // The hooks below act on this node only; the scene graph calls them on each node of a
    // subtree: onEnter parent first, onExit children first. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules and removes event listeners, recursively.
    virtual void cleanup();

    // Walk a whole subtree through the hooks above, skipping nodes already in that state.
    void enterTree();
    void exitTree();
    void enterTransitionDidFinishTree();
    void exitTransitionDidStartTree();

    // Freezes this node's actions, schedules and listeners without removing them.
    virtual void pause();
    virtual void resume();

    // --- actions ----------------------------------------------------------------------------
    // Runs while the node is on stage; returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling -------------------------------------------------------------------------
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Called every frame after scheduleUpdate().
    virtual void update(float dt);
    // Whether the per-frame update has work to do. A node at rest answers false, and the
    // frame loop may then sleep until input or a timer; the update it still gets on the next
    // frame covers all the time that passed.
    virtual bool wantsFrames() const { return true; }
    void schedule(SchedulerCallback callback, float interval, const std::string& key);
    void schedule(SchedulerCallback callback, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- drawing ----------------------------------------------------------------------------
    // Walks the subtree in drawing order: children with negative z, this node, the rest.
    // `parentToWorld` and `parentOpacity` are what the parent passes down.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity);
    // Draws this node alone; the base node draws nothing.
    virtual void draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity);
    // The quads this node's own drawing last put into a queue (a sprite's), and the opacity
    // its parent passed down then, so a renderer can mend their opacity in place.
    struct DrawnQuads {
        const RenderQueue* queue = nullptr;
        uint64_t frame = 0; // the queue's frame number
        int first = 0, count = 0;
    };
    const DrawnQuads& getDrawnQuads() const { return drawnQuads_; }
    uint8_t getDrawnParentOpacity() const { return drawnParentOpacity_; }

    // Calls `fn` on this node and every descendant in drawing order (front-most last). `fn` may
    // change the tree: every node of the subtree that is still in it when its turn comes is
    // visited exactly once, in the order the walk began with; one taken out before its turn is
    // not visited, and one added waits for the next walk.
    void walkInDrawingOrder(const std::function<void(Node*)>& fn);

protected:
    Node();

    Scheduler* scheduler() const;
    ActionManager* actionManager() const;
    EventDispatcher* eventDispatcher() const;

    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;

    Vec2 position_;
    float positionZ_ = 0.f;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    Vec3 rotation_;
    bool ignoreAnchorForPosition_ = false;
    bool visible_ = true;

    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::kWhite;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;

    DrawnQuads drawnQuads_;
    uint8_t drawnParentOpacity_ = 255;
    bool opacityNoted_ = false; // SceneChanges may hold this node
    bool running_ = false;
    bool exiting_ = false;
    bool transitionFinished_ = false;

private:
    // The pairing of parent and child is the tree's own: only addChild and removal set it.
    void setParent(Node* parent) { parent_ = parent; }
    bool canAdopt(const Node* child) const;
    void collectInDrawingOrder(std::vector<Node*>& out);
    bool isInSubtreeOf(const Node* root) const;
};

} // namespace engine
