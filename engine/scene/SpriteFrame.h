#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

#include <string>

namespace engine {

class Texture;

// A rectangle of a texture, in points.
class SpriteFrame : public Ref {
public:
    // nullptr when the file cannot be loaded.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
};

} // namespace engine
