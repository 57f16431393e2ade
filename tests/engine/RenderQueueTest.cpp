#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

SDL_Texture* fakePage(int n) {
    return reinterpret_cast<SDL_Texture*>(uintptr_t(0x1000 * n));
}

void quad(RenderQueue& q, SDL_Texture* page, BlendMode blend, uint8_t alpha = 255) {
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const SDL_FPoint uv[4] = {};
    q.addQuad(page, corners, uv, Color4B(255, 255, 255, alpha), blend);
}

} // namespace

// Consecutive quads on one page with one blend mode share a call; any change of page or blend
// mode starts a new one, because merging across it would change what is drawn on top.
TEST(RenderQueue, MergesOnlyConsecutiveQuadsOfTheSamePageAndBlend) {
    RenderQueue q;
    q.begin(Size(100, 100), 100, 100);
    quad(q, fakePage(1), BlendMode::Normal);
    quad(q, fakePage(1), BlendMode::Normal);
    quad(q, fakePage(1), BlendMode::Additive);
    quad(q, fakePage(1), BlendMode::Additive);
    quad(q, fakePage(2), BlendMode::Additive);
    quad(q, fakePage(1), BlendMode::Normal);
    quad(q, fakePage(1), BlendMode::Normal, 0); // invisible: skipped, does not split
    quad(q, fakePage(1), BlendMode::Normal);
    const auto& b = q.batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].vertexCount, 8);
    EXPECT_EQ(b[1].blend, BlendMode::Additive);
    EXPECT_EQ(b[2].page, fakePage(2));
    EXPECT_EQ(b[3].vertexCount, 8);
    EXPECT_EQ(b[3].firstVertex, 20);
    EXPECT_EQ(q.quadCount(), 7u);
}

// Design points to frame pixels: one scale for both axes, the design area centred on whole
// pixels, y flipped.
TEST(RenderQueue, MapsDesignPointsToPixelsEvenlyAndCentred) {
    RenderQueue q;
    q.begin(Size(960, 640), 480, 640); // half size: rows 160 to 480
    AffineTransform world = makeTranslation(100, 100);
    q.addColorRect(Rect(0, 0, 200, 50), world, Color4B::kWhite, BlendMode::Normal);
    const auto& v = q.vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].position.x, 50.f);  // bottom-left
    EXPECT_FLOAT_EQ(v[0].position.y, 430.f); // 480 - 100 / 2
    EXPECT_FLOAT_EQ(v[2].position.x, 150.f); // top-right
    EXPECT_FLOAT_EQ(v[2].position.y, 405.f);
    EXPECT_EQ(q.contentClip().y, 160);
    EXPECT_EQ(q.contentClip().h, 320);
}
