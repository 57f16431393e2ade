#include "RenderFixture.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/QuadShape.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace engine;

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

Sprite* square(const std::string& key, uint32_t argb, Vec2 at, int size = 40) {
    Sprite* s = Sprite::createWithTexture(RenderFixture::picture(key, size, size, argb));
    s->setPosition(at);
    return s;
}

struct CountingNode : Node {
    int draws = 0;
    void draw(RenderQueue&, const AffineTransform&, uint8_t) override { ++draws; }
};

} // namespace

using Renderer_ = RenderFixture;

// What is on top where two pictures overlap: z first, then the order of adding; a child with
// negative z goes under its parent, any other child over it.
TEST_F(Renderer_, DrawingOrderFollowsZThenInsertion) {
    struct Case {
        const char* what;
        int zFirst, zSecond;
        bool secondIsChildOfFirst;
        uint32_t expected;
    } cases[] = {
        {"equal z: the later one", 0, 0, false, 0x00FF00},
        {"higher z wins over insertion", 1, 0, false, 0xFF0000},
        {"negative z child under its parent", 0, -1, true, 0xFF0000},
        {"child over its parent", 0, 0, true, 0x00FF00},
    };
    for (const auto& c : cases) {
        startRendering(Size(100, 100), 100, 100);
        Sprite* first = square("t/red", kRed, Vec2(40, 50));
        Sprite* second =
            square("t/green", kGreen, c.secondIsChildOfFirst ? Vec2(40, 20) : Vec2(60, 50));
        scene->addChild(first, c.zFirst);
        if (c.secondIsChildOfFirst) {
            first->addChild(second, c.zSecond);
        } else {
            scene->addChild(second, c.zSecond);
        }
        frame();
        EXPECT_EQ(pixel(50, 50), c.expected) << c.what; // inside both
        EXPECT_EQ(pixel(25, 50), 0xFF0000u) << c.what;  // the first alone
        TearDown();
    }
}

// Transforms as they land on pixels: one scale for both axes with the design area centred
// (here the design is twice as wide as the frame: half size, with bands above and below), y is
// up, and a turn about the vertical axis narrows the picture to cos(angle) of its width.
TEST_F(Renderer_, WorldTransformsMapToPixels) {
    startRendering(Size(200, 100), 100, 100); // the design area: rows 25 to 75
    Sprite* s = Sprite::createWithTexture(picture("t/halves", 80, 20, kRed, kBlue));
    s->setPosition(Vec2(100, 80)); // near the top: row 75 - 80 / 2
    scene->addChild(s);
    struct Case {
        Vec3 rotation;
        int columns;
        uint32_t left;
    } cases[] = {
        {Vec3(0, 0, 0), 40, 0xFF0000},
        {Vec3(0, 60, 0), 20, 0xFF0000},
        {Vec3(0, -90, 0), 0, 0},
        {Vec3(0, 0, 180), 40, 0x0000FF},
    };
    for (const auto& c : cases) {
        s->setRotation3D(c.rotation);
        frame();
        int columns = paintedColumns(35);
        EXPECT_NEAR(columns, c.columns, 1) << c.rotation.y << " " << c.rotation.z;
        EXPECT_EQ(paintedColumns(70), 0) << "drawn near the bottom: y is flipped";
        EXPECT_EQ(paintedColumns(15), 0) << "drawn in the band above the design area";
        if (columns > 2) {
            EXPECT_EQ(pixel(50 - columns / 2 + 1, 35), c.left);
        }
    }
}

// Opacity and colour reach the pixels as vertex colours, cascading from parents; additive
// quads add up.
TEST_F(Renderer_, OpacityColourAndAdditiveBlending) {
    startRendering(Size(100, 100), 100, 100);
    Node* parent = Node::create();
    parent->setOpacity(128);
    scene->addChild(parent);
    parent->addChild(square("t/white", kWhite, Vec2(20, 80), 20));
    Sprite* tinted = square("t/white", kWhite, Vec2(50, 80), 20);
    tinted->setColor(Color3B(255, 0, 0));
    scene->addChild(tinted);
    for (float x : {70.f, 75.f}) {
        Sprite* glow = square("t/grey", 0xFF606060, Vec2(x, 30), 20);
        glow->setBlendFunc(BlendFunc::kAdditive);
        scene->addChild(glow);
    }
    frame();
    uint32_t faded = pixel(20, 20);
    EXPECT_NEAR(int(faded >> 16), 128, 2);
    EXPECT_EQ(pixel(50, 20), 0xFF0000u);
    EXPECT_EQ(pixel(62, 70), 0x606060u);
    EXPECT_EQ(pixel(72, 70), 0xC0C0C0u);
}

