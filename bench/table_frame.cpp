// The card table's busiest moments at 1136 x 640: a full deal flying in while five bats cross the
// screen, then a run of plays with their score sparks, coins, combo captions, bonus sparks and
// cover bursts. Each frame as the game draws it (built, compared with the last one, only what
// changed drawn) beside plain SDL drawing the same frame's quads whole, one SDL_RenderCopyExF (or
// fill) per quad from the same page, source rectangle, colour and blend: on SDL's software
// renderer offscreen and, where there is a display, in a window. The game's update is timed
// apart.
#include "GameServices.h"
#include "PlainSdl.h"
#include "app/ScratchProfile.h"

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
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/desktop/GLViewDesktop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Plays the next move of the winning line the way a lifted finger does, once it can be made.
class LineStepper {
public:
    LineStepper(CMainGameLayer* table, std::vector<levelgen::SolverMove> line)
        : table_(table), line_(std::move(line)) {}

    void step() {
        if (next_ >= line_.size() || table_->gameOver) {
            return;
        }
        const levelgen::SolverMove& move = line_[next_];
        if (move.kind == levelgen::SolverMove::Draw) {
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
    std::vector<levelgen::SolverMove> line_;
    size_t next_ = 0;
};

// What the frame drew, as plain SDL calls: for each quad its picture's rectangle on the page,
// the rectangle it lands on, turned about its centre, mirrored where the picture is.
std::vector<plain::Quad> plainQuadsOf(const RenderQueue& queue) {
    std::vector<plain::Quad> out;
    const auto& v = queue.vertices();
    for (size_t q = 0; q < queue.quadCount(); ++q) {
        const RenderQueue::Batch& batch = queue.batches()[size_t(queue.quads()[q].batch)];
        const SDL_Vertex* c = v.data() + 4 * q;
        plain::Quad p;
        p.color = c[0].color;
        p.blend = batch.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        float minX = c[0].position.x, maxX = minX, minY = c[0].position.y, maxY = minY;
        for (int i = 1; i < 4; ++i) {
            minX = std::min(minX, c[i].position.x);
            maxX = std::max(maxX, c[i].position.x);
            minY = std::min(minY, c[i].position.y);
            maxY = std::max(maxY, c[i].position.y);
        }
        if (!batch.page) {
            p.dst = SDL_FRect{minX, minY, maxX - minX, maxY - minY};
            out.push_back(p);
            continue;
        }
        int pw = 1, ph = 1;
        SDL_QueryTexture(batch.page, nullptr, nullptr, &pw, &ph);
        p.texture = batch.page;
        const float u0 = c[0].tex_coord.x, u1 = c[1].tex_coord.x;
        const float vBottom = c[0].tex_coord.y, vTop = c[3].tex_coord.y;
        p.src = SDL_Rect{int(std::lround(std::min(u0, u1) * pw)),
                         int(std::lround(std::min(vBottom, vTop) * ph)),
                         int(std::lround(std::fabs(u1 - u0) * pw)),
                         int(std::lround(std::fabs(vBottom - vTop) * ph))};
        // The picture's rightward and downward directions on screen.
        const float ux = (c[1].position.x - c[0].position.x) * (u1 >= u0 ? 1.f : -1.f);
        const float uy = (c[1].position.y - c[0].position.y) * (u1 >= u0 ? 1.f : -1.f);
        const float vx = (c[0].position.x - c[3].position.x) * (vBottom >= vTop ? 1.f : -1.f);
        const float vy = (c[0].position.y - c[3].position.y) * (vBottom >= vTop ? 1.f : -1.f);
        const bool mirrored = ux * vy - uy * vx < 0.f;
        p.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        p.angle = (mirrored ? std::atan2(-vx, vy) : std::atan2(uy, ux)) * 180.0 / M_PI;
        const float cx = (c[0].position.x + c[2].position.x) / 2.f;
        const float cy = (c[0].position.y + c[2].position.y) / 2.f;
        p.dst = plain::centred(cx, cy, std::hypot(ux, uy), std::hypot(vx, vy));
        out.push_back(p);
    }
    return out;
}

struct Sample {
    double ours, plain;
    bool partial; // only part of the frame was drawn again
    int sdlCalls, plainCalls, batches;
    double damaged; // fraction of the frame
};

// The deal and the plays, frame after frame, on `renderer`.
std::vector<Sample> play(Renderer& renderer, const levelgen::SolveResult& solved, bool window) {
    Director* director = Director::getInstance();
    std::vector<Sample> samples;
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
            return samples;
        }
        layer->flyCard(); // five bats over the deal
        LineStepper stepper(layer, solved.line);
        const float dt = float(director->getAnimationInterval());
        const double area = double(renderer.getOutputWidth()) * renderer.getOutputHeight();
        for (int frame = 0; frame < kDealFrames + kPlayFrames; ++frame) {
            if (frame >= kDealFrames && (frame - kDealFrames) % kFramesPerPlay == 0) {
                stepper.step();
            }
            director->mainLoop(dt); // the game's own work, not drawn
            const double t0 = plain::nowMs();
            renderer.renderFrame(director->getRunningScene());
            const double t1 = plain::nowMs();
            if (frame % 2 == 1) {
                continue; // drawn whole after the plain frame below: not timed
            }
            const FrameDamage& damage = renderer.getLastDamage();
            Sample s{t1 - t0,
                     0,
                     !damage.empty() && !damage.whole(),
                     renderer.getLastSdlCalls(),
                     0,
                     renderer.getLastBatchCount(),
                     double(damage.area()) / area};
            // Plain SDL draws the same quads whole, into the same target; the next frame of
            // ours is then drawn whole, and not timed.
            const std::vector<plain::Quad> quads = plainQuadsOf(renderer.getQueue());
            const double t2 = plain::nowMs();
            s.plainCalls = plain::draw(renderer.getSDLRenderer(), quads);
            if (window) {
                SDL_RenderPresent(renderer.getSDLRenderer());
            }
            s.plain = plain::nowMs() - t2;
            renderer.invalidate();
            samples.push_back(s);
        }
    }
    return samples;
}

