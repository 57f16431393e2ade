// One frame with every kind of drawing in it, saved as PNG for a person to look at
// (build/test-output/render_showcase.png), with the checks a machine can make on it.
#include "RenderFixture.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <SDL_image.h>

using namespace engine;

namespace {

// A white card with a dark border and a red mark in its top-left corner.
Texture* cardPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 86, 138, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF303030);
    // Inset by 3 on each side: 86 - 6 = 80 wide and 138 - 6 = 132 high, which leaves the first
    // fill showing as the border.
    SDL_Rect body{3, 3, 80, 132};
    SDL_FillRect(s, &body, 0xFFF8F8F0);
    SDL_Rect mark{8, 8, 20, 28};
    SDL_FillRect(s, &mark, 0xFFD02020);
    Texture* t = Texture::createWithSurface(s, "showcase/card.png");
    TextureCache::getInstance()->addTexture(t, "showcase/card.png");
    return t;
}

// A round dot of one colour whose alpha falls with the square of the distance from the centre,
// reaching zero at the circle that touches the picture's edges.
Texture* softDot() {
    const int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to the range -1 to 1: column 0 gives 0.5 / 32 * 2 - 1 = -0.96875
            // and column 31 gives 0.96875, so the dot is symmetric.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // In the corners the squared distance is about 1.88. Without the clamp the alpha would
            // be negative, and converting that to unsigned is undefined.
            float a = std::max(0.f, 1.f - (dx * dx + dy * dy));
            // The pitch is in bytes and a pixel takes four, so dividing by 4 gives the row step in
            // pixels.
            px[y * (s->pitch / 4) + x] = (uint32_t(a * 255) << 24) | 0xFFA040;
        }
    }
    Texture* t = Texture::createWithSurface(s, "showcase/dot.png");
    TextureCache::getInstance()->addTexture(t, "showcase/dot.png");
    return t;
}

} // namespace

using RenderShowcase = RenderFixture;

