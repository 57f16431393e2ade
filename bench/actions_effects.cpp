// The cost of the ready-made actions under a busy table, headless: 60 cards flipping and
// hopping, flying sparks made and removed every frame (show, curve, call, wait, remove), 20
// pulsing hints, flapping bats and eased pop-ups. Prints the creation cost of one spark, the
// number of running actions, a high percentile and, last, the median step.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Shutdown.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace engine;

namespace {

constexpr int kCards = 60;
constexpr int kSparksPerFrame = 4;
constexpr int kHints = 20;
constexpr int kBats = 5;
// 120 frames at 1/60 s are 2 s. A spark's sequence lasts 0.8 + 0.2 = 1 s, so by then sparks leave
// about as fast as they come, roughly 4 x 60 = 240 in the scene at once.
constexpr int kWarmup = 120;
constexpr int kSteps = 3000;

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Sorts its own copy, so the caller's samples keep their order. Needs at least one sample and p
// between 0 and 1. The index is cut down, not rounded: 3000 samples at 0.95 give 0.95 x 2999 =
// 2849.05, so element 2849.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// Steps the seed and returns a value from 0 up to but not including 1. The unsigned product wraps
// by definition, and bits 8 to 23 are used, so the largest result is 65535 / 65536.
float fraction(unsigned& seed) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) & 0xffff) / 65536.f;
}

// `arrivals` is captured by reference and written 0.8 s of game time later, so it must outlive the
// running actions; main keeps it as a local for the whole run.
void flySpark(Scene* scene, unsigned& seed, int& arrivals) {
    Node* spark = Node::create();
    const Vec2 from(fraction(seed) * 1136.f, fraction(seed) * 640.f);
    const Vec2 to(568.f, 590.f);
    // The control points lie 100 to 200 units right and left of this midpoint, which bends the
    // path into an S.
    const Vec2 m = (from + to) / 2.f;
    spark->setPosition(from);
    spark->setVisible(false);
    scene->addChild(spark, 200);
    spark->runAction(Sequence::create(
        Show::create(),
        BezierTo::create(0.8f, BezierConfig{m + Vec2(100.f + 100.f * fraction(seed), 0.f),
                                            m - Vec2(100.f + 100.f * fraction(seed), 0.f), to}),
        CallFunc::create([&arrivals] { ++arrivals; }), DelayTime::create(0.2f),
        RemoveSelf::create(), nullptr));
}

// Turns the card in two quarter turns of 0.25 s, together 0.5 s, which is the 30 frames main
// leaves between flips. Only z is taken from the rotation at the start; y ends at 0.
void flipCard(Node* card) {
    const Vec3 r = card->getRotation3D();
    card->runAction(Sequence::create(RotateTo::create(0.25f, Vec3(0.f, -90.f, r.z)),
                                     CallFunc::create([card] {
                                         // At -90 degrees the card is edge-on, and so it is at 90.
                                         // Jumping between the two lets the second half go on
                                         // turning the same way; without it the card would swing
                                         // back.
                                         const Vec3 now = card->getRotation3D();
                                         card->setRotation3D(Vec3(now.x, 90.f, now.z));
                                     }),
                                     RotateTo::create(0.25f, Vec3(0.f, 0.f, r.z)), nullptr));
    // The hop runs beside the turn. Its two moves are relative and cancel out, and they take 0.2
    // s, so the card is back at its height before the next flip.
    card->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(0.f, 20.f)),
                                     MoveBy::create(0.1f, Vec2(0.f, -20.f)), nullptr));
}

// Three actions run on the bat at once, and the last removes it after 0.3 + 2.5 = 2.8 s. With a
// wave of 5 each second, up to three waves overlap, 15 bats.
void flyBat(Scene* scene, Animation* flap, unsigned& seed) {
    Sprite* bat = Sprite::createWithSpriteFrame(flap->getFrames().front());
    bat->setPosition(fraction(seed) * 1136.f, 840.f);
    scene->addChild(bat, 300);
    bat->runAction(RepeatForever::create(Animate::create(flap)));
    bat->runAction(ScaleBy::create(3.f, 2.f));
    bat->runAction(Sequence::create(DelayTime::create(0.3f),
                                    MoveTo::create(2.5f, Vec2(434.f, 84.f)), RemoveSelf::create(),
                                    nullptr));
}

} // namespace

