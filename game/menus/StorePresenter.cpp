/*
 * Shows the desktop store's dialogue for one product and carries the player's answer back to the
 * store. makeDesktopStore gives the store a StorePresenter whose two callbacks call the store's
 * confirm and cancel. For a product, makePanel builds a StorePanel, which lays out its pieces on
 * the dialog window and hands each callback to a button. Either button passes its callback to
 * choose, and the back step presses the cancel button, so backing out takes the same path as a
 * click.
 */
#include "menus/StorePresenter.h"

#include "common/Singleton.h"
#include "data/LanguageCfg.h"
#include "dialogs/BackStep.h"
#include "dialogs/DialogParts.h"
#include "effects/XpGameEffect.h"
#include "menus/CShopLayer.h"
#include "menus/XpButton.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionScale.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/DesktopPurchaseService.h"
#include "engine/services/PurchasePanel.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"

#include <new>
#include <string>

using engine::Color4B;
using engine::Vec2;

namespace {

// Laid out on the dialog window picture, 644 x 497 points, inner panel 34 points in.
constexpr float kWindowWidth = 644.f;
// With the inner panel 34 points in on each side, 644 - 68 leaves 576 points, so a 500 point note
// keeps 38 points clear at either side.
constexpr float kNoteWidth = 500.f;
constexpr float kPopSeconds = 0.25f;
// The pack's picture, drawn larger, stands on the figure below it.
constexpr float kCoinsScale = 1.3f;
constexpr float kCoinsFootY = 298.f;
constexpr float kAmountY = 272.f;

// The text is looked up anew on each call, so it is in whatever language LanguageCfg serves at
// that moment.
std::string lang(const std::string& key) {
    return Singleton<LanguageCfg>::instance()->getLocalizationString(key);
}

class StorePanel : public engine::PurchasePanel {
public:
    static StorePanel* create(const engine::Product& product, std::function<void()> confirm,
                              std::function<void()> cancel) {
        // The builder moves the two callbacks out of create's own parameters, so it can run only
        // once and must run before create returns.
        return engine::finishCreate(new (std::nothrow) StorePanel(), [&](StorePanel* panel) {
            return panel->build(product, std::move(confirm), std::move(cancel));
        });
    }

private:
    bool build(const engine::Product& product, std::function<void()> confirm,
               std::function<void()> cancel) {
        // cancel is passed without std::move because the cancel button below needs it too; moving
        // it here would leave that button with an empty function.
        if (!initPanel(cancel)) {
            return false;
        }
        setName(StorePresenter::kPanelName);
        dialog_parts::addShade(this, 150);
        // The window carries everything that follows, so the panel fails without it. The title,
        // picture, figure, note and buttons are each skipped if they cannot be made.
        engine::Sprite* window = dialog_parts::addWindow(this, "store_window");
        if (window == nullptr) {
            return false;
        }
        LanguageCfg* texts = Singleton<LanguageCfg>::instance();
        const float cx = kWindowWidth / 2.f;
        const int package = CShopLayer::packageOf(product.name);

        if (engine::ui::Text* title =
                XpGameEffect::GetText(lang("storeTitle"), texts->getFontNameFitzgerald(), 50,
                                      dialog_parts::kScriptTitleFill, Color4B(255, 255, 255, 255),
                                      dialog_parts::kScriptTitleOutline)) {
            title->setName("store_title");
            title->setPosition(cx, 408.f);
            window->addChild(title);
        }
        // The pack's picture standing over its figure, both on the window's middle.
        if (engine::Sprite* coins = engine::Sprite::create(CShopLayer::coinsImage(package))) {
            coins->setName("store_coins");
            coins->setScale(kCoinsScale);
            // Anchored at the middle of its foot, the picture grows upwards when scaled, so a
            // change to kCoinsScale does not push it down onto the figure.
            coins->setAnchorPoint(Vec2(0.5f, 0.f));
            coins->setPosition(cx, kCoinsFootY);
            window->addChild(coins);
        }
        // A package number above 0 shows that package's gold; any other number has no gold figure
        // to show, so the product's own title stands in.
        const std::string amount =
            package > 0 ? std::to_string(CShopLayer::packageGold(package)) : product.title;
        if (engine::ui::Text* figure =
                XpGameEffect::GetText(amount, "fonts/Borghs_Normal.ttf", 48,
                                      Color4B(255, 198, 0, 255), Color4B(51, 51, 153, 255), 2)) {
            figure->setName("store_amount");
            figure->setPosition(cx, kAmountY);
            window->addChild(figure);
        }
        if (engine::ui::Text* note =
                XpGameEffect::GetText(lang("storeNote"), texts->getFontNameBorghs(), 24,
                                      Color4B(255, 254, 238, 255), Color4B(47, 44, 83, 255), 2)) {
            note->setName("store_note");
            note->setTextAreaSize(engine::Size(kNoteWidth, 0.f));
            note->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
            note->setPosition(cx, 186.f);
            window->addChild(note);
        }
        // The last use of cancel, so it can be moved into the button's callback; confirm goes the
        // same way below.
        if (XpButton* no = XpButton::create([this, cancel = std::move(cancel)] { choose(cancel); },
                                            lang("storeCancel"), 32)) {
            no->setName("store_cancel");
            no->setPosition(cx - 130.f, 92.f);
            window->addChild(no);
        }
        if (XpButton* yes = XpButton::create(
                [this, confirm = std::move(confirm)] { choose(confirm); }, lang("storeTake"), 32)) {
            yes->setName("store_confirm");
            yes->setPosition(cx + 130.f, 92.f);
            window->addChild(yes);
        }
        // The window starts at 0.6 of its size, and the back easing carries it slightly past full
        // size before it settles at 1.
        window->setScale(0.6f);
        window->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1.f)));

        // Nothing under the dialogue reacts while it is up; its buttons sit above this.
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Swallowing works only on touches the listener has claimed, so onTouchBegan must also
        // return true; with false the touch would go on to what lies beneath.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, this);
        // Nor can the keyboard reach the shop under it: only the two buttons take focus.
        back_step::set(this, "store", [window] {
            // The button is looked up by name at the time of the press, so this name must stay the
            // same as the one set above. If the button was not made, the cast yields null.
            back_step::press(
                dynamic_cast<engine::ui::Widget*>(window->getChildByName("store_cancel")));
        });
        return true;
    }
};

} // namespace

StorePresenter::StorePresenter(std::function<void()> confirm, std::function<void()> cancel)
    : PanelPurchasePresenter("StorePresenter", std::move(confirm), std::move(cancel)) {}

engine::PurchasePanel* StorePresenter::makePanel(const engine::Product& product,
                                                 std::function<void()> confirm,
                                                 std::function<void()> cancel) {
    return StorePanel::create(product, std::move(confirm), std::move(cancel));
}

// The callbacks hold a plain pointer to the store. It stays valid after the return, since moving a
// unique_ptr hands over ownership without moving the object, and the presenter holding the
// callbacks is itself given to the store.
std::unique_ptr<engine::PurchaseService> makeDesktopStore() {
    auto store = std::make_unique<engine::DesktopPurchaseService>();
    engine::DesktopPurchaseService* raw = store.get();
    store->setPresenter(
        std::make_unique<StorePresenter>([raw] { raw->confirm(); }, [raw] { raw->cancel(); }));
    // Handed over as a function rather than a finished string, so each call fetches the price text
    // in the language then in use.
    store->setPriceText([] { return lang("storePrice"); });
    return store;
}
