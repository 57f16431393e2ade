// One busy frame at 1136 x 640, everything in it moving: a background, 60 turned cards of 52
// faces and 600 additive particles. Our frame (the scene built into quads, compared with the
// last frame, drawn) against plain SDL drawing the same pictures from the scene's own
// description, one SDL_RenderCopyExF each with textures of its own: first on SDL's software
// renderer offscreen, then, where there is a display, each into a window of its own as the game
// draws its window.
#include "GameServices.h"
#include "PlainSdl.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/desktop/GLViewDesktop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Also the design size, so one design point is one pixel and describe() has only to turn y over.
constexpr int kWidth = 1136, kHeight = 640;
constexpr int kFrames = 120;

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper of
// the two middle values: index 60 for 120 frames.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The picture from the assets, or a plain stand-in of the given size registered under its name.
Texture* pictureOr(const std::string& file, int w, int h, uint32_t argb) {
    if (FileUtils::getInstance()->isFileExist(file)) {
        if (Texture* t = TextureCache::getInstance()->addImage(file)) {
            return t;
        }
    }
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
    if (FileUtils::getInstance()->isFileExist(file)) {
        if (Texture* t = TextureCache::getInstance()->addImage(file)) {
            return t;
        }
    }
    const int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to the range -1 to 1, so x = 0 of 32 gives -0.96875.
            // Opacity falls with the squared distance from the middle, and the clamp keeps it at 0
            // outside the circle.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float a = std::max(0.f, 1.f - (dx * dx + dy * dy));
            // The pitch counts bytes and a row may be padded, so it is divided by 4 to step in
            // 32-bit pixels. ARGB8888 has alpha in the top byte.
            px[y * (s->pitch / 4) + x] = (uint32_t(a * 255) << 24) | 0xFFA040;
        }
    }
    Texture* t = Texture::createWithSurface(s, file);
    TextureCache::getInstance()->addTexture(t, file);
    return t;
}

struct Table {
    Scene* scene = nullptr;
    Sprite* background = nullptr;
    std::vector<Sprite*> cards;
    ParticleSystemQuad* sparks = nullptr;
};

// Children go in as background, cards, sparks; describe() lists its quads in the same order, and
// must, for the pictures to overlap alike on both sides.
Table buildScene() {
    Table t;
    t.scene = Scene::create();
    // As the table places it: its composition, 1024 wide, across the frame, and the rest of
    // the picture past the frame's edges.
    Texture* bg = pictureOr("theme/bg1.png", 1024, 768, 0xFF2A4A3A);
    t.background = Sprite::createWithTexture(bg);
    t.background->setPosition(Vec2(kWidth / 2.f, kHeight / 2.f));
    // 1136 / 1024 = 1.109375, which makes a picture 768 high 852 pixels: 106 past the top and 106
    // past the bottom.
    t.background->setScale(float(kWidth) / 1024.f);
    t.scene->addChild(t.background);

    std::vector<Texture*> faces;
    for (int n = 1; n <= 52; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "cards/allCards_%02d.png", n);
        faces.push_back(pictureOr(name, 86, 138, 0xFFF0F0E8 - uint32_t(n) * 0x030201));
    }
    for (int i = 0; i < 60; ++i) {
        // Cards 52 to 59 show the first eight faces again.
        Sprite* card = Sprite::createWithTexture(faces[size_t(i % 52)]);
        card->setPosition(Vec2(80.f + float(i % 12) * 85.f, 120.f + float(i / 12) * 100.f));
        // 37 and 60 share no factor, so the 60 cards take every whole angle from -30 to 29 once:
        // card 1 gets 7 and card 30 stands upright.
        card->setRotation(float((i * 37) % 60) - 30.f);
        card->setScale(0.9f);
        t.scene->addChild(card);
        t.cards.push_back(card);
    }

    t.sparks = ParticleSystemQuad::createWithTotalParticles(600);
    t.sparks->setTexture(softDot());
    t.sparks->setBlendAdditive(true);
    t.sparks->setDuration(ParticleSystem::kDurationInfinity);
    // 1200 a second, each living about 2 seconds, would come to 2400, so the total of 600 is what
    // limits the load.
    t.sparks->setEmissionRate(1200.f);
    t.sparks->setLife(2.f);
    t.sparks->setSpeed(60.f);
    t.sparks->setSpeedVar(30.f);
    t.sparks->setAngleVar(180.f);
    t.sparks->setPosVar(Vec2(500, 250));
    t.sparks->setStartSize(24.f);
    t.sparks->setStartSizeVar(8.f);
    // A spark keeps its starting size, 24 give or take 8, so it is mostly below the 32 at which
    // plain::draw() begins to filter turned pictures.
    t.sparks->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    t.sparks->setStartSpinVar(180.f);
    t.sparks->setEndSpinVar(180.f);
    t.sparks->setStartColor(Color4F(1.f, 0.8f, 0.4f, 0.8f));
    t.sparks->setEndColor(Color4F(1.f, 0.3f, 0.1f, 0.6f));
    t.sparks->setPosition(Vec2(kWidth / 2.f, kHeight / 2.f));
    t.scene->addChild(t.sparks);
    return t;
}

