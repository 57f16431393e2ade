/*
 * Keeps the tree of nodes and its drawing order, works out transforms and cascaded colours, and
 * walks subtrees on and off stage. A parent holds one reference to each child, and children_ stays
 * sorted because insertChild() places each newcomer. Setters for position, size, scale, rotation,
 * colour and visibility tell SceneChanges only when the value differs. Lifecycle walks use
 * retained copies of the child lists, since hooks may alter the tree, while visit() walks them in
 * place. Actions, schedules and listeners live in the Stage's services under the node as target,
 * so cleanup() and the destructor remove them there.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RetainedList.h"
#include "engine/events/Touch.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Shared by all trees and raised on each insertion, so among siblings of equal z the one inserted
// last draws in front.
unsigned long g_nextArrival = 0;
// Counts children leaving their parents, so that a walk knows cheaply whether a node may have
// left the walked subtree while it called out.
uint64_t g_detachments = 0;

// A sibling with z -1 and arrival 12 comes before one with z 0 and arrival 5, which comes before z
// 0 and arrival 9.
bool drawsBefore(const Node* a, const Node* b, unsigned long arrivalA, unsigned long arrivalB) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    }
    return arrivalA < arrivalB;
}
} // namespace

Node::Node() : orderOfArrival_(g_nextArrival++) {}

Node::~Node() {
    // Whatever the way it went, a node gone is never looked at again through the list of
    // opacity changes.
    if (opacityNoted_) {
        SceneChanges::note();
    }
    // No exit hooks run here. A child that something else retains lives on, so its parent pointer
    // is cleared before the release; it would dangle otherwise.
    for (Node* child : children_) {
        child->setParent(nullptr);
        child->release();
    }
    children_.clear();
    Stage& stage = Stage::get();
    // Entries left in the services under this target would outlive the node.
    stage.getActionManager()->removeAllActionsFromTarget(this);
    stage.getScheduler()->unscheduleAllForTarget(this);
    stage.getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    return finishCreate(new (std::nothrow) Node(), [](Node* n) { return n->init(); });
}

bool Node::init() {
    return true;
}

Scheduler* Node::scheduler() const {
    return Stage::get().getScheduler();
}

ActionManager* Node::actionManager() const {
    return Stage::get().getActionManager();
}

EventDispatcher* Node::eventDispatcher() const {
    return Stage::get().getEventDispatcher();
}

// --- children -----------------------------------------------------------------------------

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // A fresh number is taken on every insertion, a reorder included, which puts the child behind
    // its equals in the list.
    child->orderOfArrival_ = g_nextArrival++;
    // The child now has the highest arrival number, so the slot found is the one after all equal
    // z: into z 0, 0, 5 a new child with z 0 goes at index 2.
    auto pos = std::upper_bound(
        children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
            return drawsBefore(a, b, a->orderOfArrival_, b->orderOfArrival_);
        });
    children_.insert(pos, child);
    SceneChanges::note();
}

bool Node::canAdopt(const Node* child) const {
    // Null is refused without a log line, unlike the cases below.
    if (child == nullptr) {
        return false;
    }
    const char* refusal = nullptr;
    if (child == this) {
        refusal = "the node itself";
    } else if (child->parent_ != nullptr) {
        refusal = "a node that already has a parent";
    } else {
        // The child has no parent at this point, so the one ancestor it can be is the root of this
        // tree. Letting it in would close a cycle, and the walks up through parent_ would not end.
        for (const Node* p = parent_; p != nullptr; p = p->parent_) {
            if (p == child) {
                refusal = "an ancestor";
                break;
            }
        }
    }
    if (refusal != nullptr) {
        log("Node::addChild refused %s (\"%s\" into \"%s\")", refusal, child->name_.c_str(),
            name_.c_str());
        return false;
    }
    return true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!canAdopt(child)) {
        return;
    }
    // The child is retained, linked and in the list before any hook runs, so its hooks find it in
    // its final place.
    child->retain();
    child->setParent(this);
    insertChild(child, localZOrder);
    if (running_) {
        child->enterTree();
        // When this parent has not finished its own transition, the child gets the second hook
        // later, from the walk that brings it to the parent.
        if (transitionFinished_) {
            child->enterTransitionDidFinishTree();
        }
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Checked here as well as in the call below, so that a refused child keeps its old tag.
    if (!canAdopt(child)) {
        return;
    }
    child->setTag(tag);
    // Goes through the virtual two-argument form, so an override of that one sees this call too.
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // As with the tag, a refused child keeps its old name.
    if (!canAdopt(child)) {
        return;
    }
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    const RefPtr<Node> pinned(child); // the exit hooks may drop other references
    // The exit hooks run while the child is still linked, so they can reach its parent; cleanup
    // comes next and the unlinking last.
    if (running_ || child->running_) {
        child->exitTransitionDidStartTree();
        child->exitTree();
    }
    // Without cleanup the child keeps its actions, schedules and listeners, paused by onExit(),
    // and onEnter() resumes them if it is added again.
    if (cleanup) {
        child->cleanup();
    }
    // The hooks may have changed the list.
    it = std::find(children_.begin(), children_.end(), child);
    // If a hook has already removed the child, that nested call did the unlinking and gave up the
    // list's reference. A second release would be one too many.
    if (it != children_.end()) {
        children_.erase(it);
        child->setParent(nullptr);
        // walkInDrawingOrder() compares this count to learn whether it must check nodes again.
        ++g_detachments;
        child->release(); // the list's reference
        SceneChanges::note();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    RetainedList<Node> children(children_);
    for (Node* child : children) {
        // Each detach erases from children_ and runs hooks, hence the copy; a child that a hook
        // has already taken away is skipped.
        if (child->parent_ == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        // The parent may hold the last reference, so the node must not be used after this call
        // unless something else retains it.
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only, in drawing order, so among equal tags the rearmost child is
    // returned.
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // A node that was never named has an empty name, so such a search would return whichever
    // unnamed child came first.
    if (name.empty()) {
        return nullptr;
    }
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (parent_ != nullptr) {
        // The parent's list is sorted by z, so the parent has to move the node. Without a parent
        // the value just waits for addChild(child) to use it.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    // The list's reference passes from the old slot to the new one, so nothing is retained or
    // released and no hooks run. Setting the same z again still moves the child in front of its
    // equals.
    children_.erase(it);
    insertChild(child, localZOrder);
}

// --- transform ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    if (position == position_) {
        return;
    }
    position_ = position;
    SceneChanges::note();
}

void Node::setPosition3D(const Vec3& position) {
    // The qualified name keeps this call from reaching an override of setPosition(). The z below
    // is stored without a note because drawing ignores it.
    Node::setPosition(Vec2(position.x, position.y));
    positionZ_ = position.z;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) {
        return;
    }
    anchorPoint_ = anchor;
    SceneChanges::note();
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) in a node of 200 x 100 is the point (100,
    // 50), and it moves when the size changes.
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorForPosition_) {
        return;
    }
    ignoreAnchorForPosition_ = ignore;
    SceneChanges::note();
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) {
        return;
    }
    contentSize_ = size;
    SceneChanges::note();
}

void Node::setScale(float scale) {
    // Qualified, like the calls in setScaleX() and setScaleY(), so an override of the two-argument
    // form is not reached from here.
    Node::setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) {
        return;
    }
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    SceneChanges::note();
}

void Node::setScaleX(float scaleX) {
    Node::setScale(scaleX, scaleY_);
}

void Node::setScaleY(float scaleY) {
    Node::setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_.z) {
        return;
    }
    rotation_.z = degrees;
    SceneChanges::note();
}

void Node::setRotation3D(const Vec3& degrees) {
    if (degrees == rotation_) {
        return;
    }
    rotation_ = degrees;
    SceneChanges::note();
}

void Node::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    SceneChanges::note();
}

// --- colour and opacity ---------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    if (opacity == opacity_) {
        return;
    }
    opacity_ = opacity;
    // Here the node itself is handed over, not just the fact of a change, so the flag below makes
    // the destructor report once more before the pointer goes stale.
    SceneChanges::noteOpacity(this, running_);
    opacityNoted_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
    // The parent's flag decides, not this node's own, and the climb stops at the first parent that
    // does not cascade.
    if (parent_ == nullptr || !parent_->cascadeOpacity_) {
        return opacity_;
    }
    // The product is an int and the division rounds down: 128 under a displayed 128 gives 16384 /
    // 255 = 64.
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

void Node::setColor(const Color3B& color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    SceneChanges::note();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled != cascadeOpacity_) {
        cascadeOpacity_ = enabled;
        SceneChanges::note();
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled != cascadeColor_) {
        cascadeColor_ = enabled;
        SceneChanges::note();
    }
}

Color3B Node::getDisplayedColor() const {
    if (parent_ == nullptr || !parent_->cascadeColor_) {
        return color_;
    }
    Color3B p = parent_->getDisplayedColor();
    // Each channel is scaled by the same channel of the parent: a red of 200 under a red of 100
    // shows as 78.
    return Color3B(static_cast<uint8_t>(color_.r * p.r / 255),
                   static_cast<uint8_t>(color_.g * p.g / 255),
                   static_cast<uint8_t>(color_.b * p.b / 255));
}

// --- geometry ---------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Rotate about x, then y, then z (clockwise with y up), keep the x/y part: an orthographic
    // view of the turned node.
    // Most nodes are not turned at all: no trigonometry for them, every frame.
    auto turn = [](float degrees, double& c, double& s) {
        if (degrees == 0.f) {
            c = 1.0;
            s = 0.0;
            return;
        }
        const double r = degrees * 0.017453292519943295;
        c = std::cos(r);
        s = std::sin(r);
    };
    double cx, sx, cy, sy, cz, sz;
    turn(rotation_.x, cx, sx);
    turn(rotation_.y, cy, sy);
    turn(rotation_.z, cz, sz);
    // A turn of 90 about z gives m00 = 0 and m10 = -1, so the node's x axis points down, which is
    // clockwise with y up. A turn of 90 about y makes both 0 and the width vanishes.
    const double m00 = cz * cy;
    const double m01 = cz * sy * sx + sz * cx;
    const double m10 = -sz * cy;
    const double m11 = -sz * sy * sx + cz * cx;

    AffineTransform t;
    // The scale acts along the node's own axes, before the turn, so a and b take the x scale and c
    // and d the y scale.
    t.a = static_cast<float>(m00 * scaleX_);
    t.b = static_cast<float>(m10 * scaleX_);
    t.c = static_cast<float>(m01 * scaleY_);
    t.d = static_cast<float>(m11 * scaleY_);
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    if (ignoreAnchorForPosition_) {
        // With no scale or turn, this cancels the anchor subtracted below and leaves the
        // bottom-left corner at the position.
        origin += anchor;
    }
    // Chosen so that the anchor lands on the origin whatever the scale and turn. With position
    // (100, 50), anchor (10, 20) in points and scale 2, the translation is (80, 10), and 2 * 10 +
    // 80 = 100, 2 * 20 + 10 = 50.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Goes from the inside out: the node's own transform applies first, then each parent's up to
    // the root. Nothing is cached, so each call costs one transform per level.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = concat(t, p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Rect Node::getBoundingBox() const {
    // A node of 100 x 40 turned by 90 degrees gets bounds of 40 x 100.
    return getNodeToParentTransform().apply(Rect(Vec2::kZero, contentSize_));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The anchor is added before the conversion here and subtracted after it in
    // convertToNodeSpaceAR(), so the two undo each other.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::kZero;
}

// --- lifecycle ------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    resume();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
}

void Node::onExit() {
    pause();
    running_ = false;
    // Cleared here too, for a node that exits without the transition hook; otherwise its next
    // entry would skip onEnterTransitionDidFinish().
    transitionFinished_ = false;
}

void Node::enterTree() {
    if (running_) {
        return;
    }
    const RefPtr<Node> self(this); // a hook may remove this node
    onEnter();
    // Copied after onEnter(), so children the hook added are included. Those added once running_
    // was set have been entered by addChild() already, which the check below allows for.
    RetainedList<Node> children(children_);
    for (Node* child : children) {
        if (child->parent_ == this && !child->running_) {
            child->enterTree();
        }
    }
}

void Node::exitTree() {
    if (!running_ || exiting_) {
        return; // an exit hook that removes its own node does not exit it twice
    }
    exiting_ = true;
    const RefPtr<Node> self(this);
    {
        // Children exit first, while their parent is still running. The block drops the copy's
        // references before this node's own onExit().
        RetainedList<Node> children(children_);
        for (Node* child : children) {
            if (child->parent_ == this) {
                child->exitTree();
            }
        }
    }
    onExit();
    exiting_ = false;
}

void Node::enterTransitionDidFinishTree() {
    // The node must have entered first. One that has already finished is passed over with its
    // subtree, such as a child added by the hook and finished by addChild().
    if (!running_ || transitionFinished_) {
        return;
    }
    const RefPtr<Node> self(this);
    onEnterTransitionDidFinish();
    RetainedList<Node> children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->enterTransitionDidFinishTree();
        }
    }
}

void Node::exitTransitionDidStartTree() {
    // There is no check of transitionFinished_, so a node removed in the middle of its entry gets
    // this hook too, and one told before may be told again when it is removed.
    if (!running_) {
        return;
    }
    const RefPtr<Node> self(this);
    onExitTransitionDidStart();
    RetainedList<Node> children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->exitTransitionDidStartTree();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    eventDispatcher()->removeEventListenersForTarget(this);
    RetainedList<Node> children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->cleanup();
        }
    }
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    eventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    // onEnter() comes through here as well, so a pause() made off stage does not outlast the
    // node's entry.
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    eventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action != nullptr) {
        // Off stage, !running_ is true and the action waits until onEnter() resumes this target.
        // The scheduling calls below pass the same flag for the same reason.
        actionManager()->addAction(action, this, !running_);
    }
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // Just the action is passed on, so nothing here checks that this node is the one running it.
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling -----------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler()->scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, Scheduler::kRepeatForever, 0.f,
                          !running_, key);
}

void Node::schedule(SchedulerCallback callback, const std::string& key) {
    schedule(std::move(callback), 0.f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key) {
    scheduler()->scheduleOnce(std::move(callback), this, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

// --- drawing ----------------------------------------------------------------------------------

void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    // Hides the whole subtree, children with negative z included.
    if (!visible_) {
        return;
    }
    AffineTransform world = concat(getNodeToParentTransform(), parentToWorld);
    drawnParentOpacity_ = parentOpacity;
    // The same rounding as getDisplayedOpacity(), but worked out on the way down, so no node has
    // to climb its parents. At 128 under 128 a node shows at 64 and passes 64 on, or 255 when it
    // does not cascade.
    uint8_t displayed = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    uint8_t passed = cascadeOpacity_ ? displayed : 255;
    // Drawing changes no tree, so the children are walked in place, every frame, without a
    // copy; the index is checked against the list each step all the same.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(queue, world, passed);
    }
    // The list is sorted, so i now stands at the first child with z 0 or more: with z -2, -1, 0, 3
    // this node is drawn between the second child and the third.
    draw(queue, world, displayed);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(queue, world, passed);
    }
}

void Node::draw(RenderQueue&, const AffineTransform&, uint8_t) {}

// Splits the children as visit() does, but takes in invisible nodes too. It calls nothing that
// could change the tree, so it can walk the lists in place.
void Node::collectInDrawingOrder(std::vector<Node*>& out) {
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->collectInDrawingOrder(out);
    }
    out.push_back(this);
    for (; i < children_.size(); ++i) {
        children_[i]->collectInDrawingOrder(out);
    }
}

void Node::walkInDrawingOrder(const std::function<void(Node*)>& fn) {
    // The order is taken before the first call and kept alive, so whatever `fn` changes, each
    // node is visited once, at its place when the walk began, if it is still in this subtree
    // when its turn comes.
    std::vector<Node*> order;
    collectInDrawingOrder(order);
    RetainedList<Node> nodes(std::move(order));
    const uint64_t detachments = g_detachments;
    for (Node* node : nodes) {
        // While the count stands still, detachChild() has unlinked nothing and the climb through
        // the parents is skipped. After a detachment anywhere, even in another tree, each node
        // still to come is checked.
        if (detachments == g_detachments || node->isInSubtreeOf(this)) {
            fn(node);
        }
    }
}

bool Node::isInSubtreeOf(const Node* root) const {
    // The climb starts at the node itself, so a root counts as part of its own subtree, even after
    // it has been taken from its parent.
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == root) {
            return true;
        }
    }
    return false;
}

} // namespace engine