// Sixty cards of 52 faces, a background and additive particles: the faces share one atlas
// page, so the frame is three calls (background, cards, particles).
TEST_F(Renderer_, ATableOfCardsDrawsInAFewCalls) {
    startRendering(Size(1136, 640), 568, 320);
    Sprite* bg = Sprite::createWithTexture(picture("t/bg", 1136, 640, 0xFF204030));
    bg->setAnchorPoint(Vec2(0, 0));
    scene->addChild(bg);
    std::vector<Texture*> faces;
    for (int i = 0; i < 52; ++i) {
        faces.push_back(picture("t/face" + std::to_string(i), 86, 138, 0xFFEEEEEE));
    }
    for (int i = 0; i < 60; ++i) {
        Sprite* card = Sprite::createWithTexture(faces[size_t(i % 52)]);
        card->setPosition(Vec2(80.f + float(i % 12) * 85.f, 120.f + float(i / 12) * 100.f));
        card->setRotation(float(i * 7 % 40) - 20.f);
        scene->addChild(card);
    }
    ParticleSystemQuad* sparks = ParticleSystemQuad::createWithTotalParticles(100);
    sparks->setTexture(picture("t/spark", 16, 16, 0xFFFFAA00));
    sparks->setBlendAdditive(true);
    sparks->setEmissionRate(1000);
    sparks->setStartSize(10);
    sparks->setPosVar(Vec2(400, 200));
    sparks->setPosition(Vec2(568, 320));
    scene->addChild(sparks);
    Director::getInstance()->stepFrames(10);
    EXPECT_EQ(renderer->getLastBatchCount(), 3);
    EXPECT_EQ(renderer->getAtlasPageCount(), 1);
    // The upright background goes out whole, as one copy.
    EXPECT_EQ(renderer->getQueue().quadCount(), 1u + 60u + 100u);
}

