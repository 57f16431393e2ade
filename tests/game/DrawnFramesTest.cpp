#include "app/AppDelegate.h"
#include "app/TablePointFinder.h"
#include "dialogs/HowToPlayLayer.h"
#include "menus/LevelButton.h"
#include "menus/XpButton.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "Solver.h"
#include "data/CLevel.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<uint8_t> frameBytes(engine::Renderer& renderer) {
    SDL_Surface* s = renderer.readPixels();
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(s->pixels),
                               static_cast<uint8_t*>(s->pixels) + s->h * s->pitch);
    SDL_FreeSurface(s);
    return bytes;
}

size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    }
    return n;
}

} // namespace

// The game played through its screens as the window draws it, every frame, only where it
// changed: each frame shows exactly what the same frame drawn whole shows, and no frame changed
// without the scene saying so (the loop sleeps on that word). The window is wider than the
// design's shape, so the margins and scaled copies are drawn too.
TEST(DrawnFramesTest, EveryDamagedFrameShowsTheWholeFrame) {
    GameHarness h(1280, 640);
    h.start<AppDelegate>();
    h.drawEveryFrame();
    engine::Renderer* renderer = h.renderer();
    renderer->setCheckUnchangedFrames(true);
    int partial = 0, still = 0, checked = 0;
    auto run = [&](float seconds) {
        for (int i = 0; i < int(std::ceil(seconds * 60.f)); ++i) {
            h.frames(1);
            const engine::FrameDamage& damage = renderer->getLastDamage();
            still += damage.empty();
            partial += !damage.empty() && !damage.whole();
            const std::vector<uint8_t> damaged = frameBytes(*renderer);
            renderer->rasterizeFrame();
            ASSERT_EQ(differingPixels(damaged, frameBytes(*renderer)), 0u) << "frame " << checked;
            ++checked;
        }
    };
    auto tap = [&](engine::Node* node) {
        ASSERT_NE(node, nullptr);
        h.tapNode(node);
    };
    run(0.6f);
    run(1.5f); // the title, its buttons sliding in and its logo breathing
    tap(h.findByName("btn_start"));
    run(1.0f);
    tap(h.findByName("chapter0"));
    run(1.0f);
    for (LevelButton* tile : h.findAll<LevelButton>()) {
        if (tile->getLevel() == 1) {
            tap(static_cast<engine::Node*>(tile->getTileButton()));
        }
    }
    run(1.6f); // the fade and the first level's guide springing open
    auto* guide = h.find<HowToPlayLayer>();
    ASSERT_NE(guide, nullptr);
    tap(guide->getOkButton());
    run(1.6f); // the fade and the deal
    CMainGameLayer* table = h.find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    CLevel file;
    file.level = 1;
    file.ParseLevelData();
    const levelgen::SolveResult solved =
        levelgen::solve(file, levelgen::DesignSize{h.designSize().width, h.designSize().height});
    int plays = 0;
    for (const levelgen::SolverMove& move : solved.line) {
        if (move.kind != levelgen::SolverMove::Play || plays == 4) {
            break;
        }
        for (CCardNode* card : table->tableCards) {
            if (card->index == move.index) {
                if (auto p = TablePointFinder::cardPoint(*table, card)) {
                    h.tap(*p);
                    ++plays;
                }
                break;
            }
        }
        run(0.7f);
    }
    EXPECT_EQ(plays, 4);
    run(1.0f); // the table at rest, the hint's glow
    h.pressBack();
    run(0.8f); // the back key pauses: the dialog springs open over a shade
    EXPECT_EQ(renderer->getUnreportedChanges(), 0);
    EXPECT_GT(partial, checked / 3);
    EXPECT_GT(still, 0);
}