TEST_F(RenderShowcase, EveryKindOfDrawingInOneSavedFrame) {
    // Design and frame have the same size, so one design point is one pixel and the checks below
    // only have to flip y.
    startRendering(Size(960, 640), 960, 640);
    scene->addChild(LayerColor::create(Color4B(20, 60, 40, 255)));
    Texture* card = cardPicture();
    struct Placed {
        Vec2 at;
        Vec3 rotation;
        uint8_t opacity;
    } cards[] = {
        {Vec2(120, 420), Vec3(0, 0, 0), 255},   // flat
        {Vec2(280, 420), Vec3(0, 0, 30), 255},  // turned in its plane
        {Vec2(440, 420), Vec3(0, -60, 0), 255}, // part-way through a flip: half its width
        {Vec2(600, 420), Vec3(0, 0, 0), 100},   // faded
    };
    for (const auto& c : cards) {
        Sprite* s = Sprite::createWithTexture(card);
        s->setPosition(c.at);
        s->setRotation3D(c.rotation);
        s->setOpacity(c.opacity);
        scene->addChild(s);
    }
    Label* score = Label::createWithTTF("Score 1234", "fonts/Borghs_Normal.ttf", 48);
    score->setTextColor(Color4B(255, 235, 54, 255));
    score->enableOutline(Color4B(82, 33, 99, 255), 3);
    score->setPosition(Vec2(240, 200));
    scene->addChild(score);
    Label* combo = Label::createWithBMFont("fonts/combo-num.fnt", "12");
    // With the anchor at the bottom-left corner, the digits' box starts exactly at (480, 160),
    // which the scan further down relies on.
    combo->setAnchorPoint(Vec2(0, 0));
    combo->setPosition(Vec2(480, 160));
    scene->addChild(combo);
    ParticleSystemQuad* fire = ParticleSystemQuad::createWithTotalParticles(150);
    fire->setTexture(softDot());
    fire->setBlendAdditive(true);
    fire->setEmissionRate(150);
    fire->setLife(1.f);
    fire->setLifeVar(0.25f);
    fire->setSpeed(60);
    fire->setAngle(90);
    fire->setAngleVar(20);
    fire->setPosVar(Vec2(30, 10));
    fire->setStartSize(24);
    fire->setEndSize(8);
    fire->setStartColor(Color4F(1, 0.6f, 0.2f, 1));
    fire->setEndColor(Color4F(1, 0.2f, 0, 0));
    fire->setPosition(Vec2(800, 150));
    scene->addChild(fire);
    Director::getInstance()->stepSeconds(1.f);

    std::string path = outputPath("render_showcase.png");
    ASSERT_TRUE(renderer->saveFramePNG(path));
    // Loaded back from disk, so the size checks apply to the file itself and not to the renderer's
    // frame.
    SDL_Surface* saved = IMG_Load(path.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 960);
    EXPECT_EQ(saved->h, 640);
    SDL_FreeSurface(saved);

    // The colour layer's (20, 60, 40) written as 0xRRGGBB.
    const uint32_t background = 0x143C28;
    // Card rows: y = 640 - 420 = 220 in frame pixels. The flipped card spans about 43 px.
    EXPECT_EQ(pixel(120, 220), 0xF8F8F0u);
    // The centre of a card is clear of the red mark, which ends 28 pixels in from the left while
    // the centre is 43 in.
    EXPECT_EQ(pixel(440, 220), 0xF8F8F0u);
    // A flat card reaches 43 pixels left of its centre, the flipped one about 21, so 30 pixels out
    // only the background may show.
    EXPECT_EQ(pixel(440 - 30, 220), background) << "the flipped card is narrowed";
    // At opacity 100 of 255 red should come to about 248 * 0.39 + 20 * 0.61 = 109, well between
    // the two bounds.
    uint32_t faded = pixel(600, 220);
    EXPECT_GT(faded >> 16, background >> 16);
    EXPECT_LT(faded >> 16, 0xF0u);
    // The label's outline colour shows somewhere on its box, as do the digits and the fire.
    auto anyPixel = [&](int x0, int y0, int x1, int y1, auto pred) {
        SDL_Surface* s = renderer->readPixels();
        bool found = false;
        for (int y = y0; y < y1 && !found; ++y) {
            for (int x = x0; x < x1 && !found; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                found = pred(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        }
        SDL_FreeSurface(s);
        return found;
    };
    Rect box = score->getBoundingBox();
    // The flip swaps the ends: the box's largest y becomes its top row.
    int top = 640 - int(box.getMaxY()), bottom = 640 - int(box.getMinY());
    // The outline's (82, 33, 99) and then the text's (255, 235, 54), both compared exactly, so a
    // pixel blended at an edge does not count.
    EXPECT_TRUE(anyPixel(int(box.getMinX()), top, int(box.getMaxX()), bottom,
                         [](uint32_t c) { return c == 0x522163; }));
    EXPECT_TRUE(anyPixel(int(box.getMinX()), top, int(box.getMaxX()), bottom,
                         [](uint32_t c) { return c == 0xFFEB36; }));
    // Also makes sure the scan below has columns to look at.
    EXPECT_GT(combo->getContentSize().width, 40.f);
    EXPECT_TRUE(anyPixel(480, 640 - 160 - int(combo->getContentSize().height),
                         480 + int(combo->getContentSize().width), 640 - 160,
                         [&](uint32_t c) { return c != background; }));
    // At 150 a second, with lives of about 0.75 s or more, the particles of the last 0.75 s should
    // still be there: roughly 112.
    EXPECT_GT(fire->getParticleCount(), 100);
    // The emitter at (800, 150) is at row 490, and the particles rise from it, so the area reaches
    // mostly upwards.
    EXPECT_TRUE(anyPixel(760, 440, 840, 500, [&](uint32_t c) { return c != background; }));
}
