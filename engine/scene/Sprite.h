#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture;

// A picture, or a rectangle of one. Its content size is the picture's (or the rectangle's).
// A missing file logs and gives an empty sprite of size 0; create still succeeds.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rectInPoints);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rectInPoints);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another picture; null clears the sprite to nothing.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_; }
    // The part of the texture shown; also becomes the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& file);
    SpriteFrame* getSpriteFrame() const { return frame_; }

    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }
    // Part of the scenery: drawn on over the margins a window of another shape leaves around
    // the design area, as the background is, instead of being cut at the design area's edge.
    void setScenery(bool scenery);
    bool isScenery() const { return scenery_; }

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    Sprite() = default;

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    BlendFunc blend_ = BlendFunc::kNormal;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool scenery_ = false;
};

} // namespace engine
