// One frame of every widget kind on the game's own pictures, saved for a person to look at:
// build/test-output/widgets-showcase.png.
#include "support/GameHarness.h"

#include "engine/platform/Localization.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

const char* const kFont = "fonts/Borghs_Normal.ttf";

// Returns a button that has no parent yet; the caller positions it and adds it to the scene. The
// pressed action is switched on because the held button has to show its zoom in the picture.
Button* captionButton(const std::string& caption) {
    Button* b = Button::create("ui/gui_pause.png");
    b->setTitleFontName(kFont);
    b->setTitleFontSize(32);
    b->setTitleText(caption);
    b->getTitleRenderer()->enableOutline(Color4B(99, 36, 41, 255), 1);
    b->setPressedActionEnabled(true);
    return b;
}

TEST(WidgetShowcase, ButtonsCheckBoxesPagesAndAListInOneFrame) {
    GameHarness h(1136, 640);
    ASSERT_TRUE(JsonLocalizationManager::getInstance()->initLanguageData("configs/lang-en.json"));
    Scene* scene = Scene::create();
    h.runScene(scene);
    scene->addChild(LayerColor::create(Color4B(40, 48, 72, 255)));

    // A page view of the chapter pictures, turned to the second page.
    PageView* pages = PageView::create();
    pages->setContentSize(Size(520, 380));
    pages->setPosition(20, 240);
    for (int t = 0; t < 3; ++t) {
        Layout* page = Layout::create();
        page->setContentSize(Size(520, 380));
        page->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        // Green runs 30, 60, 90 over the three pages, so the pages differ from each other and from
        // the backdrop (40, 48, 72).
        page->setBackGroundColor(Color3B(70, 30 + 30 * t, 60));
        ImageView* picture = ImageView::create("theme/theme" + std::to_string(t + 1) + ".png");
        picture->setPosition(260, 200);
        page->addChild(picture);
        Text* caption = Text::create("CHAPTER " + std::to_string(t + 1), kFont, 25);
        caption->setTextColor(Color4B(116, 16, 18, 255));
        caption->enableOutline(Color4B::kWhite, 2);
        caption->setPosition(260, 20);
        page->addChild(caption);
        pages->addPage(page);
    }
    // The index counts from zero, so this shows CHAPTER 2 and leaves a hidden page on either side
    // for the clipping checks at the end.
    pages->setCurrentPageIndex(1);
    scene->addChild(pages);

    // Buttons: at rest, held down (zoomed), and switched off.
    Button* rest = captionButton("Back");
    rest->setPosition(140, 160);
    Button* held = captionButton("Continue");
    held->setPosition(340, 160);
    Button* off = captionButton("Locked");
    off->setPosition(540, 160);
    off->setBright(false);
    for (Button* b : {rest, held, off}) {
        scene->addChild(b);
    }

    // The sound switches, one on and one off.
    CheckBox* sound = CheckBox::create("ui/ms_sound_on.png", "ui/ms_sound_off.png");
    sound->setPosition(140, 60);
    CheckBox* music = CheckBox::create("ui/ms_music_on.png", "ui/ms_music_off.png");
    music->setPosition(240, 60);
    // Selecting a check box shows its second picture over the first, so the selected one is the
    // switch that looks off.
    music->setSelected(true);
    scene->addChild(sound);
    scene->addChild(music);

    // A list of level tiles, scrolled a little, with its bar.
    ScrollView* list = ScrollView::create();
    list->setContentSize(Size(300, 420));
    list->setPosition(580, 200);
    list->setScrollBarWidth(4);
    list->setScrollBarPositionFromCorner(Vec2(2, 2));
    list->setScrollBarColor(Color3B::kWhite);
    // Keeps the bar on screen however long ago the list moved, so that it appears in the saved
    // frame.
    list->setScrollBarAutoHideEnabled(false);
    list->setScrollBarOpacity(200);
    list->setInnerContainerSize(Size(300, 1300));
    for (int i = 0; i < 10; ++i) {
        Button* tile = Button::create("theme/item_back.png", "", "theme/itemlock_back.png");
        // Ten tiles 130 apart fill the 1300 points exactly: the first is centred at 1235, the
        // fourth at 845, the last at 65.
        tile->setPosition(150, 1300 - 65 - 130 * i);
        tile->setScale(0.8f);
        tile->setTitleFontName("fonts/PhattPhreddy.ttf");
        tile->setTitleFontSize(45);
        tile->setTitleColor(Color3B(99, 36, 41));
        tile->setTitleText(std::to_string(i + 1));
        // The first three tiles keep the normal picture, the other seven show the disabled one.
        tile->setBright(i < 3);
        list->addChild(tile);
    }
    // The list can travel 1300 - 420 = 880 points, so 5 percent moves it by 44. The fourth tile's
    // centre then lies at 200 + 420 - 1300 + 845 + 44 = 209, just above the list's bottom edge at
    // 200.
    list->jumpToPercentVertical(5);
    scene->addChild(list);

    // The exit prompt from its layout file.
    Node* prompt = LayoutLoader::createNode("ui/exit.csb");
    ASSERT_NE(prompt, nullptr);
    prompt->setScale(0.45f);
    prompt->setPosition(886, 300);
    scene->addChild(prompt);

    // The finger stays down until the frame is saved, so the picture shows the middle button at
    // its full pressed zoom.
    h.press(340, 160);
    h.advance(0.1f);
    EXPECT_FLOAT_EQ(held->getZoom(), Button::kPressedZoom);
    std::string path = h.saveFrame("widgets-showcase.png");
    h.release(340, 160);
    ASSERT_FALSE(path.empty());
    // 0x283048 is the backdrop colour (40, 48, 72), so a different value means something was drawn
    // there. Pixel rows count down from the top while positions count up from the bottom, hence
    // 640 minus y.
    EXPECT_NE(h.pixel(140, 640 - 160), 0x283048u) << "the button is drawn";
    EXPECT_NE(h.pixel(240, 640 - 60), 0x283048u) << "the check box is drawn";
    // What lies outside a page view or a list is cut off: the neighbouring pages' colours and
    // the fourth tile's lower half stay hidden.
    EXPECT_NE(h.pixel(730, 640 - 210), 0x283048u) << "the fourth tile inside the list";
    // The tile is centred at 209, so without clipping its lower half would cover this point, 10
    // below the list's edge.
    EXPECT_EQ(h.pixel(730, 640 - 190), 0x283048u) << "and cut at the list's bottom";
    // The view spans x from 20 to 540. The pages beside it would cover x = 10 and x = 560 if they
    // were not cut off.
    EXPECT_EQ(h.pixel(10, 640 - 400), 0x283048u) << "the first page, left of the view";
    EXPECT_EQ(h.pixel(560, 640 - 400), 0x283048u) << "the third page, right of it";
    // The language data sits in a singleton and would otherwise stay loaded for later tests in the
    // same process.
    JsonLocalizationManager::getInstance()->clear();
}

} // namespace
