#pragma once

#include "app/TablePointFinder.h"
#include "menus/XpButton.h"
#include "support/GameHarness.h"
#include "support/ScratchDir.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CUserData.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// One table card of a fixture level, in level units (500, 376 is the screen centre, y grows
// downwards). `prop` is the file's code (41 ice, 31 snow, 32 rock, 22 ivy, 42 open, 33 red ice,
// 43 red snow); ids 1-13 are the Ace to King of the first suit in the sorted deck.
struct FixtureCard {
    int x = 500;
    int y = 376;
    int id = 1;
    int prop = 0;
    int r = 0;
};

// Fixture levels written to a temporary asset root searched first, dealt on a fresh profile at
// 1024 x 768 (card scale 1) unless asked otherwise. Each deal is a first attempt, so the
// standard cards keep their sorted order and the file's ids are the cards dealt.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "level");
        savedRoots_ = engine::FileUtils::getInstance()->getSearchRoots();
        std::vector<std::string> roots{root_.string()};
        roots.insert(roots.end(), savedRoots_.begin(), savedRoots_.end());
        engine::FileUtils::getInstance()->setSearchRoots(roots);
        std::srand(7);
    }

    void TearDown() override {
        harness.reset();
        engine::FileUtils::getInstance()->setSearchRoots(savedRoots_);
    }

    static std::string levelJson(const std::vector<FixtureCard>& cards,
                                 const std::vector<int>& deck) {
        std::ostringstream out;
        out << "{\"cards\": [";
        for (size_t i = 0; i < cards.size(); ++i) {
            const FixtureCard& c = cards[i];
            out << (i ? ", " : "") << "{\"x\": " << c.x << ", \"y\": " << c.y << ", \"r\": " << c.r
                << ", \"id\": " << c.id << ", \"prop\": " << c.prop << "}";
        }
        out << "], \"deck\": [";
        for (size_t i = 0; i < deck.size(); ++i) {
            out << (i ? ", " : "") << deck[i];
        }
        out << "]}";
        return out.str();
    }

    void writeRawLevel(int n, const std::string& text) {
        std::ofstream(root_ / "level" / ("level_a_" + std::to_string(n) + ".json")) << text;
    }
    void writeLevel(int n, const std::vector<FixtureCard>& cards, const std::vector<int>& deck) {
        std::ofstream(root_ / "level" / ("level_a_" + std::to_string(n) + ".json"))
            << levelJson(cards, deck);
    }

    // Writes the level and starts it (below).
    CMainGameLayer* deal(const std::vector<FixtureCard>& cards, const std::vector<int>& deck,
                         int level = 1, int theme = 0, const std::vector<int>& swords = {},
                         engine::Size design = engine::Size(1024, 768), float settle = 1.2f) {
        writeLevel(theme * 100 + level, cards, deck);
        return start(level, theme, swords, design, settle);
    }

    // Starts a harness on a fresh profile holding `swords`, runs the table and lets the deal land
    // (gameStart runs at 1.0 s).
    CMainGameLayer* start(int level, int theme, const std::vector<int>& swords = {},
                          engine::Size design = engine::Size(1024, 768), float settle = 1.2f) {
        harness.reset();
        harness = std::make_unique<GameHarness>(static_cast<int>(design.width),
                                                static_cast<int>(design.height));
        for (int n : swords) {
            Singleton<CUserData>::instance()->AddSwordCard(n);
        }
        // The view gets its design size first: the card scale is fixed when first asked for.
        harness->runScene(engine::Scene::create(), design);
        harness->runScene(CMainGameLayer::createScene(level, theme, false));
        table = harness->find<CMainGameLayer>();
        if (table != nullptr && settle > 0.f) {
            harness->advance(settle);
        }
        return table;
    }

    // The table card with this level-file index, still on the table.
    CCardNode* card(int index) const {
        for (CCardNode* c : table->tableCards) {
            if (c->index == index) {
                return c;
            }
        }
        return nullptr;
    }

    // Lifts a finger where exactly this card is played; fails the test when no such point exists.
    void tapCard(int index) {
        CCardNode* c = card(index);
        ASSERT_NE(c, nullptr) << "card " << index << " is not on the table";
        const auto point = TablePointFinder::cardPoint(*table, c);
        ASSERT_TRUE(point.has_value()) << "card " << index << " cannot be played now";
        harness->tap(*point);
    }
    // Taps the card's centre whether or not it can be played.
    void tapCentre(int index) {
        CCardNode* c = card(index);
        ASSERT_NE(c, nullptr);
        harness->tap(c->getPosition());
    }
    void tapDeck() { harness->tap(TablePointFinder::deckPoint(*table)); }

    int foundation() const { return table->foundationCard ? table->foundationCard->value : 0; }
    int effectsPlayed(const std::string& file) const {
        const auto files =
            harness->audio().filesOf(engine::RecordingAudioBackend::Kind::PlayEffect);
        return static_cast<int>(std::count(files.begin(), files.end(), file));
    }
    // Sprites of the running scene showing this picture.
    int spritesOf(const std::string& file) const {
        int n = 0;
        harness->walk([&](engine::Node* node) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            n += sprite != nullptr && sprite->getTexture() != nullptr &&
                 sprite->getTexture()->getKey().find(file) != std::string::npos;
        });
        return n;
    }
    int logCount(const std::string& part) const {
        int n = 0;
        for (const std::string& line : harness->logLines()) {
            n += line.find(part) != std::string::npos;
        }
        return n;
    }

    std::unique_ptr<GameHarness> harness;
    CMainGameLayer* table = nullptr;

private:
    ScratchDir scratch_{"table"};
    const std::filesystem::path& root_ = scratch_.path();
    std::vector<std::string> savedRoots_;
};
