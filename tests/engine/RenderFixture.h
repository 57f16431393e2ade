#pragma once

// Shared set-up for the drawing tests: a headless director with a design size, an offscreen
// renderer of a given frame size, pictures made in memory, and pixel read-back.
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class RenderFixture : public ::testing::Test {
protected:
    void startRendering(engine::Size design, int frameW, int frameH) {
        using namespace engine;
        Director* director = Director::getInstance();
        director->reset();
        director->setOpenGLView(GLView::createHeadless("render-test", Size(frameW, frameH)));
        director->getOpenGLView()->setDesignResolutionSize(design.width, design.height,
                                                           ResolutionPolicy::EXACT_FIT);
        renderer = Renderer::createOffscreen(frameW, frameH);
        ASSERT_TRUE(renderer);
        director->setSceneRenderer(renderer.get());
        scene = Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance()->removeAll();
        renderer.reset();
    }

public:
    // A picture filled with one colour, with an optional second colour on its right half,
    // kept by the texture cache under `key` like a picture from a file.
    static engine::Texture* picture(const std::string& key, int w, int h, uint32_t argb,
                                    uint32_t rightArgb = 0) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        if (rightArgb) {
            SDL_Rect right{w / 2, 0, w - w / 2, h};
            SDL_FillRect(s, &right, rightArgb);
        }
        engine::Texture* t = engine::Texture::createWithSurface(s, key);
        engine::TextureCache::getInstance()->addTexture(t, key);
        return t;
    }

protected:
    void frame() { engine::Director::getInstance()->stepFrames(1); }

    // The pixel at frame coordinates (x, y), y down, as 0xRRGGBB.
    uint32_t pixel(int x, int y) {
        SDL_Surface* s = renderer->readPixels();
        EXPECT_NE(s, nullptr);
        if (!s) {
            return 0;
        }
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        const uint8_t* p = row + x * 4; // RGBA32: bytes in R, G, B, A order
        uint32_t rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        SDL_FreeSurface(s);
        return rgb;
    }

    // Frame columns in row `y` whose pixel is not the background black.
    int paintedColumns(int y) {
        SDL_Surface* s = renderer->readPixels();
        int n = 0;
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2]) {
                ++n;
            }
        }
        SDL_FreeSurface(s);
        return n;
    }

    static std::string outputPath(const std::string& name) {
        const char* build = std::getenv("GLOAMDECK_BUILD_DIR");
        std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "test-output";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }

    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene* scene = nullptr;
};
