#pragma once

#include "engine/scene/LabelTextRaster.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Label;
}

namespace engine::ui {

// A TrueType text as a widget, on the engine's label. The content size follows the text.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontFile_; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void enableOutline(const Color4B& color, int width = 1);
    void disableEffect();

    // Lines wrap at this width (0: one line); the label's own dimensions.
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);

    Label* getVirtualRenderer() const { return label_; }

protected:
    Text() = default;

private:
    void fitToLabel();

    Label* label_ = nullptr;
    std::string fontFile_;
    float fontSize_ = 12.f;
};

} // namespace engine::ui
