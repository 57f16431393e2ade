#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}

namespace engine::ui {

// A switch: the background picture, with the cross picture drawn over it while selected. Each
// tap (a touch that ends on the box) flips the state and reports SELECTED or UNSELECTED.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& background, const std::string& cross);

    void loadTextures(const std::string& background, const std::string& cross);

    // Changes the state without reporting it.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    Sprite* getBackgroundRenderer() const { return background_; }
    Sprite* getCrossRenderer() const { return cross_; }

protected:
    CheckBox() = default;
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    void layoutRenderers();

    Sprite* background_ = nullptr;
    Sprite* cross_ = nullptr;
    bool selected_ = false;
    EventCallback eventCallback_;
};

} // namespace engine::ui
