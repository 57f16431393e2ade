#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

class Scale9Sprite;

// A picture as a widget. By default its content size is the picture's; with
// ignoreContentAdaptWithSize(false) the picture is stretched to the content size.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& file);

    // False when the picture cannot be loaded (the widget is then empty).
    bool loadTexture(const std::string& file);
    Size getTextureSize() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const Rect& insets);
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;

    Scale9Sprite* getVirtualRenderer() const { return renderer_; }

protected:
    ImageView() = default;

private:
    void layoutRenderer();

    Scale9Sprite* renderer_ = nullptr;
    bool ignoreSize_ = true;
    Size customSize_;
};

} // namespace engine::ui
