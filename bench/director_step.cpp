// The cost of one director step, headless (no renderer): a scene of 2,000 nodes with 500 running
// actions, half of them a hand-written interval action, half the ready-made move, rotate and
// repeat actions the game uses. Prints the median and a high percentile; the median last.
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/ActionSpawn.h"
#include "engine/core/Director.h"
#include "engine/core/Shutdown.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace engine;

namespace {

constexpr int kLayers = 20;
constexpr int kNodesPerLayer = 99; // plus the layer: 2,000 nodes under the scene
constexpr int kActions = 500;
constexpr int kWarmup = 200;
constexpr int kSteps = 3000;

// Moves its node round a small circle; long enough never to finish during the run.
class Orbit : public ActionInterval {
public:
    // The radius is set before the duration is initialised, and the result of that initialisation
    // is what finishCreate gets from the callback.
    static Orbit* create(float duration, float radius) {
        return finishCreate(new Orbit(), [&](Orbit* o) {
            o->radius_ = radius;
            return o->initWithDuration(duration);
        });
    }
    // The circle's centre is where the node stands when the action starts, not when it is created.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        centre_ = target->getPosition();
    }
    // As t goes from 0 to 1 the node makes 50 rounds and turns 3600 degrees. Over the 3600 s used
    // in main that is 72 s a round. Positions come from the centre, not the last position, so no
    // error builds up.
    void update(float t) override {
        if (Node* node = getTarget()) {
            float a = t * 6.2831853f * 50.f;
            node->setPosition(centre_ + Vec2(std::cos(a), std::sin(a)) * radius_);
            node->setRotation(t * 3600.f);
        }
    }

private:
    Vec2 centre_;
    float radius_ = 0.f;
};

// Needs at least one sample. For an even count it takes the upper of the two middle values:
// element 1500 of 3000.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * (v.size() - 1))];
}

} // namespace

int main() {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    std::vector<Node*> nodes;
    for (int l = 0; l < kLayers; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l % 3);
        nodes.push_back(layer);
        for (int i = 0; i < kNodesPerLayer; ++i) {
            Node* node = Node::create();
            node->setContentSize(Size(80.f, 112.f));
            // Spreads the nodes over 1136 x 640. The last one, i = 98, gets x = 1078 and y = 686 -
            // 640 = 46. The layers repeat the same places.
            node->setPosition(float(i * 11 % 1136), float(i * 7 % 640));
            layer->addChild(node, i % 5);
            nodes.push_back(node);
        }
    }
    for (int a = 0; a < kActions; ++a) {
        // The indices run from 1 to 1997. Layers sit at multiples of 100 in `nodes`, and a * 4 + 1
        // is odd, so the action lands on a plain node and no node gets two.
        Node* node = nodes[static_cast<size_t>(a * 4 + 1)];
        if (a % 2 == 0) {
            node->runAction(Orbit::create(3600.f, 5.f));
        } else {
            auto* there = Spawn::create({MoveBy::create(0.5f, Vec2(10.f, 0.f)),
                                         RotateBy::create(0.5f, Vec3(0.f, 90.f, 5.f))});
            // Undoes the move and the turn of `there`, so a repeat of 1 s ends where it began and
            // the nodes don't wander off during the run.
            auto* back = Spawn::create({MoveBy::create(0.5f, Vec2(-10.f, 0.f)),
                                        RotateBy::create(0.5f, Vec3(0.f, -90.f, -5.f))});
            node->runAction(RepeatForever::create(Sequence::create({there, back})));
        }
    }
    // Starting the actions and their first steps fall in these frames, which are not timed.
    director->stepFrames(kWarmup);

    std::vector<double> us;
    us.reserve(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        // Only the main loop lies between the two clock readings; storing the sample comes after.
        auto start = std::chrono::steady_clock::now();
        director->mainLoop();
        auto end = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }

    // The one added is the scene itself, so this prints 2001.
    std::printf("nodes: %zu\n", nodes.size() + 1);
    std::printf("running_actions: %zu\n",
                director->getActionManager()->getNumberOfRunningActions());
    std::printf("director_step_p95_us: %.1f\n", percentile(us, 0.95));
    std::printf("director_step_us: %.1f\n", median(us));
    shutdownEngine();
    return 0;
}
