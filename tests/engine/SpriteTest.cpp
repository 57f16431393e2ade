/*
 * Checks sprites, sprite frames, animations and the texture cache against real picture files in a
 * scratch directory. The fixture points the file lookup at that directory and collects log lines,
 * so a test can tell a clean load from a reported failure. Textures are cached under their file
 * name in one cache for the whole process, which is why the fixture empties it after each test.
 */
#include "support/EngineTest.h"
#include "support/ScratchDir.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// An asset root of its own holding one 30 × 20 picture, "pic.png".
class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Read before the roots are replaced below, because TearDown puts this list back for the
        // tests that follow.
        savedRoots = FileUtils::getInstance()->getSearchRoots();
        root = scratch.path();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, (root / "pic.png").c_str()), 0);
        SDL_FreeSurface(s);
        FileUtils::getInstance()->setSearchRoots({root.string()});
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        setLogSink({});
        // Every test here uses the name pic.png. An entry left in the cache could be handed to the
        // next test instead of its own file.
        TextureCache::getInstance()->removeAll();
        FileUtils::getInstance()->setSearchRoots(savedRoots);
        EngineTest::TearDown();
    }
    std::vector<std::string> savedRoots;
    ScratchDir scratch{"sprite"};
    std::filesystem::path root;
    std::vector<std::string> logLines;
};

} // namespace

TEST_F(SpriteTest, SizeComesFromThePictureOrTheRectAndTexturesAreShared) {
    Sprite* whole = Sprite::create("pic.png");
    ASSERT_NE(whole->getTexture(), nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(30.f, 20.f));
    EXPECT_EQ(whole->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Sprite* part = Sprite::create("pic.png", Rect(10.f, 0.f, 10.f, 20.f));
    EXPECT_EQ(part->getContentSize(), Size(10.f, 20.f));
    // The same pointer, not just an equal picture: the rect belongs to the sprite, while the
    // texture is decoded once per file.
    EXPECT_EQ(part->getTexture(), whole->getTexture());
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("pic.png"), whole->getTexture());

    SpriteFrame* frame = SpriteFrame::create("pic.png", Rect(0.f, 0.f, 5.f, 5.f));
    Sprite* framed = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(framed->getContentSize(), Size(5.f, 5.f));
    whole->setSpriteFrame(frame);
    // Taking a frame replaces the size as well: 30 × 20 becomes the frame's 5 × 5.
    EXPECT_EQ(whole->getContentSize(), Size(5.f, 5.f));
    EXPECT_TRUE(logLines.empty());
}

// Once a scene has been replaced, the pictures only it used leave the cache and are decoded
// again when asked for; what the new scene uses, and what was made at run time, stay.
TEST_F(SpriteTest, APictureOnlyAReplacedSceneUsedGoesWithIt) {
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(other, (root / "other.png").c_str()), 0);
    SDL_FreeSurface(other);
    TextureCache* cache = TextureCache::getInstance();
    Director* director = Director::getInstance();
    Scene* first = Scene::create();
    first->addChild(Sprite::create("pic.png"));
    director->runWithScene(first);
    // No file called made exists under the root, so this texture could not be decoded again if the
    // cache dropped it.
    Texture* made = Texture::createWithSurface(
        SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32), "made");
    cache->addTexture(made, "made");
    director->stepFrames(1);
    ASSERT_NE(cache->getTextureForKey("pic.png"), nullptr) << "in use";

    Scene* second = Scene::create();
    second->addChild(Sprite::create("other.png"));
    director->replaceScene(second);
    // The check on pic.png comes after this frame, which gives the director the chance to let go
    // of the first scene and its sprite.
    director->stepFrames(1);
    EXPECT_EQ(cache->getTextureForKey("pic.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("other.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("made"), made);
    // The file is still on disk, so asking again decodes it anew, with the full size and no log
    // line.
    EXPECT_EQ(Sprite::create("pic.png")->getContentSize(), Size(30.f, 20.f));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SpriteTest, AMissingOrBrokenPictureLogsAndGivesAnEmptySprite) {
    std::filesystem::path broken = root / "broken.png";
    FILE* f = std::fopen(broken.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    // Three ways to fail: no such file, a file that is not a picture, and a name that climbs out
    // of the root. Each must log something and still return a sprite, with no texture and zero
    // size.
    for (const char* name : {"missing.png", "broken.png", "../escape.png"}) {
        logLines.clear();
        Sprite* sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->getTexture(), nullptr) << name;
        EXPECT_EQ(sprite->getContentSize(), Size::kZero) << name;
        EXPECT_FALSE(logLines.empty()) << name;
    }
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("missing.png");
    animation->addSpriteFrameWithFile("pic.png");
    animation->setDelayPerUnit(0.1f);
    EXPECT_EQ(animation->getFrames().size(), 1u);
    // The missing picture adds no frame, so the duration is 1 × 0.1 seconds; an empty frame kept
    // in the list would make it 0.2.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.1f);
}