void report(const char* prefix, std::vector<Sample> samples) {
    auto med = [&](auto field, const std::vector<Sample>& from) {
        std::vector<double> v;
        for (const Sample& s : from) {
            v.push_back(double(field(s)));
        }
        return median(v);
    };
    std::vector<Sample> partial;
    for (const Sample& s : samples) {
        if (s.partial) {
            partial.push_back(s);
        }
    }
    // The busiest tenth: the frames with the most for plain SDL to draw.
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.plain > b.plain; });
    std::vector<Sample> busiest(samples.begin(),
                                samples.begin() + long(std::max<size_t>(1, samples.size() / 10)));
    const double oursMs = med([](const Sample& s) { return s.ours; }, samples);
    const double plainMs = med([](const Sample& s) { return s.plain; }, samples);
    std::printf("%sframes: %zu\n", prefix, samples.size());
    std::printf("%spartial frames: %zu\n", prefix, partial.size());
    std::printf("%sdamaged fraction: %.3f\n", prefix,
                med([](const Sample& s) { return s.damaged; }, samples));
    std::printf("%sbatches: %.0f\n", prefix,
                med([](const Sample& s) { return s.batches; }, samples));
    std::printf("%ssdl calls: %.0f\n", prefix,
                med([](const Sample& s) { return s.sdlCalls; }, samples));
    std::printf("%splain sdl calls: %.0f\n", prefix,
                med([](const Sample& s) { return s.plainCalls; }, samples));
    std::printf("%sms: %.3f\n", prefix, oursMs);
    std::printf("%splain ms: %.3f\n", prefix, plainMs);
    std::printf("%sbusiest ratio: %.3f\n", prefix,
                med([](const Sample& s) { return s.ours; }, busiest) /
                    med([](const Sample& s) { return s.plain; }, busiest));
    if (!partial.empty()) {
        std::printf("%spartial ratio: %.3f\n", prefix,
                    med([](const Sample& s) { return s.ours; }, partial) /
                        med([](const Sample& s) { return s.plain; }, partial));
    }
    std::printf("%sratio: %.3f\n", prefix, oursMs / plainMs);
}

} // namespace

int main(int, char** argv) {
    setLogToStderr(false);
    const ScratchProfile scratch;
    const std::string profile = scratch.file();
    KeyValueStore::setPath(profile);
    AudioEngine::setBackend(std::make_unique<SilentAudioBackend>());
    FileUtils::getInstance()->configure("", argv[0]);

    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createHeadless("table_frame", Size(kWidth, kHeight)));
    director->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight,
                                                       ResolutionPolicy::EXACT_FIT);
    CLevel file;
    file.level = kTheme * 100 + kLevel;
    file.ParseLevelData();
    const levelgen::SolveResult solved =
        levelgen::solve(file, levelgen::DesignSize{float(kWidth), float(kHeight)});

    std::vector<Sample> software, window;
    {
        auto renderer = Renderer::createOffscreen(kWidth, kHeight);
        if (!renderer) {
            std::fprintf(stderr, "table_frame: no offscreen renderer\n");
            return 1;
        }
        software = play(*renderer, solved, false);
        director->reset(false);
        TextureCache::getInstance()->removeAll();
    }
    if (bench::haveDisplay()) {
        if (GLViewDesktop* view =
                GLViewDesktop::create("table_frame", Size(kWidth, kHeight), false)) {
            view->retain();
            view->show();
            auto renderer =
                Renderer::createForWindow(view->getWindow(), view->getRendererChoice().gpu);
            if (renderer) {
                std::printf("window renderer: %s\n", renderer->isSoftware() ? "software" : "gpu");
                window = play(*renderer, solved, true);
            }
            director->reset(false);
            TextureCache::getInstance()->removeAll();
            renderer.reset();
            view->end();
            view->release();
        }
    }
    if (!window.empty()) {
        report("window ", window);
    }
    report("", software);

    director->reset();
    TextureCache::getInstance()->removeAll();
    AutoreleasePool::getInstance()->clear();
    AudioEngine::setBackend(nullptr);
    return 0;
}
