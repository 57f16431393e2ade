#include "app/FrameDriver.h"

#include "engine/core/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

using engine::Director;

void FrameDriver::frames(int n) {
    Director* director = Director::getInstance();
    for (int i = 0; i < n && !director->isEnding(); ++i) {
        director->mainLoop();
        ++frames_;
    }
}

bool FrameDriver::waitFor(const std::function<bool()>& ready, float seconds) {
    Director* director = Director::getInstance();
    const double interval =
        director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60.0;
    for (int frame = 0; !ready(); ++frame) {
        if (frame * interval > seconds || director->isEnding()) {
            return false;
        }
        frames(1);
    }
    return true;
}

void FrameDriver::tap(engine::Vec2 point) {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(point.x, point.y);
    dispatcher->dispatchTouchEnded(point.x, point.y);
    frames(1);
}

void FrameDriver::tapNode(const engine::Node* node) {
    if (node != nullptr) {
        tap(centreOf(node));
    }
}

void FrameDriver::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        dispatcher->dispatchTouchMoved(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        frames(1);
    }
    dispatcher->dispatchTouchEnded(to.x, to.y);
    frames(1);
}

void FrameDriver::pressBack() {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKeyPressed(engine::KeyCode::KEY_BACK);
    dispatcher->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    frames(1);
}

void FrameDriver::walk(const std::function<void(engine::Node*)>& fn) const {
    Director* director = Director::getInstance();
    engine::Scene* root = director->getRunningScene();
    if (root == nullptr || director->isSceneTransitionRunning()) {
        return;
    }
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        fn(node);
        for (engine::Node* child : node->getChildren()) {
            visit(child);
        }
    };
    visit(root);
}

engine::Vec2 FrameDriver::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
}

bool FrameDriver::isShown(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node != nullptr;
}

bool FrameDriver::closeAd() {
    engine::Node* close = findByName("adClose");
    if (close == nullptr) {
        return false;
    }
    tapNode(close);
    return waitFor([&] { return findByName("adClose") == nullptr; }, 2.f);
}