// The plain side's own textures, one per picture, made from the pictures' pixels.
class PlainTextures {
public:
    // The renderer must outlive this object: destroying an SDL renderer frees its textures, and
    // the destructor would then be handed dead ones. measure() keeps the object local, so it is
    // gone before main() destroys the renderer.
    explicit PlainTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PlainTextures() {
        for (auto& [texture, sdl] : made_) {
            SDL_DestroyTexture(sdl);
        }
    }
    // Made on first request and then shared by every quad with that picture. The requests come
    // from describe(), outside the timed stretch, so making textures is not charged to the plain
    // side.
    SDL_Texture* of(Texture* texture) {
        auto it = made_.find(texture);
        if (it != made_.end()) {
            return it->second;
        }
        SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, texture->getSurface());
        made_[texture] = sdl;
        return sdl;
    }

private:
    SDL_Renderer* renderer_;
    std::map<Texture*, SDL_Texture*> made_;
};

// The scene as it stands, described for plain SDL straight from its nodes: design points (y up)
// to frame pixels (y down) with the frame the design's size.
std::vector<plain::Quad> describe(const Table& t, PlainTextures& textures) {
    std::vector<plain::Quad> quads;
    auto picture = [&](Texture* texture) {
        plain::Quad q;
        q.texture = textures.of(texture);
        q.src = SDL_Rect{0, 0, texture->getPixelsWide(), texture->getPixelsHigh()};
        return q;
    };
    plain::Quad bg = picture(t.background->getTexture());
    const Size bgSize = t.background->getContentSize() * t.background->getScale();
    bg.dst = plain::centred(kWidth / 2.f, kHeight / 2.f, bgSize.width, bgSize.height);
    quads.push_back(bg);
    for (Sprite* card : t.cards) {
        plain::Quad q = picture(card->getTexture());
        const Size size = card->getContentSize() * card->getScale();
        // A card at design height 120 lies 520 pixels down the frame; 86 wide at scale 0.9 it
        // covers 77.4.
        q.dst = plain::centred(card->getPositionX(), kHeight - card->getPositionY(), size.width,
                               size.height);
        q.angle = card->getRotation();
        quads.push_back(q);
    }
    for (const Particle& p : t.sparks->getEmitter().particles()) {
        if (p.size <= 0.f) {
            continue;
        }
        plain::Quad q = picture(t.sparks->getTexture());
        const Vec2 at = p.worldPosition();
        q.dst = plain::centred(at.x, kHeight - at.y, p.size, p.size);
        q.angle = p.rotation;
        // Clamped first, as converting a float beyond the byte's range is undefined, then rounded:
        // 0.8 gives 204.
        auto channel = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        q.color = SDL_Color{channel(p.color.r), channel(p.color.g), channel(p.color.b),
                            channel(p.color.a)};
        q.blend = SDL_BLENDMODE_ADD;
        quads.push_back(q);
    }
    return quads;
}

// The times are medians in milliseconds; the counts are those of the last frame measured.
struct Figures {
    double ours = 0, plain = 0, scene = 0;
    int sdlCalls = 0, plainCalls = 0, batches = 0;
    size_t quads = 0;
};

