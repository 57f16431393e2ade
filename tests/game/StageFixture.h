#pragma once

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "support/EngineTest.h"

#include <string>

// A running scene on the headless director; time moves only by whole frames of 1/60 s.
class StageFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    static void frames(int n) { engine::Director::getInstance()->stepFrames(n); }
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // An action run between frames starts on the next frame, which takes no time.
    static void startActions() { frames(1); }

    // The file a sprite was made from, or "" for one without a picture.
    static std::string pictureOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    static int childrenShowing(const engine::Node* parent, const std::string& picture) {
        int n = 0;
        for (const engine::Node* child : parent->getChildren()) {
            n += pictureOf(child) == picture ? 1 : 0;
        }
        return n;
    }

    engine::Scene* scene = nullptr;
};
