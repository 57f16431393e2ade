// Layout files: the two prompt panels with their named children, localised titles and fonts,
// and what broken files and broken nodes turn into.
#include "support/GameHarness.h"
#include "support/LogCapture.h"

#include "engine/core/Director.h"
#include "engine/platform/Localization.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::ui::Button;
using engine::ui::findChildByName;
using engine::ui::ImageView;
using engine::ui::LayoutLoader;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

// Wraps a root value in the header the loader accepts, so a test spells out only the part it is
// about. The root is pasted in unquoted and has to be JSON itself.
std::string layout(const std::string& root) {
    return R"({"format": "gloamdeck-layout", "version": 1, "root": )" + root + "}";
}

// All the parts must occur in one and the same line, in any order; parts spread over several lines
// do not count. An empty log gives false.
bool anyLineHas(const LogCapture& log, const std::vector<std::string>& parts) {
    for (const std::string& line : log.lines()) {
        bool all = true;
        for (const std::string& p : parts) {
            all = all && line.find(p) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

class LayoutLoaderFixture : public ::testing::Test {
protected:
    // The localisation manager is shared by the whole process, so a table left loaded would change
    // the titles and fonts that later tests see.
    void TearDown() override { JsonLocalizationManager::getInstance()->clear(); }
    GameHarness h{1136, 640};
};

TEST_F(LayoutLoaderFixture, ThePromptPanelsHaveTheirNamedChildren) {
    // The table is in place before createNode runs, because the titles and prompts are checked in
    // their translated form.
    ASSERT_TRUE(JsonLocalizationManager::getInstance()->initLanguageData("configs/lang-en.json"));
    struct Case {
        const char* file;
        const char* rootName;
        const char* cancel;
        const char* confirm;
        const char* prompt;
    };
    // Both panels share one geometry, so the table lists only what differs: names, button titles
    // and the prompt's key.
    const Case cases[] = {
        {"ui/exit.csb", "ExitNode", "Stay", "Leave", "exitAsk"},
        {"ui/rate.csb", "RateNode", "Later", "Rate", "rateAsk"},
    };
    for (const Case& c : cases) {
        Node* root = LayoutLoader::createNode(c.file);
        ASSERT_NE(root, nullptr) << c.file;
        EXPECT_EQ(root->getName(), c.rootName);
        EXPECT_EQ(root->getAnchorPoint(), Vec2::kAnchorBottomLeft);

        // The cast gives null for a node of the wrong class as well as for a missing one. That
        // matters here, since an image that cannot be loaded turns into a plain Node of the same
        // name.
        auto* bk = dynamic_cast<ImageView*>(root->getChildByName("bk"));
        ASSERT_NE(bk, nullptr) << c.file;
        EXPECT_EQ(bk->getContentSize(), Size(560, 432)) << "the panel's size";
        EXPECT_EQ(bk->getAnchorPoint(), Vec2::kAnchorBottomLeft);

        // The two x positions are 240 apart and each button is 190 wide, which leaves a gap of 50
        // between them.
        for (auto [name, title, x] : {std::tuple{"btn_cancel", c.cancel, 160.f},
                                      std::tuple{"btn_confirm", c.confirm, 400.f}}) {
            auto* b = dynamic_cast<Button*>(findChildByName(root, name));
            ASSERT_NE(b, nullptr) << c.file << " " << name;
            EXPECT_EQ(b->getContentSize(), Size(190, 68));
            EXPECT_EQ(b->getPosition(), Vec2(x, 92));
            EXPECT_EQ(b->getLocalZOrder(), 2);
            EXPECT_TRUE(b->isTouchEnabled());
            EXPECT_EQ(b->getTitleText(), title) << c.file << " " << name;
            ASSERT_NE(b->getTitleRenderer(), nullptr);
            EXPECT_EQ(b->getTitleRenderer()->getTTFConfig().fontFilePath,
                      "fonts/Borghs_Normal.ttf");
            EXPECT_EQ(b->getTitleRenderer()->getOutlineSize(), 1);
        }
        auto* prompt = dynamic_cast<Text*>(findChildByName(root, "txt_prompt"));
        ASSERT_NE(prompt, nullptr);
        // The expected text comes from the loaded table rather than from a literal, so rewording
        // the prompt does not break the test.
        EXPECT_EQ(prompt->getString(),
                  getCurrentLocalizationManager()->getLocalizationString(c.prompt));
        // A key shows as itself when it has no translation, and then the comparison above could
        // pass with "exitAsk" on both sides. This check rules that out.
        EXPECT_NE(prompt->getString(), c.prompt);
        EXPECT_EQ(prompt->getFontName(), "fonts/Fitzgerald_Regular.ttf");
    }
}

TEST_F(LayoutLoaderFixture, TextsAndFontsFollowTheLocalisationTable) {
    ASSERT_TRUE(JsonLocalizationManager::getInstance()->initLanguageData("configs/lang-ch.json"));
    Node* root = LayoutLoader::createNode("ui/exit.csb");
    ASSERT_NE(root, nullptr);
    auto* cancel = dynamic_cast<Button*>(findChildByName(root, "btn_cancel"));
    EXPECT_EQ(cancel->getTitleText(), "\xe7\x95\x99\xe4\xb8\x8b"); // the Chinese for "stay"
    // The table replaces the layout's fonts too: Borghs_Normal on the button and
    // Fitzgerald_Regular on the prompt both become the Chinese font.
    EXPECT_EQ(cancel->getTitleRenderer()->getTTFConfig().fontFilePath, "fonts/FZCuYuan-M03S.ttf");
    auto* prompt = dynamic_cast<Text*>(findChildByName(root, "txt_prompt"));
    EXPECT_EQ(prompt->getFontName(), "fonts/FZCuYuan-M03S.ttf");

    // No table at all: keys show as themselves and the layout's own fonts are used.
    JsonLocalizationManager::getInstance()->clear();
    // The layout is loaded again after the table is cleared, and the pointers are taken from the
    // new tree; nothing is expected of the nodes built earlier.
    root = LayoutLoader::createNode("ui/exit.csb");
    cancel = dynamic_cast<Button*>(findChildByName(root, "btn_cancel"));
    EXPECT_EQ(cancel->getTitleText(), "exitStay");
    EXPECT_EQ(cancel->getTitleRenderer()->getTTFConfig().fontFilePath, "fonts/Borghs_Normal.ttf");
}

TEST_F(LayoutLoaderFixture, ALoadedButtonReportsItsTouches) {
    Scene* scene = Scene::create();
    h.runScene(scene);
    Node* root = LayoutLoader::createNode("ui/exit.csb");
    ASSERT_NE(root, nullptr);
    // This centres the 560 x 432 panel on the 1136 x 640 stage: (1136 - 560) / 2 = 288 and (640 -
    // 432) / 2 = 104. With a bottom-left anchor, a child's stage position is this offset plus its
    // own.
    root->setPosition(288, 104);
    scene->addChild(root);
    std::vector<Widget::TouchEventType> phases;
    auto* confirm = dynamic_cast<Button*>(findChildByName(root, "btn_confirm"));
    // The listener keeps a reference to the local vector, so the taps have to happen while it is
    // in scope.
    confirm->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { phases.push_back(t); });
    h.tap(288 + 400, 104 + 92);
    h.tap(288 + 160, 104 + 92); // the other button
    // The list is compared whole, so the tap on the cancel button must add nothing to it.
    EXPECT_EQ(phases, (std::vector{Widget::TouchEventType::BEGAN, Widget::TouchEventType::ENDED}));
}

TEST_F(LayoutLoaderFixture, BrokenFilesGiveNoNodeAndALogLine) {
    struct Case {
        const char* name;
        // An empty json means that file is read from the asset roots; otherwise json is parsed and
        // file only names it in the log.
        std::string file, json;
        std::vector<std::string> logged;
    };
    // The offsets count bytes from the start of the text: {"format": with its trailing space is 11
    // bytes long, so the error is at 11, where the input ends. The version 2 case has a valid
    // root, which leaves the version as the only reason to refuse it.
    const std::vector<Case> cases = {
        {"missing", "ui/none.csb", "", {"no layout file", "ui/none.csb"}},
        {"leaves the root", "../assets/ui/exit.csb", "", {"refused", "../assets/ui/exit.csb"}},
        {"absolute", "/etc/passwd", "", {"refused"}},
        {"not JSON",
         "t.csb",
         "{\"format\": ",
         {"t.csb", "refused because of an error at offset 11"}},
        {"empty", "t.csb", "", {"refused because of an error at offset 0"}},
        {"another format",
         "t.csb",
         R"({"format": "other", "version": 1, "root": {}})",
         {"not a layout"}},
        {"another version",
         "t.csb",
         R"({"format": "gloamdeck-layout", "version": 2, "root": {"type": "Node"}})",
         {"version"}},
        {"no root",
         "t.csb",
         R"({"format": "gloamdeck-layout", "version": 1, "root": []})",
         {"no \"root\""}},
        {"an array", "t.csb", "[1, 2]", {"not a layout"}},
    };
    for (const Case& c : cases) {
        // Each case has its own capture, as "not a layout" is expected twice and a line from one
        // case must not satisfy another.
        LogCapture log;
        // The "empty" case also has no json but is meant to parse a text of zero length, so it is
        // picked out by name. Building a std::string makes this compare characters, not pointers.
        Node* node = c.json.empty() && c.name != std::string("empty")
                         ? LayoutLoader::createNode(c.file)
                         : LayoutLoader::createNodeFromString(c.json, c.file);
        EXPECT_EQ(node, nullptr) << c.name;
        EXPECT_TRUE(anyLineHas(log, c.logged)) << c.name;
    }
}

TEST_F(LayoutLoaderFixture, BrokenNodesBecomePlainNodesAndTheRestLoads) {
    LogCapture log;
    // All the broken nodes sit under one root, so this also shows that a bad child does not stop
    // the siblings after it. The bare 7 at the end is a child that is not an object at all.
    Node* root = LayoutLoader::createNodeFromString(layout(R"({
        "type": "Node", "name": "panel", "size": [300, "wide"],
        "children": [
          {"type": "Gizmo", "name": "odd", "position": [10, 20],
           "children": [{"type": "Sprite", "name": "inner", "file": "ui/gui_pause.png"}]},
          {"type": "ImageView", "name": "bk", "file": "ui/none.png", "size": [560, 432]},
          {"type": "Button", "name": "sneaky", "normal": "../../etc/passwd"},
          {"type": "Sprite", "name": "tinted", "file": "ui/gui_pause.png", "color": [1, 2],
           "position": "here", "scale": [2, 3], "rotation": 30, "z": -1, "opacity": 300},
          {"name": "typeless"},
          {"name": "far", "z": 5.5e60, "position": [1e300, 0], "scale": -1e7},
          {"type": "Text", "name": "wide", "text": "x", "font": "fonts/Borghs_Normal.ttf",
           "wrapWidth": 1e60},
          {"type": "Text", "name": "huge", "text": "x", "font": "fonts/Borghs_Normal.ttf",
           "size": 100000},
          7
        ]})"),
                                                    "t.csb");
    ASSERT_NE(root, nullptr);
    // One bad element drops the whole pair: the width does not become 300 with only the height
    // left at 0.
    EXPECT_EQ(root->getContentSize(), Size(0, 0)) << "a size of the wrong type is ignored";
    EXPECT_TRUE(anyLineHas(log, {"t.csb", "panel", "\"size\""}));

    Node* odd = root->getChildByName("odd");
    ASSERT_NE(odd, nullptr);
    // typeid asks for exactly Node, where a dynamic_cast would also accept any class derived from
    // it.
    EXPECT_EQ(typeid(*odd), typeid(Node)) << "an unknown type is a plain node";
    EXPECT_EQ(odd->getPosition(), Vec2(10, 20));
    EXPECT_NE(odd->getChildByName("inner"), nullptr) << "its children still load";
    EXPECT_TRUE(anyLineHas(log, {"odd", "Gizmo"}));

    Node* bk = root->getChildByName("bk");
    ASSERT_NE(bk, nullptr);
    EXPECT_EQ(typeid(*bk), typeid(Node));
    // The size is applied even though the image is missing, so whatever is laid out against the
    // panel keeps its place.
    EXPECT_EQ(bk->getContentSize(), Size(560, 432)) << "the stand-in keeps the panel's size";
    EXPECT_TRUE(anyLineHas(log, {"bk", "ui/none.png"}));

    Node* sneaky = root->getChildByName("sneaky");
    ASSERT_NE(sneaky, nullptr);
    EXPECT_EQ(typeid(*sneaky), typeid(Node));
    EXPECT_TRUE(anyLineHas(log, {"sneaky", "leaves the asset root"}));

    Node* tinted = root->getChildByName("tinted");
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->getColor(), Color3B::kWhite);
    EXPECT_EQ(tinted->getPosition(), Vec2::kZero);
    // The good keys of a node still apply beside its bad ones: scale and rotation are read
    // although color, position and opacity are refused.
    EXPECT_EQ(tinted->getScaleX(), 2.f);
    EXPECT_EQ(tinted->getScaleY(), 3.f);
    EXPECT_EQ(tinted->getRotation(), 30.f);
    EXPECT_EQ(tinted->getOpacity(), 255);
    // Its z of -1 puts it ahead of the siblings at 0, though three of them come before it in the
    // file.
    EXPECT_EQ(root->getChildren().front(), tinted) << "z orders the children";
    // An opacity of 255 could also come from clamping 300, so the log line is what shows that the
    // value was refused.
    for (const char* key : {"\"color\"", "\"position\"", "\"opacity\""}) {
        EXPECT_TRUE(anyLineHas(log, {"tinted", key})) << key;
    }
    EXPECT_NE(root->getChildByName("typeless"), nullptr);
    Node* far = root->getChildByName("far");
    ASSERT_NE(far, nullptr);
    // Converting 5.5e60 to an int is undefined in C++, so the range has to be checked on the
    // parsed number before any cast.
    EXPECT_EQ(far->getLocalZOrder(), 0) << "a z beyond any integer takes the default";
    EXPECT_TRUE(anyLineHas(log, {"far", "\"z\""}));
    // 1e300 does not fit in a float either, and the valid 0 beside it is dropped along with it.
    EXPECT_EQ(far->getPosition(), Vec2::kZero) << "so does a position beyond any screen";
    // A scale of -1e7 would fit in a float, so this limit is about sensible values and not about
    // what the type can hold.
    EXPECT_EQ(far->getScaleX(), 1.f);
    Node* wide = root->getChildByName("wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(anyLineHas(log, {"wide", "\"wrapWidth\""}));
    // Unlike a missing image, a bad number does not cost the node its class: it is still a Text,
    // with the default in place of the size.
    auto* huge = dynamic_cast<Text*>(root->getChildByName("huge"));
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->getFontSize(), 24.f) << "an absurd font size takes the default";
    EXPECT_TRUE(anyLineHas(log, {"huge", "\"size\" 100000"}));
    EXPECT_TRUE(anyLineHas(log, {"not an object"}));
}

