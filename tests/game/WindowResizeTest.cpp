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
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p =
                    static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
                sum.r += p[0];
                sum.g += p[1];
                sum.b += p[2];
                ++n;
            }
        return Rgb{sum.r / n, sum.g / n, sum.b / n};
    }

private:
    SDL_Surface* surface_;
};

double distance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace

// However the window is resized or maximised, the design area chosen at start keeps its size,
// is scaled by one factor for both axes and centred, and a click lands where the button shows.
// The margins show the screen's own background carried on, mirrored, never black and never
// stretched.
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
            // The left margin is the picture inside it, mirrored at the design area's edge.
            const Rgb margin = frame.mean(0, c.h / 4, left, c.h * 3 / 4);
            const Rgb mirror = frame.mean(left, c.h / 4, 2 * left, c.h * 3 / 4);
            EXPECT_GT(margin.r + margin.g + margin.b, 40.0) << "not black";
            EXPECT_LT(distance(margin, mirror), 12.0);
        } else {
            ASSERT_GT(top, 20);
            const Rgb above = frame.mean(c.w / 4, 0, c.w * 3 / 4, top);
            const Rgb below = frame.mean(c.w / 4, c.h - top, c.w * 3 / 4, c.h);
            EXPECT_GT(above.r + above.g + above.b, 40.0) << "not black";
            EXPECT_GT(below.r + below.g + below.b, 40.0) << "not black";
        }
    }
}
