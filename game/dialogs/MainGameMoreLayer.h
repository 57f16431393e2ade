#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
} // namespace engine

class CMainGameLayer;
class PpButton;
class XpButton;

// The offer once the deck has run out: five more cards for 50 gold, or for a rewarded video
// when one is ready. Declining, or tapping outside the window, ends the level. It closes itself
// on every path.
class MainGameMoreLayer : public engine::Layer {
public:
    static constexpr int kExtraCards = 5;
    static constexpr int kPrice = 50;
    // The window is laid out for a picture of this size, whatever the picture's own.
    static constexpr float kWindowWidth = 644.f;
    static constexpr float kWindowHeight = 497.f;
    // Taps inside this centred area never decline.
    static constexpr float kKeepHalfWidth = 270.f;
    static constexpr float kKeepHalfHeight = 170.f;

    // The table that opens it and the cards still on that table; null when init fails.
    static MainGameMoreLayer* create(CMainGameLayer* table, int cardsOnTable);
    ~MainGameMoreLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void menuContinue();
    void menuExit();
    void menuVideo();
    // Run when the window has popped in; nothing to do then.
    void callback();
    void rewardCallback(const std::string& text);

    PpButton* getVideoButton() const { return videoButton_; }
    XpButton* getYesButton() const { return yesButton_; }
    XpButton* getNoButton() const { return noButton_; }
    engine::Sprite* getWindow() const { return window_; }

protected:
    MainGameMoreLayer() = default;
    // Gone from the table at the end of this frame; a second close does nothing.
    void close();
    void openShop();

    CMainGameLayer* table_ = nullptr;
    int cardsOnTable_ = 0;
    bool closed_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    engine::Sprite* window_ = nullptr;
    PpButton* videoButton_ = nullptr;
    XpButton* yesButton_ = nullptr;
    XpButton* noButton_ = nullptr;
};
