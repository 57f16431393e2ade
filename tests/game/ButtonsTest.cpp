/*
 * Checks the two button kinds of the menus, PpButton with a picture and XpButton with a caption
 * plate, through real presses at the middle of the screen. The fixture's callback counts its calls
 * and notes how many click sounds had been played by then, which proves the order of sound and
 * action. Behaviour that both kinds share goes through forEachKind, which runs one check on each
 * kind in turn.
 */
#include "menus/PpButton.h"
#include "menus/XpButton.h"
#include "support/GameHarness.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using engine::RecordingAudioBackend;
using engine::Vec2;

namespace {
const std::string kClick = "sound/ButtonClick.mp3";
const std::string kPicture = "ui/video.png";
} // namespace

class ButtonsTest : public ::testing::Test {
protected:
    // Declared before the scene because members are initialised in this order: the harness is up
    // by the time Scene::create runs.
    GameHarness h{1136, 640};
    engine::Scene* scene = engine::Scene::create();
    int calls = 0;
    size_t clicksAtCallback = 0;

    void SetUp() override { h.runScene(scene); }

    std::function<void()> callback() {
        return [this] {
            ++calls;
            clicksAtCallback = clicks();
        };
    }
    // Counts every click since the harness started. forEachKind resets calls but not this, so the
    // shared checks compare with the count they took at their beginning.
    size_t clicks() const {
        size_t n = 0;
        for (const std::string& file : h.audio().filesOf(RecordingAudioBackend::Kind::PlayEffect)) {
            n += file == kClick;
        }
        return n;
    }
    // The middle of the 1136x640 screen, the point the presses below aim at.
    template <class B> B* placed(B* button) {
        button->setPosition(568, 320);
        scene->addChild(button);
        return button;
    }
    // Each kind in turn, made the way the screens make them, alone at the same spot.
    void forEachKind(const std::function<void(engine::ui::Widget*)>& check) {
        for (int kind = 0; kind < 2; ++kind) {
            calls = 0;
            engine::ui::Widget* button =
                kind == 0 ? static_cast<engine::ui::Widget*>(PpButton::create(callback(), kPicture))
                          : XpButton::create(callback(), "menu", 32);
            SCOPED_TRACE(kind == 0 ? "PpButton" : "XpButton");
            check(placed(button));
            // Taken off before the next kind is placed, otherwise two buttons would lie under the
            // same touch point.
            button->removeFromParent();
            h.advance(0.1f); // the same sound again within 50 ms is heard once
        }
    }
};

