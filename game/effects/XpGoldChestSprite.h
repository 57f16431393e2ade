#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// The player's gold over a chest. It keeps its own figure, set when a flying coin lands, and
// follows the profile's gold-changed signal while it is on stage.
class XpGoldChestSprite : public engine::Node, public engine::Trackable {
public:
    static XpGoldChestSprite* create(int gold);
    ~XpGoldChestSprite() override;

    void SetGold(int gold);
    void SetCallbackGold(int gold);
    void syncGolds();
    void setString();

    int GetGold() const { return gold_; }
    engine::Label* GetGoldLabel() const { return goldLabel_; }

    void onEnter() override;
    void onExit() override;

protected:
    XpGoldChestSprite() = default;
    bool initWithGold(int gold);

private:
    int gold_ = 0;
    engine::Label* goldLabel_ = nullptr;
    engine::Connection goldsChanged_;
};
