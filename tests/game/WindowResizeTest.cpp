#include "app/AppDelegate.h"
#include "data/CUserData.h"
#include "menus/WelcomeLayer.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Renderer.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using engine::Size;
using engine::Vec2;

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The last drawn frame, read once.
class Frame {
public:
    explicit Frame(engine::Renderer& renderer) : surface_(renderer.readPixels()) {}
    ~Frame() { SDL_FreeSurface(surface_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The mean colour of a rectangle.
    Rgb mean(int x0, int y0, int x1, int y1) const {
        Rgb sum;
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto* p =
                    static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
                sum.r += p[0];
                sum.g += p[1];
                sum.b += p[2];
                ++n;
            }
        }
        return Rgb{sum.r / n, sum.g / n, sum.b / n};
    }

private:
    SDL_Surface* surface_;
};

double brightness(const Rgb& c) {
    return c.r + c.g + c.b;
}

} // namespace

// However the window is resized or maximised, the design area chosen at start keeps its size,
// is scaled by one factor for both axes and centred, and a click lands where the button shows.
// The margins show the screen's own background carried on, mirrored and dimmed into a frame that
// darkens towards the window's edges, never black and never stretched.
TEST(WindowResizeTest, KeepsEvenScaleExactTouchesAndFilledMargins) {
    GameHarness h(1136, 640);
    h.start<AppDelegate>();
    h.advance(0.6f); // past the loading screen
    h.advance(1.5f); // the buttons slide in
    ASSERT_NE(h.find<WelcomeLayer>(), nullptr);
    CUserData* user = Singleton<CUserData>::instance();
    enum Margins { None, Sides, TopAndBottom };
    struct Case {
        int w, h;
        Margins margins;
    } cases[] = {{1386, 640, Sides},
                 {700, 700, TopAndBottom},
                 {1600, 700, Sides},
                 {2272, 1280, None},
                 {800, 1200, TopAndBottom}};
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

        ASSERT_FALSE(
            h.saveFrame("resized-" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png")
                .empty());
        const engine::DesignFit fit = view->getDesignFit();
        const int left = int(fit.left()), top = int(fit.top());
        const Frame frame(*h.renderer());
        if (c.margins == None) {
            EXPECT_EQ(left, 0);
            EXPECT_EQ(top, 0);
        } else if (c.margins == Sides) {
            ASSERT_GT(left, 20);
            // The left margin carries the picture on, dimmed: darker than the design edge it
            // continues, darker still at the window's edge, and never black.
            const int y0 = c.h / 4, y1 = c.h * 3 / 4;
            const double edge = brightness(frame.mean(left, y0, left + 4, y1));
            const double rim = brightness(frame.mean(left - 4, y0, left, y1));
            const double outer = brightness(frame.mean(0, y0, 4, y1));
            EXPECT_LT(rim, edge * 0.85);
            EXPECT_LT(outer, rim);
            EXPECT_GT(outer, 12.0) << "not black";
            // Mirrored: away from the seam the margin follows the picture inside, only dimmer.
            const Rgb margin = frame.mean(0, y0, left, y1);
            const Rgb mirror = frame.mean(left, y0, 2 * left, y1);
            EXPECT_LT(brightness(margin), brightness(mirror));
            EXPECT_GT(brightness(margin), brightness(mirror) * 0.2);
        } else {
            ASSERT_GT(top, 20);
            const int x0 = c.w / 4, x1 = c.w * 3 / 4;
            const double edge = brightness(frame.mean(x0, top, x1, top + 4));
            const double rim = brightness(frame.mean(x0, top - 4, x1, top));
            const double above = brightness(frame.mean(x0, 0, x1, 4));
            const double below = brightness(frame.mean(x0, c.h - 4, x1, c.h));
            EXPECT_LT(rim, edge * 0.85);
            EXPECT_LT(above, rim);
            EXPECT_GT(above, 12.0) << "not black";
            EXPECT_GT(below, 12.0) << "not black";
        }
    }
}
