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

    void AddScore(int points) { m_totalScore = saturatingAdd(m_totalScore, points); }
    void updateLabel();

    int GetScore() const { return m_totalScore; }
    engine::Label* GetScoreLabel() const { return m_scoreLabel; }

protected:
    XpScoreSprite() = default;

private:
    engine::Label* m_scoreLabel = nullptr;
    int m_totalScore = 0;
};