TEST_F(ButtonsTest, PictureButtonSwellsAtOnceAndSlidingOffCancelsQuietly) {
    PpButton* button = placed(PpButton::create(callback(), kPicture));
    engine::ui::Button* inner = button->getInnerButton();
    EXPECT_EQ(button->getContentSize().width, inner->getContentSize().width);
    // The engine's own press zoom is off for this kind; PpButton sets the scale itself, which is
    // why it jumps to 1.05 within the press with no frame in between.
    EXPECT_FALSE(inner->isPressedActionEnabled());

    h.press(568, 320);
    EXPECT_FLOAT_EQ(inner->getScale(), 1.05f); // no animation
    h.frames(3);
    // The finger leaves the button before it is lifted. That counts as a cancel: the scale returns
    // to 1, with no sound and no callback.
    h.moveTo(900, 600);
    h.release(900, 600);
    h.frames(1);
    EXPECT_FLOAT_EQ(inner->getScale(), 1.0f);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(calls, 0);

    button->setPressedScale(1.01f); // as chapter selection does
    h.press(568, 320);
    EXPECT_FLOAT_EQ(inner->getScale(), 1.01f);
    h.release(568, 320);
    EXPECT_FLOAT_EQ(inner->getScale(), 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonsTest, ReleasedOnTheButtonClicksOnceThenCallsBackOnce) {
    forEachKind([this](engine::ui::Widget* button) {
        // For the second kind the log already holds the first kind's click, so the check is for
        // one more than before, not for one.
        const size_t before = clicks();
        h.press(568, 320);
        // This zoom grows over several frames, so some have to pass before it can be measured.
        // Only XpButton uses it, hence the cast.
        h.frames(10);
        if (auto* caption = dynamic_cast<XpButton*>(button)) {
            EXPECT_GT(caption->getInnerButton()->getZoom(), 1.0f); // the engine's own zoom
        }
        h.release(568, 320);
        h.frames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(clicksAtCallback, before + 1); // the click came first
    });
}

TEST_F(ButtonsTest, SwitchedOffTwiceShowsOneOverlayAndIgnoresTouchesUntilSwitchedOn) {
    forEachKind([this](engine::ui::Widget* button) {
        const size_t before = clicks();
        button->setEnabled(false);
        button->setEnabled(false);
        int overlays = 0;
        for (engine::Node* child : button->getChildren()) {
            // The overlay is recognised by its opacity of 150, the one trait that sets it apart
            // from other sprites on the button.
            if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->getOpacity() == 150) {
                ++overlays;
            }
        }
        EXPECT_EQ(overlays, 1);
        auto* overlay = dynamic_cast<engine::Sprite*>(button->getChildren().back());
        ASSERT_NE(overlay, nullptr); // on top of plate and caption
        EXPECT_EQ(overlay->getColor().r, 0);
        EXPECT_EQ(overlay->getColor().g, 0);
        EXPECT_EQ(overlay->getPosition().x, 0);
        EXPECT_EQ(overlay->getAnchorPoint().x, 0);
        EXPECT_EQ(overlay->getContentSize().width, button->getContentSize().width);
        EXPECT_EQ(overlay->getContentSize().height, button->getContentSize().height);
        // The outer widget still reports itself as enabled after being switched off, so isEnabled
        // on it does not tell whether touches get through.
        EXPECT_TRUE(button->isEnabled()); // only the inner button's touch switch changes

        h.tap(568, 320);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(clicks(), before);

        const size_t children = button->getChildrenCount();
        button->setEnabled(true);
        // Exactly one child goes, the overlay; the plate and the caption have to stay.
        EXPECT_EQ(button->getChildrenCount(), children - 1);
        h.tap(568, 320);
        EXPECT_EQ(calls, 1);
    });
    // One click for each kind, both from the taps after switching on; the taps on the switched-off
    // buttons added none.
    EXPECT_EQ(clicks(), 2u);
}

// The picture button's caption sits low and left of centre, in proportion to the picture: on one
// of 200x100 it would be at 84, 30. The plate's caption sits in the exact middle. Both positions
// follow the button's size, so new artwork moves the captions with it.
TEST_F(ButtonsTest, CaptionsSitWhereEachKindPutsThem) {
    PpButton* picture = placed(PpButton::createWithText(callback(), kPicture, "Play"));
    XpButton* plate = placed(XpButton::create(callback(), "end", 32));
    struct Case {
        engine::ui::Widget* button;
        std::string text;
        float size, x, y;
    };
    const engine::Size p = picture->getContentSize();
    const engine::Size q = plate->getContentSize();
    const Case cases[] = {{picture, "Play", 30, 0.42f * p.width, 0.3f * p.height},
                          {plate, "end", 32, q.width / 2, q.height / 2}};
    for (const Case& c : cases) {
        engine::ui::Text* text = nullptr;
        for (engine::Node* child : c.button->getChildren()) {
            if (auto* t = dynamic_cast<engine::ui::Text*>(child)) {
                text = t;
            }
        }
        ASSERT_NE(text, nullptr) << c.text;
        EXPECT_EQ(text->getString(), c.text);
        EXPECT_EQ(text->getFontSize(), c.size);
        EXPECT_FLOAT_EQ(text->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(text->getPositionY(), c.y);
        EXPECT_EQ(text->getTextColor(), engine::Color4B(255, 255, 255, 255));
    }
}
