/*
 * Draws a red sprite through a window-backed renderer, resizes the window and draws again, each
 * time counting red pixels in the frame read back. The sprite's share of the width must hold while
 * the output doubles. The renderer lives in an inner block so that it is gone before the texture
 * cache is emptied and the window destroyed.
 */
#include "RenderFixture.h"

#include "engine/scene/Sprite.h"

using namespace engine;

// The window path is the offscreen path with a window's surface: the same scene draws, and
// after a resize the design area is stretched over the new size.
TEST(RendererWindow, AResizedWindowKeepsTheExactFit) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("render-test", 0, 0, 200, 100, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = Renderer::createForWindow(window);
        ASSERT_TRUE(renderer);
        renderer->setDesignSize(Size(100, 50));
        Scene* scene = Scene::create();
        scene->retain();
        Sprite* s = Sprite::createWithTexture(RenderFixture::picture("t/win", 20, 10, 0xFFFF0000));
        s->setAnchorPoint(Vec2(0, 0));
        scene->addChild(s);
        auto redColumns = [&] {
            SDL_Surface* frame = renderer->readPixels();
            int n = 0;
            // The last row of the surface is the bottom of the picture, where the sprite anchored
            // at the origin sits.
            const auto* row =
                static_cast<const uint8_t*>(frame->pixels) + (frame->h - 1) * frame->pitch;
            for (int x = 0; x < frame->w; ++x) {
                n += row[x * 4] == 255 && row[x * 4 + 1] == 0;
            }
            SDL_FreeSurface(frame);
            return n;
        };
        renderer->renderFrame(scene);
        EXPECT_EQ(renderer->getOutputWidth(), 200);
        // 200 pixels over 100 design units is a scale of 2, so the 20-wide sprite covers 40
        // columns; at 400 pixels it covers 80.
        EXPECT_EQ(redColumns(), 40);
        SDL_SetWindowSize(window, 400, 200);
        SDL_PumpEvents();
        renderer->renderFrame(scene);
        EXPECT_EQ(renderer->getOutputWidth(), 400);
        EXPECT_EQ(redColumns(), 80);
        scene->release();
    }
    TextureCache::getInstance()->removeAll();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
