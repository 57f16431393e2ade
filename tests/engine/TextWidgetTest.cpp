/*
 * Checks that a text widget measures itself again whenever its string, font size or outline
 * changes, and that a missing font leaves an empty widget and a log line. Sizes are compared with
 * an earlier measurement, not with fixed numbers, so the tests do not depend on exact glyph
 * widths.
 */
#include "support/LogCapture.h"

#include "engine/scene/Label.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::ui::Text;

namespace {

const char* const kFont = "fonts/Borghs_Normal.ttf";

using TextWidget = EngineTest;

TEST_F(TextWidget, SizeFollowsTheTextTheFontAndTheOutline) {
    Text* t = Text::create("Back", kFont, 32);
    ASSERT_NE(t, nullptr);
    Size one = t->getContentSize();
    EXPECT_GT(one.width, 0.f);
    EXPECT_EQ(one, t->getVirtualRenderer()->getContentSize());
    EXPECT_EQ(t->getAnchorPoint(), Vec2::kAnchorMiddle);

    t->setString("Back Back");
    EXPECT_GT(t->getContentSize().width, one.width * 1.5f);
    EXPECT_EQ(t->getString(), "Back Back");
    // String and font size are put back in turn, so each comparison with the first measurement
    // sees one change only.
    t->setString("Back");
    t->setFontSize(64);
    EXPECT_GT(t->getContentSize().height, one.height * 1.5f);
    t->setFontSize(32);
    t->enableOutline(Color4B(99, 36, 41, 255), 2);
    EXPECT_GT(t->getContentSize().width, one.width);
    EXPECT_EQ(t->getVirtualRenderer()->getOutlineSize(), 2);
    t->setTextColor(Color4B(116, 16, 18, 255));
    EXPECT_EQ(t->getTextColor(), Color4B(116, 16, 18, 255));
}

TEST_F(TextWidget, AMissingFontGivesAnEmptyTextAndALogLine) {
    LogCapture log;
    Text* t = Text::create("Back", "fonts/none.ttf", 32);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(0, 0));
    EXPECT_FALSE(log.lines().empty());
    t->setString("still fine");
}

} // namespace
