/*
 * Shows a picture through child sprites, one for plain scaling or nine for nine-slice. A change of
 * texture, mode or insets goes through rebuild(), which throws the sprites away and makes new
 * ones; a change of size needs layoutSlices() alone, which moves and scales those there are. Both
 * take the cuts from centreRect(), so the source rectangles and the scales computed from them
 * agree.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>

namespace engine::ui {

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return finishCreate(new (std::nothrow) Scale9Sprite(), [&](Scale9Sprite* s) {
        // The answer of setTexture() is ignored on purpose of the result: a missing picture still
        // yields a usable node, which can be given a texture later.
        s->setTexture(file);
        return true;
    });
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture* texture) {
    return finishCreate(new (std::nothrow) Scale9Sprite(), [&](Scale9Sprite* s) {
        s->setTexture(texture);
        return true;
    });
}

Scale9Sprite::~Scale9Sprite() = default;

bool Scale9Sprite::setTexture(const std::string& file) {
    Texture* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    return setTexture(texture);
}

bool Scale9Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // The base method is called directly because the override would lay out the old slices against
    // the new texture; rebuild() does the layout afterwards. A size chosen earlier is replaced by
    // the picture's own.
    Node::setContentSize(getOriginalSize());
    rebuild();
    return texture_ != nullptr;
}

Size Scale9Sprite::getOriginalSize() const {
    return texture_ ? texture_->getContentSize() : Size::kZero;
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
    if (enabled != scale9_) {
        scale9_ = enabled;
        rebuild();
    }
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    // With nine-slice off the insets are just stored, and setScale9Enabled(true) picks them up.
    if (scale9_) {
        rebuild();
    }
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(Size(std::max(size.width, 0.f), std::max(size.height, 0.f)));
    layoutSlices();
}

Rect Scale9Sprite::centreRect() const {
    Size full = getOriginalSize();
    Rect c = capInsets_;
    if (c.size.width <= 0.f || c.size.height <= 0.f) {
        // A picture of 90 by 60 gets the centre (30, 20, 30, 20).
        c = Rect(full.width / 3.f, full.height / 3.f, full.width / 3.f, full.height / 3.f);
    }
    // Keep the centre inside the picture.
    float x0 = std::clamp(c.getMinX(), 0.f, full.width);
    float y0 = std::clamp(c.getMinY(), 0.f, full.height);
    // The lower bound is x0, so the width cannot turn negative. In a picture 40 wide, a centre
    // from 30 to 50 is cut to 30 to 40.
    float x1 = std::clamp(c.getMaxX(), x0, full.width);
    float y1 = std::clamp(c.getMaxY(), y0, full.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Scale9Sprite::rebuild() {
    for (int i = 0; i < sliceCount_; ++i) {
        // slices_ holds plain pointers to children, so they are cleared together with the removal
        // and the count goes back to 0.
        slices_[i]->removeFromParentAndCleanup(true);
        slices_[i] = nullptr;
    }
    sliceCount_ = 0;
    if (texture_ == nullptr) {
        return;
    }
    if (!scale9_) {
        slices_[0] = Sprite::createWithTexture(texture_);
        sliceCount_ = 1;
    } else {
        Size full = getOriginalSize();
        Rect c = centreRect();
        const float xs[4] = {0.f, c.getMinX(), c.getMaxX(), full.width};
        const float ys[4] = {0.f, c.getMinY(), c.getMaxY(), full.height}; // pixel rows, top down
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Pieces of zero width or height are made too, so that row * 3 + col finds the
                // right sprite in layoutSlices().
                Rect src(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
                slices_[sliceCount_++] = Sprite::createWithTexture(texture_, src);
            }
        }
    }
    for (int i = 0; i < sliceCount_; ++i) {
        // With this anchor a slice's position is its lower left corner, as layoutSlices() computes
        // it.
        slices_[i]->setAnchorPoint(Vec2::kAnchorBottomLeft);
        addChild(slices_[i]);
    }
    layoutSlices();
}

void Scale9Sprite::layoutSlices() {
    if (sliceCount_ == 0) {
        return;
    }
    Size full = getOriginalSize();
    Size target = getContentSize();
    if (sliceCount_ == 1) {
        slices_[0]->setPosition(Vec2::kZero);
        slices_[0]->setScale(full.width > 0.f ? target.width / full.width : 0.f,
                             full.height > 0.f ? target.height / full.height : 0.f);
        return;
    }
    Rect c = centreRect();
    // Source widths and heights; rows are top, middle, bottom in the picture.
    const float srcW[3] = {c.getMinX(), c.size.width, full.width - c.getMaxX()};
    const float srcH[3] = {c.getMinY(), c.size.height, full.height - c.getMaxY()};
    auto spans = [](const float src[3], float total, float out[3]) {
        // Ends of 10 and 10 in a total of 100 give 10, 80, 10; in a total of 10 they are halved to
        // 5, 0, 5.
        float ends = src[0] + src[2];
        if (total >= ends) {
            out[0] = src[0];
            out[1] = total - ends;
            out[2] = src[2];
        } else { // smaller than the corners: the corners shrink together, no centre
            float k = ends > 0.f ? total / ends : 0.f;
            out[0] = src[0] * k;
            out[1] = 0.f;
            out[2] = src[2] * k;
        }
    };
    float w[3], h[3];
    spans(srcW, target.width, w);
    spans(srcH, target.height, h);
    // Offsets are running sums, so neighbours meet without a gap. Heights of 10, 80 and 10 put the
    // rows at y 90, 10 and 0.
    const float x[3] = {0.f, w[0], w[0] + w[1]};
    // Picture row 0 (top) goes to the top of the node.
    const float y[3] = {h[2] + h[1], h[2], 0.f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Sprite* s = slices_[row * 3 + col];
            s->setPosition(x[col], y[row]);
            s->setScale(srcW[col] > 0.f ? w[col] / srcW[col] : 0.f,
                        srcH[row] > 0.f ? h[row] / srcH[row] : 0.f);
            // A slice with no source or no room is hidden; its scale was set to 0 above to avoid a
            // division by zero.
            s->setVisible(srcW[col] > 0.f && srcH[row] > 0.f && w[col] > 0.f && h[row] > 0.f);
        }
    }
}

} // namespace engine::ui
