#include "app/SaveNotice.h"
#include "app/AppDelegate.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "menus/ThemeSelectLayer.h"
#include "support/GameHarness.h"
#include "support/StoreFixtures.h"

#include "engine/core/Director.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

// The gold the player just won cannot be written: the disk has no room (a file-size limit on
// this process, which SQLite meets as a full disk would).
void winGoldOnAFullDisk(int gold) {
    limitFileSize(0);
    Singleton<CUserData>::instance()->AddGold(gold);
    unlimitFileSize();
}

engine::Node* noticeOnStage() {
    engine::Node* plate = Singleton<SaveNotice>::instance()->plate();
    return plate != nullptr &&
                   plate->getParent() == engine::Director::getInstance()->getRunningScene()
               ? plate
               : nullptr;
}

} // namespace

// A save that fails puts a small notice in the corner of whatever screen is showing; it follows
// the player to the next screen and goes when a save goes through.
TEST(SaveNoticeTest, AFailedSaveIsShownOnEveryScreenUntilASaveWorks) {
    struct Case {
        const char* language;
        const char* text;
    } cases[] = {
        {"en", "Progress can't be saved: the disk is full"},
        {"zh", "无法保存进度：磁盘已满"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        engine::setLanguageOverride(c.language);
        GameHarness h;
        h.start<AppDelegate>();
        h.advance(1.5f);
        ASSERT_NE(h.findByName("btn_start"), nullptr);
        EXPECT_EQ(noticeOnStage(), nullptr);

        winGoldOnAFullDisk(5);
        EXPECT_FALSE(h.profile().store()->lastFlushSucceeded());
        h.frames(1);
        engine::Node* plate = noticeOnStage();
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(Singleton<SaveNotice>::instance()->text()->getString(), c.text);
        // Small, and out of the way in the bottom-right corner.
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const engine::Vec2 at = plate->getPosition();
        const engine::Size size = plate->getContentSize();
        EXPECT_NEAR(at.x + size.width, win.width - SaveNotice::kMargin, 0.5f);
        EXPECT_NEAR(at.y, SaveNotice::kMargin, 0.5f);
        EXPECT_LT(size.height, 40.f);
        EXPECT_LT(size.width, win.width / 2.f);
        EXPECT_FALSE(h.saveFrame(std::string("save-notice-title-") + c.language + ".png").empty());

        h.tapNode(h.findByName("btn_start"));
        h.advance(1.5f);
        ASSERT_NE(h.find<ThemeSelectLayer>(), nullptr);
        EXPECT_NE(noticeOnStage(), nullptr) << "the notice stayed on the title screen";
        EXPECT_FALSE(
            h.saveFrame(std::string("save-notice-chapters-") + c.language + ".png").empty());

        // Room again: the next save writes what was kept, and the notice goes.
        Singleton<CUserData>::instance()->AddGold(1);
        EXPECT_TRUE(h.profile().store()->lastFlushSucceeded());
        EXPECT_EQ(Singleton<SaveNotice>::instance()->plate(), nullptr);
        EXPECT_EQ(h.profile().reopen()->getIntegerForKey("golds"), 206);
    }
    engine::setLanguageOverride("");
}

TEST(SaveNoticeTest, EachCauseHasItsOwnWordsInBothLanguages) {
    for (const char* file : {"configs/lang-en.json", "configs/lang-ch.json"}) {
        SCOPED_TRACE(file);
        const std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
        for (auto problem : {engine::SaveProblem::DiskFull, engine::SaveProblem::ReadOnly,
                             engine::SaveProblem::Busy, engine::SaveProblem::Unwritable}) {
            EXPECT_NE(text.find(std::string("\"") + SaveNotice::textKey(problem) + "\""),
                      std::string::npos)
                << SaveNotice::textKey(problem);
        }
    }
}
