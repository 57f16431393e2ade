#include "app/Tour.h"

#include "app/FrameDriver.h"
#include "menus/GameSelectLayer.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "table/CMainGameLayer.h"

#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <filesystem>

using engine::Director;

namespace {

constexpr float kPatience = 10.f;

} // namespace

Tour::Tour(FrameDriver& driver, std::string dir, LineSource lines)
    : driver_(driver), dir_(std::move(dir)), lines_(std::move(lines)) {}

Tour::~Tour() = default;

bool Tour::snap(const std::string& name) {
    Director* director = Director::getInstance();
    if (!renderer_) {
        const engine::Size frame = director->getOpenGLView()->getFrameSize();
        renderer_ = engine::Renderer::createOffscreen(static_cast<int>(frame.width),
                                                      static_cast<int>(frame.height));
    }
    char numbered[16];
    std::snprintf(numbered, sizeof numbered, "%02d-", ++count_);
    const std::string path = (std::filesystem::path(dir_) / (numbered + name + ".png")).string();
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
    std::filesystem::create_directories(dir_, error);
    if (error) {
        std::fprintf(stderr, "tour: cannot make %s: %s\n", dir_.c_str(), error.message().c_str());
        return 1;
    }
    screens();
    table();
    std::printf("tour: %d pictures, %d failed\n", count_, failures_);
    return failures_ == 0 ? 0 : 1;
}

void Tour::screens() {
    driver_.frames(2);
    snap("loading");
    driver_.waitFor([&] { return driver_.find<WelcomeLayer>() != nullptr; }, kPatience);
    driver_.frames(60);
    snap("title");

    Director::getInstance()->replaceScene(ThemeSelectLayer::scene(0));
    driver_.frames(60);
    snap("chapters");
    Director::getInstance()->replaceScene(GameSelectLayer::scene(0));
    driver_.frames(60);
    snap("levels");
}

void Tour::table() {
    Director::getInstance()->replaceScene(CMainGameLayer::createScene(1, 0, false));
    driver_.frames(2);
    CMainGameLayer* table = driver_.find<CMainGameLayer>();
    if (table == nullptr) {
        ++failures_;
        return;
    }
    driver_.frames(90);
    snap("table-dealt");
    const auto line = lines_(0, 1, Director::getInstance()->getWinSize());
    if (!line) {
        return;
    }
    TableLinePlayer player(driver_, table);
    player.playSome(*line, line->size() / 2);
    driver_.frames(10);
    snap("mid-play");
    player.play(*line);
    driver_.frames(240);
    snap("result-won");
}
