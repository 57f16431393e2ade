/*
 * Takes the running game from scene to scene and writes a numbered PNG at each stop. run() makes
 * the folder, then visits the menus, a won and a lost table, the obstacle levels and the guide. A
 * stop brings up a screen, lets frames pass until its movement has died down and calls snap(). One
 * pair of counters runs through the whole walk, and the failure count decides the value run()
 * returns.
 */
#include "app/Tour.h"
#include "dialogs/HowToPlayLayer.h"

#include "app/FrameDriver.h"
#include "app/TablePointFinder.h"
#include "data/CLevel.h"
#include "data/CardType.h"
#include "dialogs/CMainGameScoreLayer.h"
#include "dialogs/MainGamePauseLayer.h"
#include "dialogs/ModelLayer.h"
#include "dialogs/RateNode.h"
#include "menus/GameSelectLayer.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

using engine::Director;

namespace {

// The results of the waits in this file are not looked at: a screen that never comes shows up as a
// wrong picture and does not stop the tour.
constexpr float kPatience = 10.f;

} // namespace

Tour::Tour(FrameDriver& driver, std::string dir, LineSource lines)
    : driver_(driver), dir_(std::move(dir)), lines_(std::move(lines)) {}

Tour::~Tour() = default;

bool Tour::snap(const std::string& name) {
    Director* director = Director::getInstance();
    // Made at the first picture and kept, so the frame size of that moment holds for the whole
    // tour.
    if (!renderer_) {
        const engine::Size frame = director->getOpenGLView()->getFrameSize();
        renderer_ = engine::Renderer::createOffscreen(static_cast<int>(frame.width),
                                                      static_cast<int>(frame.height));
    }
    char numbered[16];
    // Gives "01-loading.png", "02-title.png" and so on, so the files sort in the order of the
    // walk. The number goes up even when the picture fails. The largest int, the dash and the
    // closing zero take 12 of the 16 bytes.
    std::snprintf(numbered, sizeof numbered, "%02d-", ++count_);
    const std::string path = (std::filesystem::path(dir_) / (numbered + name + ".png")).string();
    // The chain fixes the order: renderer, scene, drawing, saving. The comma with true drops
    // whatever renderFrame() yields, so only a missing renderer or scene, or a failed save, makes
    // the picture fail.
    const bool ok = renderer_ && director->getRunningScene() != nullptr &&
                    (renderer_->renderFrame(director->getRunningScene()), true) &&
                    renderer_->saveFramePNG(path);
    std::printf("tour: %s %s\n", path.c_str(), ok ? "saved" : "FAILED");
    std::fflush(stdout);
    failures_ += ok ? 0 : 1;
    return ok;
}

int Tour::run() {
    std::error_code error;
    // With an error code passed in, a failure is reported and not thrown, and a folder that
    // already exists is no error.
    std::filesystem::create_directories(dir_, error);
    if (error) {
        std::fprintf(stderr, "tour: cannot make %s: %s\n", dir_.c_str(), error.message().c_str());
        return 1;
    }
    screens();
    table();
    obstacles();
    guide();
    std::printf("tour: %d pictures, %d failed\n", count_, failures_);
    return failures_ == 0 ? 0 : 1;
}

void Tour::screens() {
    driver_.frames(2);
    snap("loading");
    driver_.waitFor([&] { return driver_.find<WelcomeLayer>() != nullptr; }, kPatience);
    settle(1.5f);
    snap("title");

    // The back key opens the exit prompt; a tap outside its panel closes it.
    driver_.pressBack();
    settle(1.5f);
    snap("exit-prompt");
    driver_.tap(engine::Vec2(4.f, 4.f));
    driver_.frames(2);

    // This panel is built by hand and laid over the title, not reached by taps. If a piece of it
    // cannot be made, the picture is left out and failures_ stays as it was.
    if (WelcomeLayer* welcome = driver_.find<WelcomeLayer>()) {
        RateNode* panel = RateNode::create();
        ModelLayer* frame = panel != nullptr ? ModelLayer::create() : nullptr;
        if (frame != nullptr) {
            const engine::Size size = Director::getInstance()->getWinSize();
            frame->addModelNode(panel, engine::Vec2(size.width / 2.f, size.height / 2.f));
            welcome->addChild(frame, 100);
            settle(0.5f);
            snap("rate-prompt");
            frame->removeFromParent();
            driver_.frames(1);
        }
    }

    if (engine::Node* shopButton = driver_.findByName("btn_shop")) {
        driver_.tapNode(shopButton);
        settle(1.5f);
        // The prices come from the store's own thread, in its time, not the frames'.
        driver_.waitFor(
            [&] {
                // dynamic_cast lets a null pass through, so a label not yet built and one still
                // empty both keep the wait going.
                auto* price = dynamic_cast<engine::ui::Text*>(driver_.findByName("price8"));
                return price != nullptr && !price->getString().empty();
            },
            kPatience);
        snap("shop");
        // A purchase puts up the shield with its spinner until the store answers.
        if (engine::Node* package = driver_.findByName("package1")) {
            driver_.tapNode(package);
            settle(0.3f);
            snap("shop-spinner");
        }
        Director::getInstance()->replaceScene(WelcomeLayer::scene());
        driver_.frames(2);
    }

    Director::getInstance()->replaceScene(ThemeSelectLayer::scene(0));
    settle(1.5f);
    snap("chapters");
    Director::getInstance()->replaceScene(ThemeSelectLayer::scene(3));
    settle(1.5f);
    snap("chapters-locked");
    Director::getInstance()->replaceScene(GameSelectLayer::scene(0));
    settle(1.5f);
    snap("levels");
}

