/*
 * Drives particle systems through the real Director loop: a fixture puts a scene on stage, the
 * tests add systems to it, step time, and read back counts, positions and parents. Particles
 * advance only while their system is on stage, so adding to the scene comes before stepping.
 * Stepping also drains the autorelease pool, so a test that inspects a system across frames
 * retains it first. The loading tests need no stepping to judge a file: they compare the returned
 * pointer and the log lines that the fixture's sink collects.
 */
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The search roots live in a singleton, so they are saved here and put back in TearDown; a
        // root added by one test would otherwise leak into the next.
        roots_ = FileUtils::getInstance()->getSearchRoots();
        setLogSink([this](const std::string& line) { lines.push_back(line); });
        setLogToStderr(false);
    }
    void TearDown() override {
        // The sink's lambda captures this fixture, so it is removed first, before later teardown
        // steps could log into it.
        setLogSink({});
        setLogToStderr(true);
        FileUtils::getInstance()->setSearchRoots(roots_);
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAll();
    }

    // The short burst the table uses when a cover breaks: 0.1 s at 200 per second.
    static ParticleSystemQuad* burst() {
        ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(20);
        p->setDuration(0.1f);
        p->setEmissionRate(200.f);
        p->setLife(1.5f);
        p->setSpeed(60.f);
        p->setSpeedVar(30.f);
        p->setAngleVar(180.f);
        return p;
    }

    // Starts from the saved roots rather than the current ones, so a second call replaces the
    // first added root instead of stacking on it. The new root goes in front, so that its files
    // are looked up first.
    void addRoot(const std::filesystem::path& root) {
        auto roots = roots_;
        roots.insert(roots.begin(), root.string());
        FileUtils::getInstance()->setSearchRoots(roots);
    }

    Scene* scene = nullptr;
    std::vector<std::string> lines;

private:
    std::vector<std::string> roots_;
};

} // namespace

// Emits about 20 and falls silent while they live; only a system set to remove itself leaves
// its parent once the last one has died.
TEST_F(ParticleFixture, BurstEmitsAboutTwentyThenFinishes) {
    for (bool autoRemove : {false, true}) {
        ParticleSystemQuad* p = burst();
        p->setAutoRemoveOnFinish(autoRemove);
        // With auto-removal the scene drops its reference when the system finishes; this one keeps
        // the pointer valid for the checks after that, and is given back at the end of the loop
        // body.
        p->retain();
        scene->addChild(p);
        Director::getInstance()->stepSeconds(0.2f);
        EXPECT_EQ(p->getParticleCount(), 20);
        EXPECT_FALSE(p->isActive());
        // This brings the time to 1.4 s, just short of the 1.5 s life, so even the oldest particle
        // is still alive.
        Director::getInstance()->stepSeconds(1.2f);
        EXPECT_EQ(p->getParticleCount(), 20) << "still living out their 1.5 s";
        EXPECT_EQ(p->getParent(), scene);
        // Now 1.9 s have passed. The last births came at about 0.1 s and died by about 1.6 s, so
        // the system is empty and auto-removal has had frames in which to act.
        Director::getInstance()->stepSeconds(0.5f);
        EXPECT_EQ(p->getParticleCount(), 0);
        EXPECT_EQ(p->getParent() == nullptr, autoRemove);
        if (!autoRemove) {
            // A finished system left in the scene can be started again, and its second burst has
            // to fill the budget just as the first did.
            p->resetSystem();
            EXPECT_TRUE(p->isActive());
            Director::getInstance()->stepSeconds(0.2f);
            EXPECT_EQ(p->getParticleCount(), 20);
            p->removeFromParent();
        }
        p->release();
    }
}

// Off stage nothing happens; on stage a moving system leaves its particles behind.
TEST_F(ParticleFixture, ParticlesStayInTheWorldWhereTheyWereBorn) {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(200);
    p->setEmissionRate(100.f);
    p->setLife(5.f);
    p->setPosition(Vec2(0, 300));
    p->retain(); // frames drain the autorelease pool
    Director::getInstance()->stepSeconds(0.5f);
    EXPECT_EQ(p->getParticleCount(), 0);
    Node* holder = Node::create();
    holder->setPosition(Vec2(100, 0));
    scene->addChild(holder);
    holder->addChild(p);
    // The holder owns the system from here on, so the reference that carried it through the
    // off-stage frames can go.
    p->release();
    // The system's own x runs from 0 to 590, which with the holder's 100 is 100 to 690 in the
    // world. Sixty frames at 100 per second yield about 100 particles, well within the budget of
    // 200, and none reaches its 5 s life, so both the first and the last births are there to
    // measure.
    for (int i = 0; i < 60; ++i) {
        p->setPosition(Vec2(float(i) * 10.f, 300));
        Director::getInstance()->stepFrames(1);
    }
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& particle : p->getEmitter().particles()) {
        minX = std::min(minX, particle.worldPosition().x);
        maxX = std::max(maxX, particle.worldPosition().x);
        EXPECT_FLOAT_EQ(particle.worldPosition().y, 300.f);
    }
    EXPECT_LT(minX, 120.f);
    EXPECT_GT(maxX, 660.f); // the parent's offset applies: births in world space
    // The game's rules draw from the C library's generator; particles must not.
    std::srand(7);
    // The first number after seeding with 7 is noted, then the seed is set again. If the second of
    // emission that follows drew even once from rand(), the next call would return a later number
    // of the sequence.
    int expected = std::rand();
    std::srand(7);
    Director::getInstance()->stepSeconds(1.f);
    EXPECT_EQ(std::rand(), expected);
}

