/*
 * Checks how actions are held back until the named content parts they need have arrived. A test
 * declares the missing parts with expect, hands over an action with whenHere, then reports parts
 * through arrived. Two lists record the outcome: what the listener was told, and which actions
 * ran, in order. One action waits at a time, and a later one takes its place.
 */
#include "engine/platform/ContentParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::ContentParts;

namespace {

class ContentPartsTest : public ::testing::Test {
protected:
    void SetUp() override { ContentParts::resetForTests(); }
    // The listener and the actions capture this fixture, so none may stay behind in the static
    // state once it is destroyed.
    void TearDown() override { ContentParts::resetForTests(); }

    void expect(std::vector<std::string> parts) {
        ContentParts::expect(std::move(parts),
                             [this](const std::string& part) { told.push_back(part); });
    }

    std::vector<std::string> told; // what the platform heard an action waits for
    std::vector<std::string> ran;
};

} // namespace

TEST_F(ContentPartsTest, WithNothingToComeAnActionRunsAtOnce) {
    ContentParts::whenHere({"menus", "table"}, [this] { ran.push_back("start"); });
    EXPECT_EQ(ran, std::vector<std::string>{"start"});
    EXPECT_FALSE(ContentParts::isWaiting());
}

TEST_F(ContentPartsTest, AnActionWaitsForEveryPartItNeedsAndRunsOnce) {
    expect({"menus", "table", "chapters"});
    ContentParts::whenHere({"table", "chapters"}, [this] { ran.push_back("play"); });
    EXPECT_TRUE(ran.empty());
    ContentParts::arrived("menus"); // not one it needs
    ContentParts::arrived("table");
    EXPECT_TRUE(ran.empty());
    ContentParts::arrived("chapters");
    ContentParts::arrived("chapters"); // told twice: still once
    EXPECT_EQ(ran, std::vector<std::string>{"play"});
    // The first "table" comes from whenHere, the second from "menus" arriving while "table" is
    // still missing; then "chapters" is next.
    EXPECT_EQ(told, (std::vector<std::string>{"table", "table", "chapters", ""}));
    EXPECT_FALSE(ContentParts::isWaiting());
}

TEST_F(ContentPartsTest, ThePlayersLastPressWins) {
    expect({"menus", "table"});
    ContentParts::whenHere({"table"}, [this] { ran.push_back("free play"); });
    ContentParts::whenHere({"menus"}, [this] { ran.push_back("start"); });
    ContentParts::arrived("table");
    EXPECT_TRUE(ran.empty()) << "the replaced press ran";
    ContentParts::arrived("menus");
    EXPECT_EQ(ran, std::vector<std::string>{"start"});

    // A press that needs nothing more drops the one waiting, and the page hears it.
    expect({"chapters"});
    told.clear();
    ContentParts::whenHere({"chapters"}, [this] { ran.push_back("chapter 2"); });
    // "menus" arrived above and is not expected again, so this runs at once.
    ContentParts::whenHere({"menus"}, [this] { ran.push_back("shop"); });
    ContentParts::arrived("chapters");
    EXPECT_EQ(ran, (std::vector<std::string>{"start", "shop"}));
    EXPECT_EQ(told, (std::vector<std::string>{"chapters", ""}));
}

TEST_F(ContentPartsTest, AnActionRunOnArrivalMayWaitAgain) {
    expect({"menus", "table"});
    ContentParts::whenHere({"menus"}, [this] {
        ran.push_back("chapters");
        // Called from inside arrived: the finished wait must not wipe out the one set here.
        ContentParts::whenHere({"table"}, [this] { ran.push_back("table"); });
    });
    ContentParts::arrived("menus");
    EXPECT_EQ(ran, std::vector<std::string>{"chapters"});
    EXPECT_TRUE(ContentParts::isWaiting());
    ContentParts::arrived("table");
    EXPECT_EQ(ran, (std::vector<std::string>{"chapters", "table"}));
}
