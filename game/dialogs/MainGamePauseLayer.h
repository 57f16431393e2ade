#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class EventListenerTouchOneByOne;
}

class XpButton;

// The table's pause dialog: the sound and music switches, back to the menus (the level is
// abandoned) and continue. The banner shows and the menu track plays while it is open; the
// table below keeps running but hears no touches.
class MainGamePauseLayer : public engine::Layer {
public:
    static MainGamePauseLayer* create();
    ~MainGamePauseLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builds the contents once the window has popped in.
    void callback();
    // The word under a sound switch, from the text of `key`.
    void addSwitchWord(const std::string& key, const engine::Node* sw);
    void menuBack();
    void menuCancel();
    // Opens "How to play" over the dialog.
    void menuHowToPlay();

    // Set by the table before the layer is added.
    int theme = 0;
    int level = 1;
    bool toWelcome = false;

    XpButton* getBackButton() const { return backButton_; }
    XpButton* getContinueButton() const { return continueButton_; }
    XpButton* getHowToPlayButton() const { return howToButton_; }

protected:
    MainGamePauseLayer() = default;

    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    XpButton* backButton_ = nullptr;
    XpButton* continueButton_ = nullptr;
    XpButton* howToButton_ = nullptr;
    bool built_ = false;
    bool leaving_ = false;
};