// Used after the win and after the loss. The ad gets one picture in the whole tour but is closed
// each time, or it would cover the result the caller snaps next.
void Tour::waitForResult() {
    // The rows of the breakdown come one by one; the buttons come last.
    driver_.waitFor(
        [&] {
            CMainGameScoreLayer* result = driver_.find<CMainGameScoreLayer>();
            return result != nullptr && result->getNextButton() != nullptr;
        },
        kPatience);
    settle(1.f);
    // The result screen brings a house ad up over it; the player closes it.
    if (driver_.findByName("adClose") != nullptr) {
        if (!houseAdSaved_) {
            snap("house-ad");
            houseAdSaved_ = true;
        }
        driver_.closeAd();
        settle(0.5f);
    }
}

void Tour::settle(float seconds) {
    // Counts 60 frames to the second: 1.5 runs 90 frames and 4.5 runs 270. A fraction of a frame
    // is cut off.
    driver_.frames(static_cast<int>(seconds * 60.f));
}

CMainGameLayer* Tour::openTable(int theme, int level) {
    // createScene() takes the level first and the theme second, the other way round from this
    // method. Both are ints, so a swap would compile without complaint.
    Director::getInstance()->replaceScene(CMainGameLayer::createScene(level, theme, false));
    driver_.frames(2);
    return driver_.find<CMainGameLayer>();
}

void Tour::table() {
    CMainGameLayer* table = openTable(0, 1);
    if (table == nullptr) {
        ++failures_;
        return;
    }
    settle(4.5f); // the start banner has gone
    snap("table-dealt");
    // Without a line for this table the won half is skipped, and the lost half below still runs.
    const auto line = lines_(0, 1, Director::getInstance()->getWinSize());
    if (line) {
        // One player serves both halves, since it remembers its place: of 21 moves it plays 10
        // before the pause, and play() goes on with move 10.
        TableLinePlayer player(driver_, table);
        player.playSome(*line, line->size() / 2);
        driver_.frames(10);
        snap("mid-play");

        driver_.tapNode(table->pauseButton);
        settle(1.5f);
        snap("pause");
        if (MainGamePauseLayer* pause = driver_.find<MainGamePauseLayer>()) {
            driver_.tapNode(pause->getChildByName("btn_continue"));
            settle(0.5f);
        }
        const std::string failure = player.play(*line);
        if (!failure.empty()) {
            // A line that goes wrong is only printed and does not count in failures_, which is
            // about pictures.
            std::printf("tour: level 1: %s\n", failure.c_str());
        }
        waitForResult();
        snap("result-won");
    }

    // Drawing the whole deck without playing leads to the offer, and declining it to a loss.
    table = openTable(0, 2);
    if (table == nullptr) {
        ++failures_;
        return;
    }
    settle(1.5f);
    // The cap of 60 ends the loop should the taps stop drawing cards; otherwise the empty deck
    // ends it.
    for (int draws = 0; draws < 60 && !table->deckCards.empty(); ++draws) {
        driver_.tap(TablePointFinder::deckPoint(*table));
        settle(0.4f);
    }
    settle(1.f);
    if (table->endButton != nullptr) {
        driver_.tapNode(table->endButton);
    }
    settle(1.5f);
    snap("offer");
    driver_.tap(engine::Vec2(4.f, 4.f));
    waitForResult();
    snap("result-lost");
}

void Tour::guide() {
    // The first level's guide, as a new player meets it before the first deal.
    Director::getInstance()->replaceScene(HowToPlayLayer::scene(nullptr));
    settle(1.5f);
    snap("how-to-play");
}

void Tour::obstacles() {
    // The first level that shows each obstacle, dealt and settled.
    struct Kind {
        int prop;
        int id;
        const char* name;
    };
    // Each row searches by prop or by id. The other field holds a filler, 0 for the id or -1 for
    // the prop, and the search is right only while no card in a level carries that filler.
    const Kind kinds[] = {
        {PROP_ICE, 0, "ice"},           {PROP_SNOW, 0, "snow"},        {PROP_ROCK, 0, "rock"},
        {PROP_IVY, 0, "ivy"},           {PROP_OPEN, 0, "open"},        {PROP_RED_ICE, 0, "red-ice"},
        {PROP_RED_SNOW, 0, "red-snow"}, {-1, kHammerCardId, "hammer"}, {-1, kSwordCardId, "sword"}};
    for (const Kind& kind : kinds) {
        for (int n = 1; n <= Autoplay::kAllLevels; ++n) {
            CLevel file;
            file.level = n;
            file.ParseLevelData();
            const bool has = std::any_of(file.cards.begin(), file.cards.end(), [&](const auto& c) {
                return c.id == kind.id || c.prop == kind.prop;
            });
            if (has) {
                // Level files are numbered straight through, 100 to a chapter, while openTable()
                // wants the chapter from 0 and the level from 1: file 100 is chapter 0 level 100,
                // file 101 is chapter 1 level 1, file 250 is chapter 2 level 50.
                if (openTable((n - 1) / 100, (n - 1) % 100 + 1) != nullptr) {
                    settle(4.5f); // the start banner has gone
                    snap(std::string("obstacle-") + kind.name);
                }
                // Only the first level with the obstacle is tried, even if its table did not open.
                // An obstacle found in no level leaves no picture and no failure.
                break;
            }
        }
    }
}