TEST_F(LayoutLoaderFixture, DeepFilesAreCutOffNotFatal) {
    LogCapture log;
    std::string deep;
    for (int i = 0; i < 200; ++i) {
        // Each level opens an object and an array, which the second loop closes in reverse. With
        // the outer object that makes 2 x 200 + 1 = 401 levels of JSON, under the parser's 512, so
        // it is the loader's own depth limit that is tested.
        deep += R"({"type": "Node", "name": "n)" + std::to_string(i) + R"(", "children": [)";
    }
    for (int i = 0; i < 200; ++i) {
        deep += "]}";
    }
    Node* root = LayoutLoader::createNodeFromString(layout(deep), "deep.csb");
    ASSERT_NE(root, nullptr);
    // The cut may fall anywhere between these two levels; the test does not pin the exact depth.
    EXPECT_NE(findChildByName(root, "n10"), nullptr);
    EXPECT_EQ(findChildByName(root, "n150"), nullptr);
    EXPECT_TRUE(anyLineHas(log, {"too deep"}));

    // This one passes the parser's limit instead, so the whole text is refused and there is no
    // partial tree.
    std::string brackets(1000000, '[');
    EXPECT_EQ(LayoutLoader::createNodeFromString(brackets, "brackets.csb"), nullptr);
    EXPECT_TRUE(
        anyLineHas(log, {"\"brackets.csb\" is refused because of nesting deeper than 512"}));
}

