#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

// Shows the outgoing scene turning into `inScene` over `duration`. On the frame where the
// duration is reached, the new scene becomes the running one; the old one exits, is cleaned up
// and released. Touches are not delivered while it runs.
class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    bool isTransition() const override { return true; }
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* inScene);
    // Called with the progress every frame, and with 1 on the last one.
    virtual void applyProgress(float progress);
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.f;
    double elapsed_ = 0.0;
    bool finished_ = false;
};

// Fades the old scene out to a colour, then the new scene in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::kBlack);
    ~TransitionFade() override;

    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;
    LayerColor* getCurtain() const { return curtain_; }

protected:
    TransitionFade() = default;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    void applyProgress(float progress) override;

    RefPtr<LayerColor> curtain_;
};

// Draws the new scene over the old one with rising opacity.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);

    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;
    uint8_t getInSceneOpacity() const { return inOpacity_; }

protected:
    TransitionCrossFade() = default;
    void applyProgress(float progress) override;

    uint8_t inOpacity_ = 0;
};

} // namespace engine
