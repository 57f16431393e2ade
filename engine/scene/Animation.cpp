/*
 * Builds a list of sprite frames with its timing, from ready frames or picture files, and holds a
 * reference to each frame it accepts.
 */
#include "engine/scene/Animation.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    return finishCreate(new (std::nothrow) Animation(), [](Animation*) { return true; });
}

// Null frames are left out by addSpriteFrame, so the animation can be shorter than the list given.
// Three pointers, one of them null, at 0.5 seconds each make a getDuration() of 1 second.
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    return finishCreate(new (std::nothrow) Animation(), [&](Animation* a) {
        for (SpriteFrame* frame : frames) {
            a->addSpriteFrame(frame);
        }
        a->delayPerUnit_ = delayPerUnit;
        a->loops_ = loops;
        return true;
    });
}

Animation::~Animation() = default;

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) {
        frames_.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (texture != nullptr) {
        addSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(Vec2::kZero, texture->getContentSize())));
    }
}

} // namespace engine
