/*
 * Draws the desktop store's dialogue as a panel with two buttons and passes the player's answer to
 * the store. ScenePurchasePresenter::makePanel() builds a StorePanel from a product and two
 * callbacks; the panel keeps each callback with its button in choices_. Touch, keyboard focus and
 * the back key all go through choose(), which hands the chosen action to PurchasePanel.
 * makeDesktopStoreWithPanel() closes the circle by binding the callbacks to the store's confirm()
 * and cancel().
 */
#include "engine/services/ScenePurchasePresenter.h"

#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/services/DesktopPurchaseService.h"
#include "engine/services/PurchasePanel.h"
#include "engine/ui/FocusScope.h"

#include <new>

namespace engine {
namespace {

constexpr float kBoxWidth = 520.f;
constexpr float kBoxHeight = 270.f;
constexpr float kButtonWidth = 200.f;
constexpr float kButtonHeight = 56.f;
const Color4B kIdle(58, 112, 196, 255);
const Color4B kPressed(34, 72, 140, 255);
const Color4B kCancelIdle(150, 150, 158, 255);
const Color4B kCancelPressed(110, 110, 118, 255);

// The dialogue's root: it hears the touches and reports when it leaves the stage.
class StorePanel : public PurchasePanel {
public:
    static StorePanel* create(const Product& product, std::function<void()> confirm,
                              std::function<void()> cancel) {
        // The nothrow form gives null instead of throwing when memory runs out. The callbacks are
        // captured by reference and moved into build(), so the lambda is good for one call only.
        return finishCreate(new (std::nothrow) StorePanel(), [&](StorePanel* panel) {
            return panel->build(product, std::move(confirm), std::move(cancel));
        });
    }

private:
    // One button: its plate, its two colours and what it does. The plate is a child of the panel,
    // and this pointer does not own it.
    struct Choice {
        LayerColor* plate = nullptr;
        Color4B idle, pressed;
        std::function<void()> action;
    };

    bool build(const Product& product, std::function<void()> confirm,
               std::function<void()> cancel) {
        // Cancel is copied here and moved into its button further down, so this call has to come
        // before that move.
        if (!initPanel(cancel)) {
            return false;
        }
        const Size size = Director::getInstance()->getWinSize();
        setName(ScenePurchasePresenter::kPanelName);
        if (LayerColor* shade =
                LayerColor::create(Color4B(0, 0, 0, 150), size.width, size.height)) {
            addChild(shade);
        }
        // Centres the box: a 960 x 640 window gives (220, 185). Everything below is a child of the
        // panel, not of the box, so each position has to include this origin.
        const Vec2 origin((size.width - kBoxWidth) / 2.f, (size.height - kBoxHeight) / 2.f);
        if (LayerColor* box =
                LayerColor::create(Color4B(244, 244, 246, 255), kBoxWidth, kBoxHeight)) {
            box->setPosition(origin);
            addChild(box);
        }
        if (LayerColor* bar = LayerColor::create(Color4B(40, 44, 52, 255), kBoxWidth, 48.f)) {
            bar->setPosition(origin + Vec2(0.f, kBoxHeight - 48.f));
            addChild(bar);
        }
        // 24 below the top edge is the middle of the 48-point title bar.
        addText("Free gold", 22, Color3B(255, 255, 255),
                origin + Vec2(kBoxWidth / 2.f, kBoxHeight - 24.f));
        addText(product.title.empty() ? product.name : product.title, 30, Color3B(30, 30, 36),
                origin + Vec2(kBoxWidth / 2.f, kBoxHeight - 88.f));
        addText(product.description, 20, Color3B(90, 90, 100),
                origin + Vec2(kBoxWidth / 2.f, kBoxHeight - 124.f));
        addText("This edition gives the coins freely.", 24, Color3B(30, 30, 36),
                origin + Vec2(kBoxWidth / 2.f, kBoxHeight - 160.f));

        // With the origin at (220, 185) the buttons start at x = 260 and x = 500, both at y = 209.
        // Each is 200 wide, which leaves a gap of 40 between them.
        const float buttonY = origin.y + 24.f;
        // Cancel has to be added before the other button: the back key picks index 0, and
        // addChoice() names the plates by order.
        addChoice("Cancel", Vec2(origin.x + 40.f, buttonY), kCancelIdle, kCancelPressed,
                  std::move(cancel));
        addChoice("Take them", Vec2(origin.x + kBoxWidth - 40.f - kButtonWidth, buttonY), kIdle,
                  kPressed, std::move(confirm));

        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            pressed_ = choiceAt(touch->getLocation());
            highlight(pressed_);
            return true; // nothing under the dialogue reacts
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) {
            // Sliding off the pressed button clears its highlight and sliding back restores it;
            // passing over the other button lights neither.
            highlight(choiceAt(touch->getLocation()) == pressed_ ? pressed_ : -1);
        };
        listener->onTouchEnded = [this](Touch* touch, Event*) {
            const int choice = choiceAt(touch->getLocation());
            highlight(-1);
            // The finger must lift on the button it went down on: down on 1 and up on 0 does
            // nothing. The test for >= 0 is needed because a touch that starts and ends outside
            // both buttons gives -1 twice, which would match.
            if (choice >= 0 && choice == pressed_) {
                choose(size_t(choice));
            }
            pressed_ = -1;
        };
        listener->onTouchCancelled = [this](Touch*, Event*) {
            highlight(-1);
            pressed_ = -1;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, this);
        // The keyboard reaches the two choices and nothing under the dialogue.
        if (ui::FocusScope* scope = ui::FocusScope::attachTo(this)) {
            scope->setItemSource([this](std::vector<ui::FocusItem>& out) {
                // isOpen() is part of the loop condition, so a closed dialogue offers no focus
                // items.
                for (size_t i = 0; i < choices_.size() && isOpen(); ++i) {
                    out.push_back({choices_[i].plate, Rect(), [this, i] { choose(i); }, {}});
                }
            });
            // The back key answers no, as the first choice does.
            scope->setBackHandler([this] { choose(0); });
        }
        return true;
    }

