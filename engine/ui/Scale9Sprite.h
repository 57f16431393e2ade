#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Sprite;
class Texture;
} // namespace engine

namespace engine::ui {

// A picture stretched to a chosen size. With nine-slice on, the corners keep their size, the
// edges stretch along one axis and the centre along both; off, the whole picture is scaled.
// The content size is the chosen size (the picture's own size until one is chosen).
class Scale9Sprite : public Node {
public:
    // A missing file gives an empty renderer of size 0 (the texture cache logs it).
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithTexture(Texture* texture);
    ~Scale9Sprite() override;

    // False when there is no picture.
    bool setTexture(Texture* texture);
    bool setTexture(const std::string& file);
    Texture* getTexture() const { return texture_; }
    Size getOriginalSize() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // The stretchable centre in picture pixels, origin at the top left. A zero rectangle takes
    // the middle third on each axis.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    void setContentSize(const Size& size) override;

protected:
    Scale9Sprite() = default;

private:
    void rebuild();
    void layoutSlices();
    Rect centreRect() const;

    RefPtr<Texture> texture_;
    bool scale9_ = false;
    Rect capInsets_;
    Sprite* slices_[9] = {};
    int sliceCount_ = 0;
};

} // namespace engine::ui
