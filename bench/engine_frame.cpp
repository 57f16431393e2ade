// One table frame at 1136 x 640: a background, 60 rotated cards of 52 faces and 600 additive
// particle quads. Compares our full frame with the same quads pushed straight through SDL, and
// measures the scene-graph work (update plus building the batches) on its own.
#include "engine/base/AutoreleasePool.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr int kFrames = 120;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The picture from the assets, or a plain stand-in of the given size registered under its name.
Texture* pictureOr(const std::string& file, int w, int h, uint32_t argb) {
    if (FileUtils::getInstance()->isFileExist(file))
        if (Texture* t = TextureCache::getInstance()->addImage(file))
            return t;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF202020);
    SDL_Rect inner{3, 3, w - 6, h - 6};
    SDL_FillRect(s, &inner, argb);
    Texture* t = Texture::createWithSurface(s, file);
    TextureCache::getInstance()->addTexture(t, file);
    return t;
}

Texture* softDot() {
    const char* file = "effect/fire.png";
    if (FileUtils::getInstance()->isFileExist(file))
        if (Texture* t = TextureCache::getInstance()->addImage(file))
            return t;
    const int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float a = std::max(0.f, 1.f - (dx * dx + dy * dy));
            px[y * (s->pitch / 4) + x] = (uint32_t(a * 255) << 24) | 0xFFA040;
        }
    Texture* t = Texture::createWithSurface(s, file);
    TextureCache::getInstance()->addTexture(t, file);
    return t;
}

Scene* buildScene() {
    Scene* scene = Scene::create();
    Texture* bg = pictureOr("theme/bg1.png", 1024, 768, 0xFF2A4A3A);
    Sprite* background = Sprite::createWithTexture(bg);
    background->setAnchorPoint(Vec2(0, 0));
    background->setScale(float(kWidth) / bg->getPixelsWide(), float(kHeight) / bg->getPixelsHigh());
    scene->addChild(background);

    std::vector<Texture*> faces;
    for (int n = 1; n <= 52; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "cards/allCards_%02d.png", n);
        faces.push_back(pictureOr(name, 86, 138, 0xFFF0F0E8 - uint32_t(n) * 0x030201));
    }
    for (int i = 0; i < 60; ++i) {
        Sprite* card = Sprite::createWithTexture(faces[size_t(i % 52)]);
        card->setPosition(Vec2(80.f + float(i % 12) * 85.f, 120.f + float(i / 12) * 100.f));
        card->setRotation(float((i * 37) % 60) - 30.f);
        card->setScale(0.9f);
        scene->addChild(card);
    }

    ParticleSystemQuad* sparks = ParticleSystemQuad::createWithTotalParticles(600);
    sparks->setTexture(softDot());
    sparks->setBlendAdditive(true);
    sparks->setDuration(ParticleSystem::DURATION_INFINITY);
    sparks->setEmissionRate(1200.f);
    sparks->setLife(2.f);
    sparks->setSpeed(60.f);
    sparks->setSpeedVar(30.f);
    sparks->setAngleVar(180.f);
    sparks->setPosVar(Vec2(500, 250));
    sparks->setStartSize(24.f);
    sparks->setStartSizeVar(8.f);
    sparks->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    sparks->setStartSpinVar(180.f);
    sparks->setEndSpinVar(180.f);
    sparks->setStartColor(Color4F(1.f, 0.8f, 0.4f, 0.8f));
    sparks->setEndColor(Color4F(1.f, 0.3f, 0.1f, 0.6f));
    sparks->setPosition(Vec2(kWidth / 2.f, kHeight / 2.f));
    scene->addChild(sparks);
    return scene;
}

} // namespace

int main() {
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createHeadless("engine_frame", Size(kWidth, kHeight)));
    director->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight,
                                                       ResolutionPolicy::EXACT_FIT);
    auto renderer = Renderer::createOffscreen(kWidth, kHeight);
    if (!renderer) {
        std::fprintf(stderr, "engine_frame: no offscreen renderer\n");
        return 1;
    }
    director->runWithScene(buildScene());
    director->stepSeconds(2.5f); // particles up to their full budget
    renderer->renderFrame(director->getRunningScene());

    // The bare frame: this frame's quads, copied out once, pushed through SDL each time.
    const RenderQueue snapshot = renderer->getQueue();
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    auto bareFrame = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        snapshot.submit(sdl);
        SDL_RenderFlush(sdl);
    };

    std::vector<double> bare, ours, scene;
    int drawCalls = 0;
    size_t quads = 0;
    for (int i = 0; i < kFrames; ++i) {
        double t0 = nowMs();
        bareFrame();
        double t1 = nowMs();
        director->setSceneRenderer(renderer.get());
        director->mainLoop(float(director->getAnimationInterval()));
        double t2 = nowMs();
        drawCalls = renderer->getLastBatchCount();
        quads = renderer->getQueue().quadCount();
        director->setSceneRenderer(nullptr);
        director->mainLoop(float(director->getAnimationInterval()));
        renderer->buildFrame(director->getRunningScene());
        double t3 = nowMs();
        bare.push_back(t1 - t0);
        ours.push_back(t2 - t1);
        scene.push_back(t3 - t2);
    }
    double bareMs = median(bare), oursMs = median(ours), sceneMs = median(scene);
    std::printf("quads: %zu\n", quads);
    std::printf("atlas pages: %d\n", renderer->getAtlasPageCount());
    std::printf("bare: %.3f ms\n", bareMs);
    std::printf("ours: %.3f ms\n", oursMs);
    std::printf("scene: %.3f ms\n", sceneMs);
    std::printf("draw calls: %d\n", drawCalls);
    std::printf("ratio: %.3f\n", oursMs / bareMs);
    director->reset();
    renderer.reset();
    TextureCache::getInstance()->removeAll();
    AutoreleasePool::getInstance()->clear();
    return 0;
}