    // Hides the base class's choose(), which takes an action, and forwards to it by index. An
    // index past the end is ignored, which covers a back key when no button could be made.
    void choose(size_t index) {
        if (index < choices_.size()) {
            PurchasePanel::choose(choices_[index].action);
        }
    }

    void addText(const std::string& text, float size, const Color3B& colour, const Vec2& at) {
        // An empty text, such as a product without a description, makes no label; the other lines
        // keep their places.
        if (text.empty()) {
            return;
        }
        if (Label* label = Label::createWithTTF(text, ScenePurchasePresenter::kFont, size)) {
            label->setColor(colour);
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
            label->setPosition(at);
            addChild(label);
        }
    }

    void addChoice(const std::string& caption, const Vec2& at, const Color4B& idle,
                   const Color4B& pressed, std::function<void()> action) {
        Choice choice;
        choice.idle = idle;
        choice.pressed = pressed;
        choice.action = std::move(action);
        choice.plate = LayerColor::create(idle, kButtonWidth, kButtonHeight);
        if (choice.plate == nullptr) {
            // Leaving before the push_back keeps null plates out of choices_, so choiceAt() and
            // highlight() can use each plate unchecked.
            return;
        }
        choice.plate->setName(choices_.empty() ? "store_cancel" : "store_confirm");
        choice.plate->setPosition(at);
        addChild(choice.plate);
        // The caption is a sibling of the plate, not its child, so recolouring the plate in
        // highlight() does not touch it.
        addText(caption, 24, Color3B(255, 255, 255),
                at + Vec2(kButtonWidth / 2.f, kButtonHeight / 2.f));
        choices_.push_back(std::move(choice));
    }

    // Returns the index of the button under a world point, or -1 for none. The buttons don't
    // overlap, so the first hit is the only one.
    int choiceAt(const Vec2& world) const {
        for (size_t i = 0; i < choices_.size(); ++i) {
            const LayerColor* plate = choices_[i].plate;
            const Vec2 local = plate->convertToNodeSpace(world);
            if (Rect(0.f, 0.f, kButtonWidth, kButtonHeight).containsPoint(local)) {
                return int(i);
            }
        }
        return -1;
    }

    // Paints the button at `index` in its pressed colour and the rest idle. Passing -1 matches no
    // button and so resets them all.
    void highlight(int index) {
        for (size_t i = 0; i < choices_.size(); ++i) {
            const Color4B& c = int(i) == index ? choices_[i].pressed : choices_[i].idle;
            // Only red, green and blue are passed on; the alpha of the four button colours is 255
            // throughout.
            choices_[i].plate->setColor(Color3B(c.r, c.g, c.b));
        }
    }

    std::vector<Choice> choices_;
    // Index of the button the current touch went down on, -1 when there is none.
    int pressed_ = -1;
};

} // namespace

ScenePurchasePresenter::ScenePurchasePresenter(std::function<void()> confirm,
                                               std::function<void()> cancel)
    : PanelPurchasePresenter("ScenePurchasePresenter", std::move(confirm), std::move(cancel)) {}

PurchasePanel* ScenePurchasePresenter::makePanel(const Product& product,
                                                 std::function<void()> confirm,
                                                 std::function<void()> cancel) {
    return StorePanel::create(product, std::move(confirm), std::move(cancel));
}

std::unique_ptr<PurchaseService> makeDesktopStoreWithPanel() {
    auto store = std::make_unique<DesktopPurchaseService>();
    // The callbacks need the store before it is returned. The raw pointer stays good because
    // returning the unique_ptr does not move the object, and it avoids the store owning itself
    // through its presenter.
    DesktopPurchaseService* raw = store.get();
    store->setPresenter(std::make_unique<ScenePurchasePresenter>([raw] { raw->confirm(); },
                                                                 [raw] { raw->cancel(); }));
    return store;
}

} // namespace engine
