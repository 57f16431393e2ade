#include "app/AppDelegate.h"
#include "data/CUserData.h"
#include "menus/WelcomeLayer.h"
#include "table/CMainGameLayer.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include "support/GameHarness.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;

namespace {

// A picture's pixels, read once, as 0xRRGGBB.
class Pixels {
public:
    explicit Pixels(SDL_Surface* s)
        : s_(s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {
        SDL_FreeSurface(s);
    }
    ~Pixels() { SDL_FreeSurface(s_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool ok() const { return s_ != nullptr; }
    int w() const { return s_->w; }
    int h() const { return s_->h; }
    uint32_t at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }

private:
    SDL_Surface* s_;
};

// The sprite showing `picture` on the running screen.
engine::Sprite* spriteOf(GameHarness& h, const std::string& picture) {
    engine::Sprite* found = nullptr;
    h.walk([&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getKey() == picture) {
            found = sprite;
        }
    });
    return found;
}

struct MarginsSeen {
    int looked = 0; // margin pixels looked at
    int beyond = 0; // of those, where the window reaches past the picture
};

// Every margin pixel of the frame on a grid (those in `skip`, frame pixels, aside) shows the
// screen's background picture at that place: the scene itself going on. Where the window
// reaches past the picture, its edge pixel runs on.
MarginsSeen expectMarginsShowTheScene(GameHarness& h, const std::string& background,
                                      const std::vector<SDL_Rect>& skip = {}) {
    MarginsSeen seen;
    engine::Sprite* sprite = spriteOf(h, background);
    EXPECT_NE(sprite, nullptr) << background;
    if (sprite == nullptr) {
        return seen;
    }
    const Pixels picture(
        IMG_Load(engine::FileUtils::getInstance()->fullPathForFilename(background).c_str()));
    EXPECT_TRUE(picture.ok()) << background;
    h.renderFrame();
    const Pixels frame(h.renderer()->readPixels());
    if (!picture.ok() || !frame.ok()) {
        return seen;
    }
    const engine::DesignFit fit = engine::Director::getInstance()->getOpenGLView()->getDesignFit();
    const SDL_Rect design{int(fit.left()), int(fit.top()), int(fit.right() - fit.left()),
                          int(fit.bottom() - fit.top())};
    const float scale = sprite->getTexture()->getPixelsWide() / sprite->getContentSize().width;
    int wrong = 0;
    for (int y = 1; y < frame.h() - 1; y += 17) {
        for (int x = 1; x < frame.w() - 1; x += 17) {
            const SDL_Point p{x, y};
            if (SDL_PointInRect(&p, &design) ||
                std::any_of(skip.begin(), skip.end(),
                            [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); })) {
                continue;
            }
            const Vec2 local = sprite->convertToNodeSpace(fit.toDesign(x + 0.5f, y + 0.5f));
            int px = int(std::floor(local.x * scale));
            int py = picture.h() - 1 - int(std::floor(local.y * scale));
            ++seen.looked;
            if (px < 0 || py < 0 || px >= picture.w() || py >= picture.h()) {
                ++seen.beyond;
                px = std::clamp(px, 0, picture.w() - 1);
                py = std::clamp(py, 0, picture.h() - 1);
            }
            // Drawn scaled and filtered, a pixel blends the ones around the one it lies over (a
            // star's reach two away, drawn smaller): each channel lies within theirs.
            bool matches = true;
            for (int shift : {0, 8, 16}) {
                int low = 255, high = 0;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int v = int(picture.at(std::clamp(px + dx, 0, picture.w() - 1),
                                                     std::clamp(py + dy, 0, picture.h() - 1)) >>
                                              shift &
                                          0xFF);
                        low = std::min(low, v);
                        high = std::max(high, v);
                    }
                }
                const int seenValue = int(frame.at(x, y) >> shift & 0xFF);
                matches = matches && seenValue >= low - 3 && seenValue <= high + 3;
            }
            wrong += !matches;
        }
    }
    EXPECT_EQ(wrong, 0) << background << ": of " << seen.looked << " margin pixels";
    return seen;
}