TEST_F(LayoutLoaderFixture, ALayoutOfThousandsOfNodesKeepsTheFirstThousand) {
    h.runScene(Scene::create());
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The count is taken with the scene already running, so later checks measure only what the
    // layout's buttons add.
    const size_t listeners = dispatcher->getListenerCount();
    LogCapture log;
    std::string children;
    for (int i = 0; i < 4000; ++i) {
        // The comma goes before every entry but the first, as JSON allows none at either end of a
        // list.
        children += std::string(i ? "," : "") +
                    R"({"type": "Button", "normal": "ui/gui_pause.png", "name": "b)" +
                    std::to_string(i) + R"("})";
    }
    Node* root = LayoutLoader::createNodeFromString(
        layout(R"({"type": "Node", "name": "many", "children": [)" + children + "]}"), "many.csb");
    ASSERT_NE(root, nullptr);
    // The root counts towards the limit: 1000 nodes less the root leaves 999 buttons, b0 to b998.
    EXPECT_EQ(root->getChildrenCount(), size_t(LayoutLoader::kMaxNodes - 1));
    EXPECT_NE(findChildByName(root, "b998"), nullptr);
    EXPECT_EQ(findChildByName(root, "b999"), nullptr);
    // The 3001 buttons left out share a single log line.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(anyLineHas(log, {"many.csb", "more than 1000 nodes; the rest are left out"}));

    // On stage and off again: each button's listener goes with its button.
    h.scene()->addChild(root);
    EXPECT_EQ(dispatcher->getListenerCount(), listeners + 999);
    // A touch is dispatched while all 999 listeners are registered, before the tree is taken down.
    h.tap(10, 10);
    root->removeFromParent();
    // A frame runs between the removal and the count, so listeners dropped at the end of a frame
    // are gone by then.
    h.frames(1);
    EXPECT_EQ(dispatcher->getListenerCount(), listeners);
}

TEST_F(LayoutLoaderFixture, NameLookupIsDepthFirstInOrder) {
    Node* root = LayoutLoader::createNodeFromString(layout(R"({"type": "Node", "children": [
        {"type": "Node", "name": "a", "children": [{"type": "Node", "name": "x", "tag": 1}]},
        {"type": "Node", "name": "x", "tag": 2}]})"),
                                                    "t.csb");
    ASSERT_NE(root, nullptr);
    // The search goes down into "a" before it looks at a's sibling, so the nested x with tag 1 is
    // found before the direct child with tag 2.
    EXPECT_EQ(findChildByName(root, "x")->getTag(), 1);
    EXPECT_EQ(root->getChildByName("x")->getTag(), 2) << "the engine's own lookup is one level";
    // The root here has no name, and an empty search must not match such nodes.
    EXPECT_EQ(findChildByName(root, ""), nullptr);
    EXPECT_EQ(findChildByName(root, "none"), nullptr);
    // A null root gives null, so a caller can search the result of a failed load without checking
    // it first.
    EXPECT_EQ(findChildByName(nullptr, "x"), nullptr);
}

} // namespace
