#include "RenderFixture.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<uint8_t> frameBytes(Renderer& renderer) {
    SDL_Surface* s = renderer.readPixels();
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(s->pixels),
                               static_cast<uint8_t*>(s->pixels) + s->h * s->pitch);
    SDL_FreeSurface(s);
    return bytes;
}

size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    }
    return n + (a.size() != b.size() ? 1 : 0);
}

Sprite* card(const std::string& key, uint32_t argb, Vec2 at, float degrees, float scale) {
    Sprite* s = Sprite::createWithTexture(RenderFixture::picture(key, 40, 60, argb, 0xFFF0F0E0));
    s->setPosition(at);
    s->setRotation(degrees);
    s->setScale(scale);
    return s;
}

// A frame of `side` pixels round a transparent middle, like a hint outline.
Texture* ring(const std::string& key, int w, int h, int side, uint32_t argb) {
    Texture* t = RenderFixture::picture(key, w, h, argb);
    SDL_Surface* s = t->getSurface();
    SDL_Rect middle{side, side, w - 2 * side, h - 2 * side};
    SDL_FillRect(s, &middle, 0);
    return t;
}

} // namespace

using DamagedFrames = RenderFixture;

// Frames drawn in damaged rectangles, into the frame kept from before, show exactly what the same
// frames drawn whole show, pixel for pixel: through moves, turns, fades, mirrors, a change of
// drawing order, pictures added, removed and hidden, a label's text, particles, a clipping
// container scrolling, a shade over the whole design area carried into the margins, and a piece
// of scenery moving out into them. The frame is wider than the design, at a scale that makes
// every copy a scaled one; the background goes on past the design area, taller than the frame
// and not as wide, so its edges are drawn on out to the frame's sides.
TEST_F(DamagedFrames, ShowWhatWholeFramesShow) {
    startRendering(Size(300, 200), 430, 250);
    Sprite* background =
        Sprite::createWithTexture(picture("t/back", 320, 240, 0xFF203050, 0xFF503020));
    background->setPosition(Vec2(150, 100));
    scene->addChild(background);
    Sprite* scenery = card("t/scenery", 0xFF30A040, Vec2(270, 30), 0, 1.f);
    scenery->setScenery(true);
    scene->addChild(scenery);
    std::vector<Sprite*> cards;
    for (int i = 0; i < 8; ++i) {
        cards.push_back(card("t/card" + std::to_string(i % 4), 0xFF2060A0 + 0x301000u * uint32_t(i),
                             Vec2(30.f + 33.f * float(i), 60.f + float(i % 3) * 40.f),
                             i % 3 == 0 ? 0.f : float(i * 23 % 90) - 45.f, i % 2 ? 0.9f : 1.f));
        scene->addChild(cards.back());
    }
    cards[5]->setFlippedX(true);
    Sprite* fading = card("t/fade", 0xFFE0C020, Vec2(250, 150), 0, 1.2f);
    scene->addChild(fading);
    Label* score = Label::createWithTTF("0", "fonts/Borghs_Normal.ttf", 20);
    score->setPosition(Vec2(40, 180));
    scene->addChild(score);
    auto* box = ui::Layout::create();
    box->setContentSize(Size(90, 50));
    box->setPosition(Vec2(190, 10));
    box->setClippingEnabled(true);
    scene->addChild(box);
    Sprite* inside = card("t/inside", 0xFF80FF80, Vec2(20, 25), 10, 1.f);
    box->addChild(inside);
    ParticleSystemQuad* sparks = ParticleSystemQuad::createWithTotalParticles(60);
    sparks->setTexture(picture("t/spark", 8, 8, 0xFFFFA040));
    sparks->setBlendAdditive(true);
    sparks->setEmissionRate(120.f);
    sparks->setLife(0.25f);
    sparks->setStartSize(6.f);
    sparks->setSpeed(80.f);
    sparks->setAngleVar(180.f);
    sparks->setRandomSeed(7);
    sparks->setPosition(Vec2(120, 120));
    scene->addChild(sparks);
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 0));
    scene->addChild(shade, 10);
    // Rings round a transparent middle: one pulsing in place over a card, one scaled, mirrored
    // and moving, one breathing by fractions of a pixel.
    std::vector<Sprite*> rings;
    for (int i = 0; i < 3; ++i) {
        rings.push_back(Sprite::createWithTexture(ring("t/ring", 60, 80, 9, 0xFFFFD040)));
        scene->addChild(rings.back());
    }
    rings[0]->setPosition(cards[6]->getPosition());
    rings[1]->setPosition(Vec2(60, 140));
    rings[1]->setScale(1.3f, 0.85f);
    rings[1]->setFlippedX(true);
    rings[1]->setFlippedY(true);
    rings[2]->setPosition(Vec2(200, 90));

    int partial = 0, untouched = 0;
    Sprite* added = nullptr;
    for (int frame = 0; frame < 80; ++frame) {
        if (frame < 60) {
            scenery->setPosition(scenery->getPosition() + Vec2(1.3f, -0.4f));
            cards[0]->setPosition(cards[0]->getPosition() + Vec2(3.1f, 0.7f));
            cards[1]->setRotation(cards[1]->getRotation() + 7.f);
        }
        if (frame % 10 == 3) {
            cards[2]->setLocalZOrder(frame); // to the top
        }
        if (frame == 15) {
            cards[3]->removeFromParent();
        }
        if (frame == 25) {
            added = card("t/card1", 0xFF000000, Vec2(150, 100), 30, 1.1f);
            scene->addChild(added);
        }
        if (frame == 45) {
            cards[4]->setVisible(false);
        }
        if (frame == 50) {
            cards[4]->setVisible(true);
        }
        if (frame % 7 == 0 && frame < 60) {
            score->setString(std::to_string(frame * 10));
        }
        if (frame < 60) {
            fading->setOpacity(uint8_t(frame * 13 % 255));
        }
        shade->setOpacity(frame >= 30 && frame < 36 ? 90 : 0);
        if (frame < 60) {
            inside->setPositionX(20.f + float(frame % 40) * 2.f);
        }
        if (frame == 40) {
            sparks->stopSystem();
        }
        if (frame < 60) {
            rings[0]->setOpacity(uint8_t(40 + frame * 29 % 215));
            rings[1]->setPosition(rings[1]->getPosition() + Vec2(1.7f, -0.6f));
            rings[2]->setScale(1.f + 0.004f * float(frame), 1.f - 0.003f * float(frame));
        }

        Director::getInstance()->stepFrames(1);
        const FrameDamage& damage = renderer->getLastDamage();
        if (frame > 0 && damage.empty()) {
            ++untouched;
        } else if (frame > 0 && !damage.whole()) {
            ++partial;
        }
        const std::vector<uint8_t> damaged = frameBytes(*renderer);
        renderer->rasterizeFrame();
        ASSERT_EQ(differingPixels(damaged, frameBytes(*renderer)), 0u) << "frame " << frame;
    }
    EXPECT_GT(partial, 30);
    EXPECT_GT(untouched, 5) << "frames where nothing moved drew nothing";
    EXPECT_NE(added, nullptr);
}

