#include "RenderFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <SDL_image.h>

// The title background drawn one picture pixel to one frame pixel must land as it is on both
// sides of its quad's diagonal: the software rasteriser once shifted one triangle's half of a
// frame-sized picture, leaving a seam along the diagonal.
TEST_F(RenderFixture, AFrameSizedPictureLandsPixelForPixelOnBothSidesOfItsDiagonal) {
    const std::string path =
        engine::FileUtils::getInstance()->fullPathForFilename("start/startbg.png");
    ASSERT_FALSE(path.empty());
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* original = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const int w = original->w, h = original->h;
    ASSERT_GT(w, 1000);

    startRendering(engine::Size(w, h), w, h);
    auto* sprite = engine::Sprite::create("start/startbg.png");
    sprite->setPosition(w / 2.f, h / 2.f);
    scene->addChild(sprite);
    frame();

    auto expected = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(original->pixels) + y * original->pitch + x * 4;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    auto close = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) {
                return false;
            }
        }
        return true;
    };
    // Sampling may land half a pixel either way; a shifted half is off by hundreds.
    auto matchesNearby = [&](int x, int y) {
        const uint32_t got = pixel(x, y);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (close(got, expected(x + dx, y + dy))) {
                    return true;
                }
            }
        }
        return false;
    };
    int wrong = 0;
    for (int y = 8; y < h; y += 40) {
        for (int x = 8; x < w; x += 40) {
            if (!matchesNearby(x, y)) {
                ++wrong;
            }
        }
    }
    SDL_FreeSurface(original);
    EXPECT_EQ(wrong, 0);
}