// Pictures drawn as copies on the software renderer show what their triangles would. Upright
// ones cover exactly the same pixels with the same colours: edges at fractions of a pixel,
// scaled and tinted pieces, neighbours, additive glows, colour layers. Turned ones
// (SDL_RenderCopyExF, filtered) and mirrored ones differ at most along their outline, where the
// two rasterisers round an edge each its own way and the filter leaves out the half pixel it has
// no neighbour for. (Inside a scaled picture the two may sample a neighbouring source pixel, so
// the pictures here are plain.)
TEST_F(Renderer_, CopiesDrawTheSamePixelsAsTriangles) {
    startRendering(Size(300, 150), 450, 225);
    scene->addChild(LayerColor::create(Color4B(20, 40, 60, 255)));
    for (int i = 0; i < 6; ++i) {
        Sprite* piece = square("t/piece" + std::to_string(i % 3), 0xFF00A0FF - 0x302000 * (i % 3),
                               Vec2(13.3f + 17.3f * float(i), 30.7f), 17);
        piece->setScaleY(1.37f);
        piece->setFlippedX(i == 4);
        scene->addChild(piece);
    }
    Sprite* tinted = square("t/white", kWhite, Vec2(140.4f, 70.2f), 30);
    tinted->setColor(Color3B(200, 100, 0));
    tinted->setOpacity(150);
    scene->addChild(tinted);
    Sprite* glow = square("t/grey", 0xFF606060, Vec2(150.6f, 60.9f), 24);
    glow->setBlendFunc(BlendFunc::kAdditive);
    scene->addChild(glow);
    struct Turn {
        float degrees;
        Vec2 at;
        bool mirrored;
        float scale;
    };
    const Turn turns[] = {{30, {60, 105}, false, 1.f},    {17, {200, 40}, false, 1.3f},
                          {90, {250, 110}, false, 1.f},   {135, {110, 120}, true, 0.8f},
                          {-62, {200, 110}, false, 1.1f}, {200, {270, 40}, true, 1.f}};
    for (const Turn& t : turns) {
        Sprite* turned = square("t/grey", 0xFF606060, t.at, 20);
        turned->setRotation(t.degrees);
        turned->setFlippedX(t.mirrored);
        turned->setScale(t.scale, t.scale * 1.4f);
        scene->addChild(turned);
    }
    frame();

    // The turned pictures did go out as turned copies, and where their outlines run.
    const RenderQueue& queue = renderer->getQueue();
    std::vector<std::array<SDL_FPoint, 4>> outlines;
    size_t turnedCopies = 0;
    for (size_t q = 0; q < queue.quadCount(); ++q) {
        const SDL_Vertex* v = queue.vertices().data() + 4 * q;
        SDL_Texture* page = queue.batches()[size_t(queue.quads()[q].batch)].page;
        int w = 1, h = 1;
        if (page) {
            SDL_QueryTexture(page, nullptr, nullptr, &w, &h);
        }
        const QuadShape shape = shapeOf(v, page != nullptr, w, h);
        turnedCopies += shape.kind == QuadShape::Kind::Turned;
        // A mirrored quad's triangles wind the other way and round their edges the other way.
        if (shape.kind == QuadShape::Kind::Turned || shape.flip != SDL_FLIP_NONE) {
            outlines.push_back({v[0].position, v[1].position, v[2].position, v[3].position});
        }
    }
    EXPECT_EQ(turnedCopies, std::size(turns));
    auto nearOutline = [&](int x, int y) {
        const float px = float(x) + 0.5f, py = float(y) + 0.5f;
        for (const auto& o : outlines) {
            for (int i = 0; i < 4; ++i) {
                const SDL_FPoint a = o[size_t(i)], b = o[size_t((i + 1) % 4)];
                const float dx = b.x - a.x, dy = b.y - a.y;
                const float t =
                    std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
                if (std::hypot(px - a.x - t * dx, py - a.y - t * dy) <= 2.f) {
                    return true;
                }
            }
        }
        return false;
    };

    auto frameBytes = [&] {
        SDL_Surface* s = renderer->readPixels();
        std::vector<uint8_t> bytes(static_cast<uint8_t*>(s->pixels),
                                   static_cast<uint8_t*>(s->pixels) + s->h * s->pitch);
        SDL_FreeSurface(s);
        return bytes;
    };
    const std::vector<uint8_t> copied = frameBytes();
    RenderQueue triangles = renderer->getQueue();
    triangles.setSoftwareShapes(false);
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    triangles.submit(sdl);
    SDL_RenderFlush(sdl);
    const std::vector<uint8_t> drawn = frameBytes();
    ASSERT_EQ(copied.size(), drawn.size());
    const int width = renderer->getOutputWidth();
    size_t onOutlines = 0, elsewhere = 0;
    for (size_t i = 0; i < copied.size(); i += 4) {
        bool differs = false;
        for (size_t k = 0; k < 3; ++k) {
            differs |= std::abs(int(copied[i + k]) - int(drawn[i + k])) > 2;
        }
        if (!differs) {
            continue;
        }
        const int pixel = int(i / 4);
        (nearOutline(pixel % width, pixel / width) ? onOutlines : elsewhere) += 1;
    }
    EXPECT_EQ(elsewhere, 0u);
    // An edge may round the other way along its length, not more: a pixel for each of its own.
    float outlineLength = 0.f;
    for (const auto& o : outlines) {
        for (int i = 0; i < 4; ++i) {
            const SDL_FPoint a = o[size_t(i)], b = o[size_t((i + 1) % 4)];
            outlineLength += std::hypot(b.x - a.x, b.y - a.y);
        }
    }
    EXPECT_LT(float(onOutlines), outlineLength);
}

