// The card table's busiest moments at 1136 x 640: a full deal flying in while five bats cross the
// screen, then a run of plays with their score sparks, coins, combo captions, bonus sparks and
// cover bursts. Each frame is timed whole (update plus offscreen drawing), beside the same quads
// pushed straight through SDL, and the next one without rasterising (the game's own work: logic
// plus the scene graph and its batches).
#include "Solver.h"

#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CLevel.h"
#include "data/CUserData.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr int kTheme = 5, kLevel = 80; // 34 cards and five kinds of cover
constexpr int kRuns = 5;
constexpr int kDealFrames = 70;  // the deal flies for 1 s, the first draw lands at 0.5 s
constexpr int kPlayFrames = 120; // then a play every 4 frames
constexpr int kFramesPerPlay = 4;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Plays the next move of the winning line the way a lifted finger does, once it can be made.
class LineStepper {
public:
    LineStepper(CMainGameLayer* table, std::vector<SolverMove> line)
        : table_(table), line_(std::move(line)) {}

    void step() {
        if (next_ >= line_.size() || table_->gameOver) {
            return;
        }
        const SolverMove& move = line_[next_];
        if (move.kind == SolverMove::Draw) {
            if (table_->incomingCards == 0) {
                table_->popDeckCard(false);
                ++next_;
            }
            return;
        }
        for (CCardNode* card : table_->tableCards) {
            if (card->index == move.index && card->prop != PROP_IVY_COPY) {
                if (card->isFront && card->coverCount == 0 &&
                    CMainGameLayer::isAdjacent(card, table_->foundationCard)) {
                    if (card->prop != PROP_IVY) {
                        table_->tableCards.remove(card);
                    }
                    table_->flyAwayCard(card);
                    ++next_;
                }
                return;
            }
        }
        ++next_; // a card the deal made a sword: it left by itself
    }

private:
    CMainGameLayer* table_;
    std::vector<SolverMove> line_;
    size_t next_ = 0;
};

} // namespace

int main(int, char** argv) {
    setLogToStderr(false);
    const std::string profile = (std::filesystem::temp_directory_path() /
                                 ("gloamdeck-table-frame-" + std::to_string(getpid()) + ".db"))
                                    .string();
    KeyValueStore::setPath(profile);
    AudioEngine::setBackend(std::make_unique<SilentAudioBackend>());
    FileUtils::getInstance()->configure("", argv[0]);

    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createHeadless("table_frame", Size(kWidth, kHeight)));
    director->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight,
                                                       ResolutionPolicy::EXACT_FIT);
    auto renderer = Renderer::createOffscreen(kWidth, kHeight);
    if (!renderer) {
        std::fprintf(stderr, "table_frame: no offscreen renderer\n");
        return 1;
    }
    SDL_Renderer* sdl = renderer->getSDLRenderer();

    CLevel file;
    file.level = kTheme * 100 + kLevel;
    file.ParseLevelData();
    const SolveResult solved = solve(file, DesignSize{float(kWidth), float(kHeight)});

    std::vector<double> bare, ours, scene, calls;
    int drawCalls = 0;
    size_t quads = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::srand(unsigned(run + 1));
        Singleton<CCardInfoManager>::destroyForTests();
        Singleton<CUserData>::instance()->SetActiveLevel(0); // every run a first attempt
        Scene* table = CMainGameLayer::createScene(kLevel, kTheme, false);
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(table);
        } else {
            director->replaceScene(table);
            director->mainLoop(0.f);
        }
        CMainGameLayer* layer = nullptr;
        for (Node* child : director->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<CMainGameLayer*>(child)) {
                layer = found;
            }
        }
        if (layer == nullptr) {
            std::fprintf(stderr, "table_frame: no table\n");
            return 1;
        }
        layer->flyCard(); // five bats over the deal
        LineStepper stepper(layer, solved.line);
        const float dt = float(director->getAnimationInterval());
        for (int frame = 0; frame < kDealFrames + kPlayFrames; frame += 2) {
            if (frame >= kDealFrames && (frame - kDealFrames) % kFramesPerPlay == 0) {
                stepper.step();
            }
            const double t0 = nowMs();
            director->setSceneRenderer(renderer.get());
            director->mainLoop(dt);
            director->setSceneRenderer(nullptr);
            const double t1 = nowMs();
            drawCalls = std::max(drawCalls, renderer->getLastBatchCount());
            calls.push_back(renderer->getLastBatchCount());
            quads = std::max(quads, renderer->getQueue().quadCount());

            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            renderer->getQueue().submit(sdl);
            SDL_RenderFlush(sdl);
            const double t2 = nowMs();

            director->mainLoop(dt);
            renderer->buildFrame(director->getRunningScene());
            const double t3 = nowMs();
            ours.push_back(t1 - t0);
            bare.push_back(t2 - t1);
            scene.push_back(t3 - t2);
        }
    }
    const double bareMs = median(bare), oursMs = median(ours), sceneMs = median(scene);
    std::printf("frames: %zu\n", ours.size());
    std::printf("atlas pages: %d\n", renderer->getAtlasPageCount());
    std::printf("quads: %zu\n", quads);
    std::printf("bare: %.3f ms\n", bareMs);
    std::printf("ours: %.3f ms\n", oursMs);
    std::printf("scene: %.3f ms\n", sceneMs);
    std::printf("median draw calls: %.0f\n", median(calls));
    std::printf("draw calls: %d\n", drawCalls); // the busiest frame's
    std::printf("ratio: %.3f\n", oursMs / bareMs);

    director->reset();
    renderer.reset();
    TextureCache::getInstance()->removeAll();
    AutoreleasePool::getInstance()->clear();
    AudioEngine::setBackend(nullptr);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(profile + suffix);
    }
    return 0;
}
