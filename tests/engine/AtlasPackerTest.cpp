#include "engine/render/AtlasPacker.h"

#include <gtest/gtest.h>

#include <vector>

using engine::AtlasPacker;

namespace {

struct Placed {
    int x, y, w, h;
};

bool overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

// A full deck of faces plus the small pictures mixed in must share one page, inside it,
// without touching each other (the padding is what keeps filtering from bleeding).
TEST(AtlasPacker, PacksADeckAndSmallPicturesOnOnePageWithoutOverlap) {
    AtlasPacker packer(2048, 2048, 2);
    std::vector<Placed> placed;
    auto add = [&](int w, int h) {
        auto slot = packer.insert(w, h);
        ASSERT_TRUE(slot) << w << "x" << h << " after " << placed.size();
        placed.push_back({slot->x, slot->y, w + 2, h + 2});
    };
    for (int i = 0; i < 70; ++i) {
        add(86, 138);
        if (i % 5 == 0) {
            add(32, 32);
        }
        if (i % 9 == 0) {
            add(200, 70);
        }
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_GE(placed[i].x, 0);
        EXPECT_GE(placed[i].y, 0);
        EXPECT_LE(placed[i].x + placed[i].w - 2, 2048);
        EXPECT_LE(placed[i].y + placed[i].h - 2, 2048);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(overlap(placed[i], placed[j])) << i << " and " << j;
        }
    }
}

TEST(AtlasPacker, RefusesWhatDoesNotFitAndStartsOverAfterReset) {
    AtlasPacker packer(256, 256, 0);
    EXPECT_FALSE(packer.insert(257, 10));
    EXPECT_FALSE(packer.insert(0, 10));
    // Exactly the page, then nothing more.
    ASSERT_TRUE(packer.insert(256, 256));
    EXPECT_FALSE(packer.insert(1, 1));
    packer.reset();
    auto slot = packer.insert(128, 128);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->x, 0);
    EXPECT_EQ(slot->y, 0);
    // Four quarters fill the page exactly.
    EXPECT_TRUE(packer.insert(128, 128));
    EXPECT_TRUE(packer.insert(128, 128));
    EXPECT_TRUE(packer.insert(128, 128));
    EXPECT_FALSE(packer.insert(1, 1));
}