// Where the title's card fans, which stand in the scenery over the background, lie in the frame.
std::vector<SDL_Rect> fanBoxes(GameHarness& h) {
    const engine::DesignFit fit = engine::Director::getInstance()->getOpenGLView()->getDesignFit();
    std::vector<SDL_Rect> boxes;
    for (const char* name : {"fan_left", "fan_right"}) {
        const engine::Rect box = h.findByName(name)->getBoundingBox();
        const Vec2 a = fit.toPixels(Vec2(box.getMinX(), box.getMaxY()));
        const Vec2 b = fit.toPixels(Vec2(box.getMaxX(), box.getMinY()));
        boxes.push_back(
            SDL_Rect{int(a.x) - 2, int(a.y) - 2, int(b.x - a.x) + 4, int(b.y - a.y) + 4});
    }
    return boxes;
}

} // namespace

// However the window is resized or maximised, the design area chosen at start keeps its size,
// is scaled by one factor for both axes and centred, and a click lands where the button shows.
// The margins show the screen's background going on past the design area.
TEST(WindowResizeTest, KeepsEvenScaleExactTouchesAndTheSceneInTheMargins) {
    GameHarness h(1136, 640);
    h.start<AppDelegate>();
    h.advance(0.6f); // past the loading screen
    h.advance(1.5f); // the buttons slide in
    ASSERT_NE(h.find<WelcomeLayer>(), nullptr);
    CUserData* user = Singleton<CUserData>::instance();
    struct Case {
        int w, h;
        bool margins;
    } cases[] = {{1386, 640, true},   {700, 700, true},  {1600, 700, true},
                 {2272, 1280, false}, {800, 1200, true}, {3840, 1080, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        h.resize(c.w, c.h);
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        EXPECT_EQ(view->getDesignResolutionSize(), Size(1136, 640));
        const float scale = std::min(c.w / 1136.f, c.h / 640.f);
        EXPECT_FLOAT_EQ(view->getScaleX(), scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), scale);

        // The sound switch, clicked at the window pixel where it shows, switches.
        const bool soundWas = user->IsSoundOn();
        const Vec2 at = h.windowPixelOf(GameHarness::centreOf(h.findByName("switch_sound")));
        h.clickPixel(at.x, at.y);
        EXPECT_NE(user->IsSoundOn(), soundWas) << "clicked at " << at.x << ", " << at.y;

        const engine::DesignFit fit = view->getDesignFit();
        if (!c.margins) {
            EXPECT_EQ(int(fit.left()), 0);
            EXPECT_EQ(int(fit.top()), 0);
            continue;
        }
        EXPECT_GT(expectMarginsShowTheScene(h, "start/startbg.png", fanBoxes(h)).looked, 10);
    }
}

// A window of another shape than its design size shows the screens' own scenes in its margins,
// on every screen, at the shapes players have: wide desktop windows, an ultra-wide screen, a
// window taller than wide and an upright tablet. The pictures reach all of it.
TEST(WindowResizeTest, EveryScreenCarriesItsSceneIntoTheMargins) {
    for (const auto& [w, h] : {std::pair{1500, 640}, {800, 900}, {2560, 1080}, {820, 1180}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        GameHarness game(w, h);
        game.start<AppDelegate>();
        auto expectScene = [&](const std::string& background,
                               const std::vector<SDL_Rect>& skip = {}) {
            const MarginsSeen seen = expectMarginsShowTheScene(game, background, skip);
            EXPECT_GT(seen.looked, 0) << background;
            EXPECT_EQ(seen.beyond, 0) << background << " stops short of the window";
        };
        game.advance(0.1f);
        expectScene("theme/bg.png");
        game.advance(2.f);
        expectScene("start/startbg.png", fanBoxes(game));
        game.tapNode(game.findByName("btn_start"));
        game.advance(1.f);
        expectScene("theme/selectBg.png");
        game.tapNode(game.findByName("chapter0"));
        game.advance(1.f);
        expectScene("theme/selectBg.png");
        for (int theme : {0, 3, 5}) {
            engine::Director::getInstance()->replaceScene(
                CMainGameLayer::createScene(1, theme, false));
            game.advance(4.5f); // the deal and its banner are done
            expectScene("theme/bg" + std::to_string(theme + 1) + ".png");
        }
    }
}
