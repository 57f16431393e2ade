#include "RenderFixture.h"

#include "support/LogCapture.h"

#include "engine/scene/Label.h"

#include <algorithm>
#include <utility>

using namespace engine;

namespace {

struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

} // namespace

class LabelDraw : public RenderFixture {
protected:
    // Where anything but black was drawn, in frame pixels (y down).
    Box painted() {
        SDL_Surface* s = renderer->readPixels();
        Box b;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                if (p[0] | p[1] | p[2]) {
                    b.minX = std::min(b.minX, x);
                    b.maxX = std::max(b.maxX, x);
                    b.minY = std::min(b.minY, y);
                    b.maxY = std::max(b.maxY, y);
                }
            }
        }
        SDL_FreeSurface(s);
        return b;
    }
};

// Text inside a fixed box goes where the alignment puts it, outline or not.
TEST_F(LabelDraw, AlignmentPlacesTextInsideItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int outline;
        bool left, right, top, bottom; // which edges of the box the text hugs
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, true, false, true, false},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 0, false, true, false, true},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 0, false, false, false, false},
        {TextHAlignment::RIGHT, TextVAlignment::TOP, 3, false, true, true, false},
    };
    for (const auto& c : cases) {
        startRendering(Size(400, 200), 400, 200);
        Label* label =
            Label::createWithTTF("Ab", "fonts/Borghs_Normal.ttf", 30, Size(300, 120), c.h, c.v);
        ASSERT_TRUE(label->hasFont());
        if (c.outline) {
            label->enableOutline(Color4B(255, 0, 0, 255), c.outline);
        }
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(50, 40)); // the box spans x 50..350, frame y 40..160
        scene->addChild(label);
        frame();
        Box b = painted();
        ASSERT_GE(b.maxX, 0);
        const int slack = 12 + c.outline;
        EXPECT_EQ(b.minX < 50 + slack, c.left) << b.minX;
        EXPECT_EQ(b.maxX > 350 - slack, c.right) << b.maxX;
        EXPECT_EQ(b.minY < 40 + slack, c.top) << b.minY;
        EXPECT_EQ(b.maxY > 160 - slack, c.bottom) << b.maxY;
        EXPECT_GE(b.minX, 50 - c.outline - 1);
        EXPECT_LE(b.maxX, 350 + c.outline + 1);
        if (!c.left && !c.right) {
            EXPECT_NEAR((b.minX + b.maxX) / 2, 200, 4);
        }
        TearDown();
    }
}

// On a frame twice the design size the text is rendered at two pixels per point, while the
// label's size in points stays what it is at one.
TEST_F(LabelDraw, TextIsRenderedAtTheScreensPixelScale) {
    Size oneToOne;
    {
        startRendering(Size(400, 200), 400, 200);
        Label* label = Label::createWithTTF("Score", "fonts/Borghs_Normal.ttf", 30);
        oneToOne = label->getContentSize();
        TearDown();
    }
    startRendering(Size(400, 200), 800, 400);
    Label* label = Label::createWithTTF("Score", "fonts/Borghs_Normal.ttf", 30);
    label->enableOutline(Color4B(255, 0, 0, 255), 2);
    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), oneToOne);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(10, 10));
    scene->addChild(label);
    frame();
    EXPECT_EQ(label->getRasterScale(), 2.f);
    Box b = painted();
    EXPECT_NEAR(b.maxX - b.minX + 1, 2 * oneToOne.width, 8);
    EXPECT_GE(b.minX, 20);
    EXPECT_EQ(label->getContentSize(), oneToOne);
}

// At any pixel scale the line is drawn whole: its ink ends where the one-to-one drawing's ends,
// scaled, so the last glyph is never cut off (with an outline or without).
TEST_F(LabelDraw, TheLastGlyphIsDrawnAtEveryPixelScale) {
    struct Case {
        const char* text;
        int outline;
    };
    const Case cases[] = {
        {"A pouch of 1500 gold coins", 0}, {"Price: $2.99", 0}, {"Desktop store", 2}, {"Wavy", 1}};
    for (const Case& c : cases) {
        auto draw = [&](int frameW, int frameH) {
            startRendering(Size(400, 100), frameW, frameH);
            Label* label = Label::createWithTTF(c.text, "fonts/FZCuYuan-M03S.ttf", 17);
            if (c.outline) {
                label->enableOutline(Color4B(255, 0, 0, 255), c.outline);
            }
            label->setAnchorPoint(Vec2(0, 0));
            label->setPosition(Vec2(10, 10));
            scene->addChild(label);
            frame();
            Box b = painted();
            TearDown();
            return b;
        };
        const Box one = draw(400, 100);
        // Frames of the design's shape, and a wider one, where the design area keeps the
        // height's scale and is centred.
        for (auto [w, h] : {std::pair{300, 75}, {520, 130}, {600, 150}, {800, 200}, {520, 100}}) {
            const DesignFit fit = DesignFit::compute(Size(400, 100), float(w), float(h));
            const float s = fit.scale;
            const Box scaled = draw(w, h);
            EXPECT_NEAR(scaled.maxX + 1, fit.originX + (one.maxX + 1) * s, 1.5f * s + 1)
                << c.text << " on " << w << " x " << h;
        }
    }
}

// Text from content is cut to a length no screen needs, and a text that would still make a
// picture too large to hold is not drawn: each with one log line, not one a frame.
TEST_F(LabelDraw, ATextTooLongIsCutAndAPictureTooLargeIsNotDrawn) {
    startRendering(Size(400, 200), 400, 200);
    LogCapture log;
    auto count = [&](const std::string& part) {
        return std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        });
    };
    std::string text;
    for (int i = 0; i < 40000; ++i) {
        text += char('a' + i % 26);
    }
    Label* cut = Label::createWithTTF(text, "fonts/Borghs_Normal.ttf", 24);
    EXPECT_EQ(cut->getString(), text.substr(0, 1000));
    EXPECT_EQ(count("Label: a text of more than 1000 characters is cut to its first 1000"), 1);
    // Characters, not bytes: a Chinese text keeps 1,000 whole characters.
    std::string wide;
    for (int i = 0; i < 1500; ++i) {
        wide += "\xE4\xB8\x8B";
    }
    cut->setString(wide);
    EXPECT_EQ(cut->getString().size(), 3000u);

    Label* huge = Label::createWithTTF(std::string(1000, 'W'), "fonts/Borghs_Normal.ttf", 400);
    huge->setAnchorPoint(Vec2(0, 0));
    scene->addChild(huge);
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(count("would be a picture of"), 1);
    EXPECT_EQ(painted().maxX, -1) << "nothing drawn";
}