// On the software renderer a turned or scaled picture is filtered, as a GPU draws it, so fine
// lines and curves do not break into steps.
TEST_F(Renderer_, TurnedAndScaledPicturesAreFiltered) {
    startRendering(Size(200, 100), 300, 150);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int x = 0; x < 40; ++x) {
        SDL_Rect column{x, 0, 1, 40};
        SDL_FillRect(s, &column, x % 2 ? kWhite : 0xFF000000);
    }
    Texture* stripes = Texture::createWithSurface(s, "t/stripes");
    TextureCache::getInstance()->addTexture(stripes, "t/stripes");
    Sprite* turned = Sprite::createWithTexture(stripes);
    turned->setPosition(Vec2(50, 50));
    turned->setRotation(30);
    scene->addChild(turned);
    Sprite* upright = Sprite::createWithTexture(stripes);
    upright->setPosition(Vec2(150, 50));
    scene->addChild(upright);
    frame();
    frame(); // a scaled copy is kept from its second frame on

    // Greys between the lines, inside each picture's middle.
    auto greys = [&](int cx, int cy) {
        int n = 0;
        for (int y = cy - 15; y < cy + 15; ++y) {
            for (int x = cx - 15; x < cx + 15; ++x) {
                const uint32_t red = pixel(x, y) >> 16;
                n += red > 40 && red < 215;
            }
        }
        return n;
    };
    EXPECT_GT(greys(75, 75), 300); // of 900
    EXPECT_GT(greys(225, 75), 300);
}

// A picture that stays turned is turned once and kept; drawn from there it shows exactly what it
// showed turned straight onto the frame the first time, tinted, faded, mirrored or not, at any
// fraction of a pixel, so a frame drawn in part matches one drawn whole.
TEST_F(Renderer_, AKeptTurnedPictureMatchesOneTurnedOntoTheFrame) {
    startRendering(Size(300, 150), 450, 225);
    scene->addChild(LayerColor::create(Color4B(20, 40, 60, 255)));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 44, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 44; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Colours that change across it, and an edge that fades out.
            const uint32_t alpha = x < 3 || y > 40 ? 90u : 255u;
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                alpha << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 5) << 8 |
                uint32_t((x * y) % 256);
        }
    }
    Texture* card = Texture::createWithSurface(s, "t/card");
    TextureCache::getInstance()->addTexture(card, "t/card");
    const struct {
        float degrees;
        Vec2 at;
        bool mirrored;
        float scale;
        uint8_t opacity;
    } turns[] = {{23, {40.3f, 50.7f}, false, 0.9f, 255},
                 {-71, {120.6f, 100.2f}, true, 1.17f, 255},
                 {160, {200.f, 60.f}, false, 1.f, 140},
                 {8, {265.45f, 95.55f}, false, 1.33f, 255}};
    for (const auto& t : turns) {
        Sprite* turned = Sprite::createWithTexture(card);
        turned->setPosition(t.at);
        turned->setRotation(t.degrees);
        turned->setFlippedX(t.mirrored);
        turned->setScale(t.scale);
        turned->setOpacity(t.opacity);
        turned->setColor(t.opacity == 255 ? Color3B(255, 255, 255) : Color3B(255, 200, 120));
        scene->addChild(turned);
    }
    frame(); // turned straight onto the frame
    auto frameBytes = [&] {
        SDL_Surface* f = renderer->readPixels();
        std::vector<uint8_t> bytes(static_cast<uint8_t*>(f->pixels),
                                   static_cast<uint8_t*>(f->pixels) + f->h * f->pitch);
        SDL_FreeSurface(f);
        return bytes;
    };
    const std::vector<uint8_t> straight = frameBytes();
    const size_t keptBefore = renderer->getPainter().scaledCopies().size();
    renderer->rasterizeFrame(); // asked for again: kept, and drawn from there
    EXPECT_EQ(renderer->getPainter().scaledCopies().size(), keptBefore + std::size(turns));
    EXPECT_TRUE(straight == frameBytes());
}

