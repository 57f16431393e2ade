#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Label;
}

namespace engine::ui {

class Scale9Sprite;

// A push button: a normal, a pressed and a disabled picture (the last two fall back to the
// normal one), an optional centred title, and an optional zoom while pressed.
class Button : public Widget {
public:
    static constexpr float kPressedZoom = 1.1f;
    static constexpr float kZoomSeconds = 0.05f;

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    // The normal picture's own size.
    Size getNormalTextureSize() const;

    // The small zoom while a finger is down (off by default).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    // The current zoom of the pictures and title: 1 at rest.
    float getZoom() const { return zoom_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    // With `ignore` on (the default) the content size is the normal picture's; off, the
    // content size is whatever was set and the pictures are stretched to it.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleSize_; }
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const { return titleColor_; }
    // Null until a title is set.
    Label* getTitleRenderer() const { return title_; }

    // Which picture shows: "normal", "pressed" or "disabled" (for tests and tools).
    const char* getShownState() const;

protected:
    Button() = default;

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    enum class Shown { Normal, Pressed, Disabled };
    void show(Shown which);
    void layoutRenderers();
    void zoomTo(float target);
    void stepZoom(float dt);
    void applyZoom();
    void ensureTitle();
    Scale9Sprite* rendererFor(Shown which) const;

    Scale9Sprite* normal_ = nullptr;
    Scale9Sprite* pressed_ = nullptr;
    Scale9Sprite* disabled_ = nullptr;
    bool hasPressed_ = false;
    bool hasDisabled_ = false;
    Label* title_ = nullptr;
    std::string titleFont_;
    float titleSize_ = 24.f;
    Color3B titleColor_ = Color3B::kWhite;
    Shown shown_ = Shown::Normal;

    bool pressedActionEnabled_ = false;
    bool scale9_ = false;
    bool ignoreSize_ = true;
    Size customSize_;
    float zoom_ = 1.f;
    float zoomFrom_ = 1.f;
    float zoomTarget_ = 1.f;
    float zoomElapsed_ = 0.f;
};

} // namespace engine::ui
