#pragma once

#include "engine/scene/Layer.h"

// The busy spinner while a purchase is open; it takes every touch so nothing under it reacts.
class ShieldLayer : public engine::Layer {
public:
    static constexpr int kTag = 10000;
    static constexpr int kZOrder = 10000;

    // A new shield over the running scene.
    static void Show();
    // Takes the running scene's shield down, if there is one.
    static void Remove();

    bool init() override;

protected:
    ShieldLayer() = default;
    static ShieldLayer* create();
};
