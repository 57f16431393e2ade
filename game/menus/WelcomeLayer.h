#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

// The title screen: start, free play, the coin shop and the sound switches.
class WelcomeLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    static WelcomeLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void menuStart();
    void menuFreePlay();
    void menuShop();

    // The shop's button and the sound switches along the top right.
    static constexpr const char* kCornerButtons[] = {"btn_shop", "switch_sound", "switch_music"};

    // (theme, level number) that free play opens for the furthest open level index.
    static std::pair<int, int> freePlayLevel(int unlockIndex);
    // What the button says: the level it opens ("Play 2-58"), or a random one once all are open.
    static std::string freePlayCaption(int unlockIndex);
    // The rate prompt dropping in over `screen`, for a player who has come far and not rated.
    static void offerRate(engine::Node* screen);
    // The screen's large pictures (its background and logo), which take long to decode.
    static std::vector<std::string> largePictures();

protected:
    WelcomeLayer() = default;

    void openShop();
    void showCornerButtons(bool show);
};
