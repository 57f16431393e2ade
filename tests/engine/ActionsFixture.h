#pragma once

#include "engine/core/Director.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// A running scene with one node on it; time moves only through the director's test steps.
class ActionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) { director()->stepFrames(n); }
    size_t runningActions() const {
        return director()->getActionManager()->getNumberOfRunningActionsInTarget(node);
    }

    // An action run between frames shows its start on the next frame, which takes no time;
    // from then on every frame adds one interval. So D seconds end on frame 1 + D * 60.
    static constexpr int kFramesPerSecond = 60;
    static int framesToFinish(float seconds) {
        return 1 + static_cast<int>(seconds * kFramesPerSecond + 0.5f);
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

// An interval that writes what is done to it into a shared log, as "name start",
// "name t=0.5", "name stop".
class RecordingAction : public engine::ActionInterval {
public:
    static RecordingAction* create(std::vector<std::string>* log, std::string name,
                                   float duration) {
        return engine::finishCreate(new RecordingAction(), [&](RecordingAction* a) {
            a->log_ = log;
            a->name_ = std::move(name);
            return a->initWithDuration(duration);
        });
    }
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        log_->push_back(name_ + " start");
    }
    void update(float t) override {
        char text[32];
        std::snprintf(text, sizeof text, " t=%g", t);
        log_->push_back(name_ + text);
    }
    void stop() override {
        log_->push_back(name_ + " stop");
        ActionInterval::stop();
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};