// The smoke file: every key read, the emission rate derived, the texture from the cache.
TEST_F(ParticleFixture, LoadsTheSmokeParticleFile) {
    ParticleSystemQuad* smoke = ParticleSystemQuad::create("effect/smoke.plist");
    ASSERT_NE(smoke, nullptr) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(smoke->getTotalParticles(), 60);
    EXPECT_FLOAT_EQ(smoke->getDuration(), 0.3f);
    // The budget of 60 spread over 0.7 s, about 85.7 particles per second.
    EXPECT_NEAR(smoke->getEmissionRate(), 60 / 0.7, 1e-3);
    EXPECT_EQ(smoke->getGravity(), Vec2(0, 36));
    EXPECT_FLOAT_EQ(smoke->getSpeed(), 55);
    EXPECT_FLOAT_EQ(smoke->getTangentialAccelVar(), 20);
    EXPECT_FLOAT_EQ(smoke->getRadialAccel(), -30);
    EXPECT_EQ(smoke->getPosVar(), Vec2(12, 8));
    EXPECT_EQ(smoke->getSourcePosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(smoke->getEndSize(), 64);
    EXPECT_FLOAT_EQ(smoke->getStartColor().a, 0.85f);
    EXPECT_FLOAT_EQ(smoke->getEndColorVar().b, 0.04f);
    EXPECT_FALSE(smoke->isBlendAdditive());
    ASSERT_NE(smoke->getTexture(), nullptr);
    EXPECT_EQ(smoke->getTexture()->getKey(), "effect/fire.png");
    smoke->setAutoRemoveOnFinish(true);
    // The pointer is read after the system has removed itself, so the test needs its own reference
    // before the frames begin.
    smoke->retain();
    scene->addChild(smoke);
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        Director::getInstance()->stepFrames(1);
        most = std::max(most, smoke->getParticleCount());
    }
    // About 85.7 per second for 0.3 s makes 25.7 particles, so emission ends long before the
    // budget of 60 is reached.
    EXPECT_NEAR(most, 26, 1);
    EXPECT_EQ(smoke->getParent(), nullptr);
    smoke->release();
}

TEST_F(ParticleFixture, BrokenParticleFilesGiveNothingAndALogLine) {
    namespace fs = std::filesystem;
    const ScratchDir scratch("particles");
    const fs::path& root = scratch.path();
    fs::create_directories(root / "fx");
    auto plist = [](const std::string& body) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    };
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "maxParticles = 60"},
        {"no dict", "<plist version=\"1.0\"><array/></plist>"},
        {"no budget", plist("<key>duration</key><real>1</real>")},
        {"radius mode", plist("<key>maxParticles</key><integer>10</integer>"
                              "<key>emitterType</key><integer>1</integer>")},
        // Found by the fuzzer: the budget overflowed int, or reserved gigabytes.
        {"budget beyond int", plist("<key>maxParticles</key><real>1e30</real>")},
        {"budget of gigabytes", plist("<key>maxParticles</key><integer>2000000000</integer>")},
        {"emitter type beyond int", plist("<key>maxParticles</key><integer>10</integer>"
                                          "<key>emitterType</key><real>1e30</real>")},
    };
    addRoot(root);
    for (const auto& c : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before create opens it. Opening it again for the next case truncates the
        // previous text.
        std::ofstream(root / "fx" / "bad.plist") << c.text;
        lines.clear();
        EXPECT_EQ(ParticleSystemQuad::create("fx/bad.plist"), nullptr) << c.what;
        // Exactly one line: a failure must be neither silent nor reported again by a caller
        // further up.
        EXPECT_EQ(lines.size(), 1u) << c.what;
    }
    lines.clear();
    EXPECT_EQ(ParticleSystemQuad::create("fx/none.plist"), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    // A missing texture is not fatal: the system draws plain squares.
    std::ofstream(root / "fx" / "bad.plist")
        << plist("<key>maxParticles</key><integer>10</integer>"
                 "<key>textureFileName</key><string>fx/none.png</string>");
    lines.clear();
    // No retain is needed here, because no frame is stepped before the last check and so the
    // autorelease pool is not drained.
    ParticleSystemQuad* p = ParticleSystemQuad::create("fx/bad.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTexture(), nullptr);
    EXPECT_EQ(lines.size(), 1u);
}