// Frames through our renderer and the plain drawer, which draw into targets of their own.
Figures measure(Table& table, Renderer& ours, SDL_Renderer* plainRenderer, bool presentPlain) {
    Director* director = Director::getInstance();
    PlainTextures textures(plainRenderer);
    std::vector<double> oursMs, plainMs, sceneMs;
    Figures f;
    for (int i = 0; i < kFrames; ++i) {
        // Moves the scene on before either clock starts, so both sides draw the same moment.
        director->mainLoop(float(director->getAnimationInterval())); // the game's update
        const double t0 = plain::nowMs();
        ours.renderFrame(table.scene);
        const double t1 = plain::nowMs();
        // Falls between the two timings: the plain side pays for drawing alone, while our figure
        // includes building quads from the scene.
        const std::vector<plain::Quad> quads = describe(table, textures);
        const double t2 = plain::nowMs();
        f.plainCalls = plain::draw(plainRenderer, quads);
        if (presentPlain) {
            SDL_RenderPresent(plainRenderer);
        }
        const double t3 = plain::nowMs();
        // Builds the unchanged scene once more to time that step by itself; it is not added to our
        // frame's time.
        ours.buildFrame(table.scene);
        const double t4 = plain::nowMs();
        oursMs.push_back(t1 - t0);
        plainMs.push_back(t3 - t2);
        sceneMs.push_back(t4 - t3);
        f.sdlCalls = ours.getLastSdlCalls();
        f.batches = ours.getLastBatchCount();
        f.quads = ours.getQueue().quadCount();
    }
    f.ours = median(oursMs);
    f.plain = median(plainMs);
    f.scene = median(sceneMs);
    return f;
}

} // namespace

int main() {
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createHeadless("engine_frame", Size(kWidth, kHeight)));
    director->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight,
                                                       ResolutionPolicy::EXACT_FIT);
    Table table = buildScene();
    director->runWithScene(table.scene);
    director->stepSeconds(2.5f); // particles up to their full budget

    auto ours = Renderer::createOffscreen(kWidth, kHeight);
    SDL_Surface* plainTarget =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* plainRenderer = plainTarget ? SDL_CreateSoftwareRenderer(plainTarget) : nullptr;
    if (!ours || !plainRenderer) {
        std::fprintf(stderr, "engine_frame: no offscreen renderer\n");
        return 1;
    }
    const Figures software = measure(table, *ours, plainRenderer, false);
    // The software renderer draws into the surface's pixels, so it goes before the surface.
    SDL_DestroyRenderer(plainRenderer);
    SDL_FreeSurface(plainTarget);
    ours.reset();

    std::printf("quads: %zu\n", software.quads);
    std::printf("batches: %d\n", software.batches);
    std::printf("sdl calls: %d\n", software.sdlCalls);
    std::printf("plain sdl calls: %d\n", software.plainCalls);
    std::printf("scene ms: %.3f\n", software.scene);
    std::printf("software ms: %.3f\n", software.ours);
    std::printf("software plain ms: %.3f\n", software.plain);

    if (bench::haveDisplay()) {
        // Each side its own window, drawn the way the game draws its window on this machine.
        GLViewDesktop* view = GLViewDesktop::create("engine_frame", Size(kWidth, kHeight), false);
        SDL_Window* plainWindow = SDL_CreateWindow("engine_frame plain", 0, 0, kWidth, kHeight, 0);
        if (view && plainWindow) {
            // Holds the view while measure() runs the director's loop; the release() after end()
            // gives this reference back.
            view->retain();
            view->show();
            const bool gpu = view->getRendererChoice().gpu;
            auto windowed = Renderer::createForWindow(view->getWindow(), gpu);
            // Must be set before the renderer below is created: it keeps SDL from using 3D
            // acceleration for the window's surface, so a software renderer's frames stay off the
            // GPU.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            // The plain side gets the kind of renderer the view chose, to compare like with like.
            // On the GPU its present may wait for the display's refresh, and that wait falls
            // inside the timed stretch.
            SDL_Renderer* plainWindowed = SDL_CreateRenderer(
                plainWindow, -1,
                gpu ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE);
            if (windowed && plainWindowed) {
                windowed->setDesignSize(Size(kWidth, kHeight));
                const Figures window = measure(table, *windowed, plainWindowed, true);
                std::printf("window renderer: %s\n", gpu ? "gpu" : "software");
                std::printf("window sdl calls: %d\n", window.sdlCalls);
                std::printf("window ms: %.3f\n", window.ours);
                std::printf("window plain ms: %.3f\n", window.plain);
                std::printf("window ratio: %.3f\n", window.ours / window.plain);
            }
            if (plainWindowed) {
                SDL_DestroyRenderer(plainWindowed);
            }
            // This renderer draws into the view's window, so it goes before the view ends, as the
            // plain renderer went before its own window.
            windowed.reset();
            view->end();
            view->release();
        }
        if (plainWindow) {
            SDL_DestroyWindow(plainWindow);
        }
    }
    // Below 1, our frame took less time than the plain one.
    std::printf("ratio: %.3f\n", software.ours / software.plain);

    // The scene is let go before the cached textures it draws with, and the pool is emptied last,
    // to take in whatever the first two steps left there.
    director->reset();
    TextureCache::getInstance()->removeAll();
    AutoreleasePool::getInstance()->clear();
    return 0;
}