// A window of another shape leaves margins round the design area. A background drawn past the
// design area shows there as far as it reaches, its own pixels, not a copy of what is inside;
// beyond, its outermost pixels run on to the frame's edge. Pictures of the screen stay cut at
// the design area's edge, scenery is not, and a shade over the design area covers everything.
TEST_F(Renderer_, MarginsShowTheBackgroundGoingOn) {
    // The design area's part green, the rest red, and one pixel round the edge blue.
    auto backdrop = [] {
        Texture* t = picture("t/scene", 240, 120, kBlue);
        SDL_Rect beyond{1, 1, 238, 118}, inside{20, 10, 200, 100};
        SDL_FillRect(t->getSurface(), &beyond, kRed);
        SDL_FillRect(t->getSurface(), &inside, kGreen);
        return t;
    };
    struct Case {
        int w, h;
        // Frame pixels showing the picture past the design area and its edge run on, and a
        // design point in the margins.
        SDL_Point beyond, edge;
        Vec2 margin;
    } cases[] = {{300, 100, {40, 50}, {10, 50}, {-5, 5}},     // wider: margins at the sides
                 {200, 200, {100, 45}, {100, 10}, {5, -5}},   // taller: above and below
                 {900, 200, {230, 100}, {20, 100}, {-5, 5}}}; // wider, scaled twice
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        startRendering(Size(200, 100), c.w, c.h);
        Sprite* background = Sprite::createWithTexture(backdrop());
        background->setPosition(Vec2(100, 50));
        scene->addChild(background);
        Sprite* card = square("t/white", kWhite, Vec2(195, 50), 30); // half past the design edge
        scene->addChild(card);
        Sprite* scenery = square("t/white", kWhite, Vec2(5, 5), 30);
        scenery->setScenery(true);
        scene->addChild(scenery);
        frame();
        const DesignFit fit = renderer->getQueue().fit();
        const auto at = [&](float x, float y) {
            const Vec2 p = fit.toPixels(Vec2(x, y));
            return pixel(int(p.x), int(p.y));
        };
        EXPECT_EQ(at(100, 30), 0x00FF00u) << "the design area";
        EXPECT_EQ(pixel(c.beyond.x, c.beyond.y), 0xFF0000u) << "the picture going on";
        EXPECT_EQ(pixel(c.edge.x, c.edge.y), 0x0000FFu) << "its edge run on";
        EXPECT_EQ(pixel(c.w - 1 - c.edge.x, c.h - 1 - c.edge.y), 0x0000FFu) << "and the other";
        EXPECT_EQ(at(190, 50), 0xFFFFFFu) << "the card inside";
        EXPECT_NE(at(205, 50), 0xFFFFFFu) << "the card cut at the design edge";
        EXPECT_EQ(at(c.margin.x, c.margin.y), 0xFFFFFFu) << "scenery past it";

        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
        frame();
        EXPECT_EQ(pixel(c.edge.x, c.edge.y), 0u) << "a shade over everything";
    }
}

// Atlas space and GPU textures follow the pictures' lives: pictures that come and go do not
// fill new pages, and a picture that outlives its renderer draws again in the next one.
TEST_F(Renderer_, PicturesOutliveOrPrecedeTheirRenderer) {
    startRendering(Size(100, 100), 100, 100);
    for (int round = 0; round < 100; ++round) {
        std::string key = "t/passing" + std::to_string(round);
        Sprite* s = Sprite::createWithTexture(picture(key, 256, 256, kGreen));
        s->setScale(0.1f);
        s->setPosition(Vec2(50, 50));
        scene->addChild(s);
        frame();
        s->removeFromParent();
        TextureCache::getInstance()->removeTextureForKey(key);
        frame();
    }
    EXPECT_EQ(renderer->getAtlasPageCount(), 1);

    Texture* kept = picture("t/kept", 20, 20, kBlue);
    scene->addChild(Sprite::createWithTexture(kept));
    frame();
    renderer = Renderer::createOffscreen(100, 100);
    Director::getInstance()->setSceneRenderer(renderer.get());
    Sprite* again = Sprite::createWithTexture(kept);
    again->setPosition(Vec2(50, 50));
    scene->addChild(again);
    frame();
    EXPECT_EQ(pixel(50, 50), 0x0000FFu);
}

