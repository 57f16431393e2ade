#pragma once

#include "common/Saturating.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// The level's score in its holder. Points are counted at once; the figure on screen catches up
// only when updateLabel is called (when the flying spark lands).
class XpScoreSprite : public engine::Node {
public:
    ENGINE_CREATE_FUNC(XpScoreSprite)
    bool init() override;

    void AddScore(int points) { totalScore_ = saturatingAdd(totalScore_, points); }
    void updateLabel();

    int GetScore() const { return totalScore_; }
    engine::Label* GetScoreLabel() const { return scoreLabel_; }

protected:
    XpScoreSprite() = default;

private:
    engine::Label* scoreLabel_ = nullptr;
    int totalScore_ = 0;
};
