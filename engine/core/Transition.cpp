/*
 * Runs two scenes side by side while one replaces the other. Entering takes the director's running
 * scene as the outgoing one and enters the new scene; each update then adds time and passes the
 * progress to applyProgress(), which subclasses turn into opacities for visit(). Finishing exits
 * and cleans up the old scene before handing the new one to the director. The finished flag
 * decides who looks after the new scene: this transition until then, the director afterwards.
 */
#include "engine/core/Transition.h"

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneChanges.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Seconds by which summed frame times may fall short: at 0.9999995 of a 1 second transition it
// ends now, not a frame later.
constexpr double kTimeTolerance = 1e-6;
}

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (inScene == nullptr || !Scene::init()) {
        return false;
    }
    // A negative duration becomes 0, which ends the transition at its first update.
    duration_ = std::max(duration, 0.f);
    inScene_ = inScene;
    return true;
}

float TransitionScene::getProgress() const {
    // Keeps a zero duration out of the division below: progress is 0 until finished, then 1.
    if (finished_ || duration_ <= 0.f) {
        return finished_ ? 1.f : 0.f;
    }
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    // The scene being left is still the running one when the director swaps this in.
    Scene* out = director->getRunningScene();
    // There is no outgoing scene when nothing was running, or when the running scene is itself the
    // one coming in.
    if (out != nullptr && out != this && out != inScene_) {
        outScene_ = out;
        outScene_->exitTransitionDidStartTree();
    }
    inScene_->enterTree();
    elapsed_ = 0.0;
    // Sets the starting look now, so a draw before the first update is already right.
    applyProgress(0.f);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    SceneChanges::note();
    if (elapsed_ + kTimeTolerance >= duration_) {
        finish();
        return;
    }
    applyProgress(getProgress());
}

void TransitionScene::finish() {
    if (finished_) {
        return;
    }
    // Set before anything else: progress now reads 1, a repeated call does nothing, and the later
    // onExit() and cleanup() leave the new scene alone.
    finished_ = true;
    unscheduleUpdate();
    applyProgress(1.f);
    if (outScene_ != nullptr) {
        // This local reference keeps the old scene alive through its exit and cleanup, then lets
        // it go at the end of the block.
        const RefPtr<Scene> out = std::move(outScene_);
        out->exitTree();
        out->cleanup();
    }
    // Already entered; the director only makes it the running scene.
    Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (!finished_) {
        // Replaced before it finished: neither scene goes on.
        if (outScene_ != nullptr) {
            outScene_->exitTree();
        }
        if (inScene_ != nullptr) {
            inScene_->exitTree();
        }
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (outScene_ != nullptr) {
        outScene_->cleanup();
        outScene_.reset();
    }
    // A finished transition has handed its new scene to the director.
    if (!finished_ && inScene_ != nullptr) {
        inScene_->cleanup();
    }
}

void TransitionScene::applyProgress(float) {}

void TransitionScene::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                            uint8_t parentOpacity) {
    // A hard cut at the midpoint: from progress 0.5 on, only the new scene is drawn.
    if (outScene_ != nullptr && getProgress() < 0.5f) {
        outScene_->visit(queue, parentToWorld, parentOpacity);
    } else if (inScene_ != nullptr) {
        inScene_->visit(queue, parentToWorld, parentOpacity);
    }
}

// --- fade through a colour -------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return finishCreate(new (std::nothrow) TransitionFade(), [&](TransitionFade* t) {
        return t->initWithDuration(duration, scene, color);
    });
}

TransitionFade::~TransitionFade() = default;

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) {
        return false;
    }
    // Must exist before the scene enters, because onEnter() calls applyProgress(), which uses it
    // unchecked.
    curtain_ = LayerColor::create(Color4B(color, 0));
    return curtain_ != nullptr;
}

void TransitionFade::applyProgress(float progress) {
    // Opaque at the midpoint, clear at both ends.
    float cover = progress < 0.5f ? progress * 2.f : (1.f - progress) * 2.f;
    curtain_->setOpacity(static_cast<uint8_t>(std::clamp(cover, 0.f, 1.f) * 255.f + 0.5f));
}

void TransitionFade::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                           uint8_t parentOpacity) {
    TransitionScene::visit(queue, parentToWorld, parentOpacity);
    // Drawn last to lie over the scenes; at its opaque midpoint it hides the cut between them.
    curtain_->visit(queue, parentToWorld, parentOpacity);
}

// --- cross-fade ------------------------------------------------------------------------------

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    return finishCreate(new (std::nothrow) TransitionCrossFade(), [&](TransitionCrossFade* t) {
        return t->initWithDuration(duration, scene);
    });
}

void TransitionCrossFade::applyProgress(float progress) {
    inOpacity_ = static_cast<uint8_t>(std::clamp(progress, 0.f, 1.f) * 255.f + 0.5f);
}

void TransitionCrossFade::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                                uint8_t parentOpacity) {
    // Unlike the base, both scenes are drawn, the old one at full strength underneath until
    // finish() drops it.
    if (outScene_ != nullptr) {
        outScene_->visit(queue, parentToWorld, parentOpacity);
    }
    if (inScene_ != nullptr) {
        // Scales one opacity by the other: 128 under a parent at 128 gives 16384 / 255, cut to 64.
        // The product is an int, so it cannot overflow.
        inScene_->visit(queue, parentToWorld,
                        static_cast<uint8_t>(parentOpacity * inOpacity_ / 255));
    }
}

} // namespace engine