// A frame in which nothing in the scene changed is not drawn at all, and neither is one whose
// changes leave every quad as it was.
TEST_F(DamagedFrames, NothingChangedNothingDrawn) {
    startRendering(Size(200, 100), 200, 100);
    Sprite* s = card("t/still", 0xFF4080C0, Vec2(100, 50), 20, 1.f);
    scene->addChild(s);
    frame();
    const int drawn = renderer->getFramesDrawn();
    EXPECT_FALSE(renderer->needsDraw());
    Director::getInstance()->stepFrames(10);
    EXPECT_EQ(renderer->getFramesDrawn(), drawn);
    s->setPosition(Vec2(100, 51));
    EXPECT_TRUE(renderer->needsDraw());
    s->setPosition(Vec2(100, 50)); // and back before the frame
    frame();
    EXPECT_EQ(renderer->getFramesDrawn(), drawn);
    EXPECT_TRUE(renderer->getLastDamage().empty());
    s->setPosition(Vec2(120, 50));
    frame();
    EXPECT_EQ(renderer->getFramesDrawn(), drawn + 1);
    // The old and the new place of the picture, not the whole frame.
    EXPECT_FALSE(renderer->getLastDamage().whole());
    EXPECT_LT(renderer->getLastDamage().area(), 200 * 100 / 2);
    // Moved by less than a pixel, an upright picture covers the same pixels as before.
    s->setRotation(0);
    frame();
    s->setPosition(Vec2(120.3f, 49.8f));
    frame();
    EXPECT_EQ(renderer->getFramesDrawn(), drawn + 2);
}

// A ring round a transparent middle that fades redraws its four sides, not its middle, and
// once it has pulsed a few frames, what lies under those sides comes back as one copy each.
// Only an opacity changes, so the frame is not built again: its quads are mended.
TEST_F(DamagedFrames, AFadingRingRedrawsOnlyItsSidesOverWhatWasThere) {
    startRendering(Size(200, 200), 200, 200);
    Sprite* back = Sprite::createWithTexture(picture("t/back", 200, 200, 0xFF304050));
    back->setAnchorPoint(Vec2(0, 0));
    scene->addChild(back);
    scene->addChild(card("t/under", 0x80C04020, Vec2(60, 100), 0, 1.f));
    Sprite* r = Sprite::createWithTexture(ring("t/ring", 100, 140, 10, 0xFFFFD040));
    r->setPosition(Vec2(100, 100));
    scene->addChild(r);
    frame();
    for (int pulse = 0; pulse < 6; ++pulse) {
        r->setOpacity(uint8_t(60 + 30 * pulse));
        frame();
        const FrameDamage& damage = renderer->getLastDamage();
        EXPECT_FALSE(damage.whole());
        EXPECT_EQ(damage.area(), 100 * 140 - 80 * 120);
        // The ring's side over the background shows the new opacity.
        const int alpha = 60 + 30 * pulse;
        EXPECT_NEAR(int(pixel(100, 35) >> 16), 0x30 + (0xFF - 0x30) * alpha / 255, 2);
        const std::vector<uint8_t> damaged = frameBytes(*renderer);
        const int calls = renderer->getLastSdlCalls();
        renderer->rasterizeFrame();
        ASSERT_EQ(differingPixels(damaged, frameBytes(*renderer)), 0u) << "pulse " << pulse;
        if (pulse >= 3) {
            EXPECT_LE(calls, 4 * 2) << "a copy of what was under and the ring, on each side";
        }
    }
}