int main() {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 64 * 8, 64, 32, SDL_PIXELFORMAT_RGBA32);
    Texture* texture = Texture::createWithSurface(surface, "bench/bat.png");
    std::vector<SpriteFrame*> frames;
    for (int k = 0; k < 8; ++k) {
        frames.push_back(SpriteFrame::createWithTexture(texture, Rect(64.f * k, 0.f, 64.f, 64.f)));
    }
    // Eight frames of 0.05 s make one wing beat of 0.4 s.
    Animation* flap = Animation::createWithSpriteFrames(frames, 0.05f);
    // Held for the whole loop, because flyBat makes a new Animate from it every 60 frames; the
    // release after the loop is its pair.
    flap->retain();

    std::vector<Node*> cards;
    for (int i = 0; i < kCards; ++i) {
        Node* card = Node::create();
        card->setPosition(100.f + 15.f * i, 300.f);
        scene->addChild(card, 10 + i);
        cards.push_back(card);
    }
    for (int i = 0; i < kHints; ++i) {
        Node* hint = Node::create();
        cards[static_cast<size_t>(i)]->addChild(hint);
        hint->runAction(RepeatForever::create(
            Sequence::create(FadeIn::create(0.5f), FadeOut::create(0.5f), nullptr)));
    }

    unsigned seed = 7;
    int arrivals = 0;
    std::vector<double> steps;
    double createTotal = 0.0;
    int created = 0;
    size_t running = 0;
    for (int frame = 0; frame < kWarmup + kSteps; ++frame) {
        // Times only the making of sparks, including adding them to the scene and starting their
        // actions. The warm-up frames count here too. Flips, bats and pop-ups are made outside
        // both this timing and the step's.
        const auto before = Clock::now();
        for (int s = 0; s < kSparksPerFrame; ++s) {
            flySpark(scene, seed, arrivals);
        }
        createTotal += microseconds(Clock::now() - before);
        created += kSparksPerFrame;
        if (frame % 30 == 0) {
            for (Node* card : cards) {
                flipCard(card);
            }
        }
        if (frame % 60 == 0) {
            for (int b = 0; b < kBats; ++b) {
                flyBat(scene, flap, seed);
            }
            Node* window = Node::create();
            window->setScale(0.01f);
            scene->addChild(window, 1000);
            window->runAction(Sequence::create(EaseBounceOut::create(ScaleTo::create(1.5f, 1.2f)),
                                               RemoveSelf::create(), nullptr));
            Node* hud = Node::create();
            hud->setPosition(0.f, 150.f);
            scene->addChild(hud, 100);
            // The easing wraps the wait and the move together, so its curve is spread over the
            // whole second and not over the move's half alone.
            hud->runAction(Sequence::create(
                EaseBackOut::create(Sequence::create(
                    DelayTime::create(0.5f), MoveTo::create(0.5f, Vec2(0.f, 0.f)), nullptr)),
                RemoveSelf::create(), nullptr));
        }
        const auto start = Clock::now();
        // A fixed step keeps game time apart from the machine's speed: a slow step costs more
        // microseconds but moves the actions no further.
        director->mainLoop(1.f / 60.f);
        if (frame >= kWarmup) {
            steps.push_back(microseconds(Clock::now() - start));
        }
        running = std::max(running, director->getActionManager()->getNumberOfRunningActions());
    }
    flap->release();

    // Fewer than were made: sparks from about the last 48 frames (0.8 s) are still on their way.
    std::printf("sparks_arrived: %d\n", arrivals);
    std::printf("running_actions_peak: %zu\n", running);
    std::printf("spark_create_us: %.2f\n", createTotal / created);
    std::printf("actions_step_p95_us: %.1f\n", percentile(steps, 0.95));
    std::printf("actions_step_us: %.1f\n", percentile(steps, 0.5));
    director->reset();
    shutdownForTests();
    return 0;
}
