#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <functional>

namespace engine {
class EventListenerTouchOneByOne;
class Scene;
} // namespace engine

class XpButton;

// "How to play": four pictures, one sentence each, in one window. It comes before the first
// deal of the first level and from the pause dialog. The whole page puts it away once it has
// opened (a tap anywhere, its button, the back key); the profile then remembers it was read.
class HowToPlayLayer : public engine::Layer {
public:
    static constexpr int kPages = 4;
    // The window stands at the result screen's size, which its 2 x 2 pictures need.
    static constexpr float kWindowScale = 1.2f;

    // `onClosed` runs once, when it is put away.
    static HowToPlayLayer* create(std::function<void()> onClosed);
    ~HowToPlayLayer() override;

    bool init() override;
    void close();
    bool isOpen() const { return built_ && !closed_; }
    XpButton* getOkButton() const { return okButton_; }

    // The guide on a scene of its own, over the first chapter's table, the cards still to come.
    static engine::Scene* scene(std::function<void()> onClosed);
    // The scene a level starts with: the guide over the chapter's table first when this is the
    // first level and the player has never read it, then the table itself.
    static engine::Scene* tableScene(int level, int theme, bool toWelcome);

protected:
    HowToPlayLayer() = default;
    void build();

    std::function<void()> onClosed_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    XpButton* okButton_ = nullptr;
    bool built_ = false;
    bool closed_ = false;
};