// Text made at run time shares the cards' page, so labels between cards keep one batch, and
// labels that keep changing neither leak atlas space nor draw stale pixels once the strip fills.
TEST_F(Renderer_, RunTimePicturesShareTheCardsPage) {
    startRendering(Size(400, 200), 400, 200);
    auto runTime = [](int w, int h, uint32_t argb, Vec2 at) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        Sprite* sprite = Sprite::createWithTexture(Texture::createWithSurface(s, ""));
        sprite->setPosition(at);
        return sprite;
    };
    scene->addChild(square("t/a", kRed, Vec2(30, 30)));
    scene->addChild(runTime(30, 20, kGreen, Vec2(80, 30)));
    scene->addChild(square("t/b", kBlue, Vec2(130, 30)));
    frame();
    EXPECT_EQ(renderer->getLastBatchCount(), 1);
    EXPECT_EQ(pixel(80, 170), 0x00FF00u);

    Sprite* changing = nullptr;
    const uint32_t colours[] = {kRed, kGreen, kBlue, kWhite};
    for (int round = 0; round < 120; ++round) {
        if (changing) {
            changing->removeFromParent();
        }
        changing = runTime(900, 100, colours[round % 4], Vec2(250, 140));
        scene->addChild(changing);
        frame();
        ASSERT_EQ(pixel(250, 60), colours[round % 4] & 0xFFFFFFu) << "round " << round;
    }
    frame();
    EXPECT_EQ(renderer->getLastBatchCount(), 1);
    EXPECT_EQ(renderer->getAtlasPageCount(), 1);
    EXPECT_EQ(pixel(80, 170), 0x00FF00u);
}

// Atlas pages start as tall as what they hold and grow as pictures arrive; the pictures already
// there keep showing, and so do those queued in the same frame before the page grew.
TEST_F(Renderer_, AtlasPagesGrowAsTheyFill) {
    startRendering(Size(400, 200), 400, 200);
    scene->addChild(square("t/first", kRed, Vec2(20, 180), 30));
    frame();
    ASSERT_EQ(renderer->getAtlasPageCount(), 1);
    EXPECT_EQ(renderer->getAtlasPageHeight(0),
              Renderer::kTextStripHeight + Renderer::kAtlasFirstHeight);
    for (int i = 0; i < 12; ++i) {
        Sprite* big = square("t/big" + std::to_string(i), i % 2 ? kGreen : kBlue,
                             Vec2(100.f + float(i) * 20.f, 100), 200);
        big->setScale(0.15f);
        scene->addChild(big);
    }
    frame();
    EXPECT_EQ(renderer->getAtlasPageCount(), 1);
    EXPECT_EQ(renderer->getAtlasPageHeight(0), 1024); // two rows, under the strip
    EXPECT_EQ(pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(pixel(100, 100), 0x0000FFu);
    EXPECT_EQ(pixel(100 + 11 * 20, 100), 0x00FF00u);
    // Two more rows: one step taller, not twice as tall.
    for (int i = 0; i < 12; ++i) {
        Sprite* big =
            square("t/more" + std::to_string(i), kRed, Vec2(100.f + float(i) * 20.f, 40), 300);
        big->setScale(0.1f);
        scene->addChild(big);
    }
    frame();
    EXPECT_EQ(renderer->getAtlasPageCount(), 1);
    EXPECT_EQ(renderer->getAtlasPageHeight(0), 1024 + Renderer::kAtlasGrowthStep);
    EXPECT_EQ(pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(pixel(100 + 11 * 20, 100), 0x00FF00u);
    EXPECT_EQ(pixel(100, 160), 0xFF0000u);
}

// Without a renderer the scene graph is not walked at all.
TEST_F(Renderer_, HeadlessFramesDrawNothing) {
    startRendering(Size(100, 100), 100, 100);
    auto* counter = new CountingNode();
    counter->init();
    counter->autorelease();
    scene->addChild(counter);
    frame();
    EXPECT_EQ(counter->draws, 1);
    Director::getInstance()->setSceneRenderer(nullptr);
    Director::getInstance()->stepFrames(5);
    EXPECT_EQ(counter->draws, 1);
}
