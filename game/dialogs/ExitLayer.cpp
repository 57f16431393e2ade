#include "dialogs/ExitLayer.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "dialogs/ModelLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/platform/Director.h"

using engine::Director;

ExitLayer* ExitLayer::create() {
    return engine::finishCreate(new (std::nothrow) ExitLayer(),
                                [](ExitLayer* layer) { return layer->init(); });
}

ExitLayer::~ExitLayer() = default;

bool ExitLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    return true;
}

void ExitLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK) {
        return;
    }
    Singleton<MusicManager>::instance()->PlayButton();
}

void ExitLayer::removeModelLayer() {
    if (m_modelLayer == nullptr) {
        return;
    }
    ModelLayer* frame = m_modelLayer;
    m_modelLayer = nullptr;
    // Called from the frame's own handlers; it goes at the end of the frame.
    frame->retain();
    frame->autorelease();
    removeChild(frame, true);
}
