/*
 * Actions that do their whole work in one update and ignore the progress passed to it. Those that
 * change the node do nothing without a target, while the callback actions depend only on having a
 * function. Show and Hide reverse into each other; the others reverse into a plain copy, since
 * none of them records a state to return to.
 */
#include "engine/actions/ActionInstants.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <utility>

namespace engine {

Place* Place::create(const Vec2& position) {
    return finishCreate(new (std::nothrow) Place(), [&](Place* action) {
        action->_position = position;
        return true;
    });
}

Place* Place::clone() const {
    return create(_position);
}

Place* Place::reverse() const {
    // The earlier position is not stored, so a reversed sequence places the node at the same point
    // again.
    return clone();
}

void Place::update(float) {
    if (getTarget()) {
        getTarget()->setPosition(_position);
    }
}

Show* Show::create() {
    return finishCreate(new (std::nothrow) Show(), [](Show*) { return true; });
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    // Hides the node even if it was already visible before the Show ran.
    return Hide::create();
}

void Show::update(float) {
    if (getTarget()) {
        getTarget()->setVisible(true);
    }
}

Hide* Hide::create() {
    return finishCreate(new (std::nothrow) Hide(), [](Hide*) { return true; });
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (getTarget()) {
        getTarget()->setVisible(false);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return finishCreate(new (std::nothrow) RemoveSelf(), [&](RemoveSelf* action) {
        action->_cleanup = cleanup;
        return true;
    });
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const {
    // A removal has no opposite, so the reversed action removes the node as well.
    return clone();
}

void RemoveSelf::update(float) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    // The parent may hold the only reference; keep the node until the frame's pool drains.
    target->retain();
    // Balances the retain, but only later. Both calls have to precede the removal, which could
    // otherwise destroy the node while its own action is still running.
    target->autorelease();
    target->removeFromParentAndCleanup(_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return finishCreate(new (std::nothrow) CallFunc(), [&](CallFunc* action) {
        // The parameter is already a copy owned by create and captured by reference, so moving it
        // saves a second copy.
        action->_function = std::move(function);
        return true;
    });
}

CallFunc* CallFunc::clone() const {
    // Copies the function with whatever it captured by value, so from here on the two actions hold
    // separate captured state.
    return create(_function);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float) {
    // Calling an empty std::function throws, so an action made without one does nothing.
    if (_function) {
        // The callee may stop the action that owns this one; live until it returns.
        const RefPtr<CallFunc> self(this);
        _function();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return finishCreate(new (std::nothrow) CallFuncN(), [&](CallFuncN* action) {
        action->_function = std::move(function);
        return true;
    });
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

void CallFuncN::update(float) {
    if (_function) {
        // Keeps this action alive during the call, as in CallFunc, because the callee may drop its
        // owner.
        const RefPtr<CallFuncN> self(this);
        // The target is handed over as it is, null included.
        _function(getTarget());
    }
}

} // namespace engine
