/*
 * Runs the coin shop as a layer that covers the screen beneath it and credits gold for finished
 * purchases. init puts up the shade, the touch blocker and the hidden price labels and joins the
 * purchase service; onEnter pops the panel open, and callback builds the title, tiles and counter
 * when the pop ends. A tap on a tile runs through menuTie and Purchase to the service, whose
 * answer comes back in onSuccess, onFailure or onCanceled. Product lists are only stored under
 * lock_ when they arrive, and updatePrice carries them to the labels on a later frame. The gold
 * counter follows the GoldsChanged signal of CUserData while the shop is on stage.
 */
#include "menus/CShopLayer.h"

#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/BackStep.h"
#include "dialogs/DialogParts.h"
#include "effects/XpGameEffect.h"
#include "menus/PpButton.h"
#include "menus/ShieldLayer.h"
#include "menus/ShopPurchaseForwarder.h"
#include "menus/XpButton.h"

#include "audio/MusicManager.h"

#include "engine/actions/ActionBezier.h"
#include "engine/actions/ActionDelay.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

using engine::Director;
using engine::Vec2;

namespace {

// Indexed by package number minus one, so package 3 credits 1500. The order ties each amount to
// its product name and to its tile's place in the grid.
constexpr int kPackageGold[CShopLayer::kPackages] = {500,  1000,  1500,  3000,
                                                     4500, 10000, 28000, 80000};
constexpr const char* kUpdatePriceKey = "CShopLayer::updatePrice";

// The panel's scale: the Part's 1.3 made the frame taller than a 640-high screen and ran it
// across the title screen's sound button; at this scale it clears the corner buttons on the
// 1136-, 1386- and 1024-wide screens and still holds the tiles.
constexpr float kPanelScale = 1.15f;
// The title and the gold counter sit this far above the centre, inside the smaller panel, the
// title's tails clear of the first row of tiles.
constexpr float kHeaderY = 212.f;
constexpr int kTitleSize = 54;
// The counter's right edge and the most it may spread leftwards before it would near the title.
constexpr float kCoinsRight = 262.f;
constexpr float kCoinsMaxWidth = 112.f;
// A price stands clear below its tile's border.
constexpr float kPriceBelow = 74.f;
constexpr float kPriceSize = 26.f;
// The gift edition's line, under the second row of tiles where its prices would stand.
constexpr float kGiftNoteY = 120.f - 150.f - 80.f;
constexpr int kGiftNoteSize = 24;
constexpr float kGiftNoteMaxWidth = 600.f;
// The widest an amount may be inside its tile's window.
constexpr float kAmountMaxWidth = 82.f;
// Where a package's coins stand on its tile, from the tile's centre.
const Vec2 kPackCoinsOffset(21.f, 22.f);
// The coins of a purchase flying to the counter.
constexpr int kFlyingCoins = 7;
constexpr float kCoinFlightSeconds = 0.7f;
// The seventh coin sets off after 6 * 0.07 = 0.42 seconds and lands 1.12 seconds after the first
// one left.
constexpr float kCoinStagger = 0.07f;

// Both the tiles and their price labels take their places from here, so they move together. The
// four columns stand at -240, -80, 80 and 240 from the centre and the two rows at +120 and -30;
// package 6 is row 1, column 1, at (-80, -30).
Vec2 packagePosition(int row, int column) {
    const engine::Size size = Director::getInstance()->getWinSize();
    return Vec2(size.width / 2.f - 240.f + 160.f * column, size.height / 2.f + 120.f - 150.f * row);
}

} // namespace

// packageOf compares against names made here, so the two directions cannot drift apart. The name
// is also what the service is asked to buy.
std::string CShopLayer::productName(int package) {
    return "coin_package" + std::to_string(package);
}

int CShopLayer::packageGold(int package) {
    // The range is tested before the table is read: 1 gives 500, 8 gives 80000, and 0 or 9 gives 0
    // without touching the array.
    return package >= 1 && package <= kPackages ? kPackageGold[package - 1] : 0;
}

// Whole names are compared, so "coin_package10" is not mistaken for package 1. Packages count from
// 1, which leaves 0 free to mean an unknown product.
int CShopLayer::packageOf(const std::string& name) {
    for (int package = 1; package <= kPackages; ++package) {
        if (name == productName(package)) {
            return package;
        }
    }
    return 0;
}

CShopLayer* CShopLayer::create() {
    return engine::finishCreate(new (std::nothrow) CShopLayer(),
                                [](CShopLayer* layer) { return layer->init(); });
}

CShopLayer::CShopLayer() {
    engine::log("CShopLayer::CShopLayer()");
}

CShopLayer::~CShopLayer() {
    // After this the service cannot reach this shop, even from its store thread.
    ShopPurchaseForwarder::instance()->detach(this);
    goldsChanged_.disconnect();
}

// The price labels are made here rather than in callback because a product list can arrive while
// the panel is still opening, and updatePrice then writes to them without a null check. That is
// why one label that cannot be created fails the whole shop.
bool CShopLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    // The screen under the shop dims, as under every dialog.
    if (engine::LayerColor* shade = dialog_parts::addShade(this, kShadeOpacity)) {
        shade->setName("shop_shade");
    }
    // Claiming each touch that gets this far, with swallowing on, keeps the screen under the shop
    // from reacting to it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    // Back closes the shop as its back button does, even before the panel has opened.
    back_step::set(this, "shop", [this] {
        // The button is looked up at each press because callback adds it only after the pop. When
        // press reports that it did nothing, the click and the closing are done here instead.
        auto* back = dynamic_cast<engine::ui::Widget*>(getChildByName("shop_back"));
        if (!back_step::press(back)) {
            Singleton<MusicManager>::instance()->PlayButton();
            menuBack();
        }
    });

    const std::string font = Singleton<LanguageCfg>::instance()->getFontNameFitzgerald();
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 4; ++k) {
            engine::ui::Text* price = engine::ui::Text::create("", font, kPriceSize);
            if (price == nullptr) {
                return false;
            }
            price->setName("price" + std::to_string(4 * r + k + 1));
            price->setAnchorPoint(Vec2(0.5f, 0.5f));
            price->setPosition(packagePosition(r, k) - Vec2(0.f, kPriceBelow));
            // Hidden until callback has built the tiles, so no price floats over a panel that is
            // still growing.
            price->setVisible(false);
            // The panel joins the shop later than these labels, so without the higher order it
            // would be drawn over them.
            addChild(price, kPriceLabelZOrder);
            priceLabels_[4 * r + k] = price;
        }
    }

    // The forwarder gets its shop first and the service its listener second, both before the
    // service starts, so an early event already has somewhere to go.
    ShopPurchaseForwarder* forwarder = ShopPurchaseForwarder::instance();
    forwarder->attach(this);
    engine::PurchaseService* service = engine::PurchaseService::get();
    service->setDebug(true);
    service->setListener(forwarder);
    service->init();
    return true;
}

void CShopLayer::onEnter() {
    Layer::onEnter();
    // The layer can enter the stage more than once; dropping the old connection first keeps a
    // single one alive.
    goldsChanged_.disconnect();
    goldsChanged_ =
        Singleton<CUserData>::instance()->GoldsChanged.connect(*this, &CShopLayer::updateCoins);
    schedule([this](float dt) { updatePrice(dt); }, kUpdatePriceKey);

    if (built_) {
        return; // back on stage after a removal without clean-up: the contents are there
    }
    const engine::Size size = Director::getInstance()->getWinSize();
    if (engine::Sprite* panel = engine::Sprite::create("ui/score_window.png")) {
        panel->setName("shop_panel");
        panel->setPosition(size.width / 2.f, size.height / 2.f);
        panel->setColor(engine::Color3B(200, 200, 200));
        addChild(panel);
        panel->setScale(0.01f);
        // The contents wait for the one-second bounce to finish, since they are children of the
        // shop and would not grow with the panel.
        panel->runAction(engine::Sequence::create(
            engine::EaseBounceOut::create(engine::ScaleTo::create(1.f, kPanelScale)),
            engine::CallFunc::create([this] { callback(); })));
    } else {
        // Without the panel picture there is no animation to wait for, so the contents are built
        // at once.
        callback();
    }
}

void CShopLayer::onExit() {
    Layer::onExit();
    goldsChanged_.disconnect();
    // The handler is moved out before it is called, so it runs at most once even if the shop
    // leaves the stage again or the handler itself leads back here.
    if (auto onClosed = std::exchange(onClosed_, nullptr)) {
        onClosed();
    }
}

// May be called again without harm, because built_ lets only the first call through. The same flag
// tells onEnter not to replay the pop, and updatePrice and onSuccess that the tiles exist.
void CShopLayer::callback() {
    if (built_) {
        return;
    }
    built_ = true;
    const engine::Size size = Director::getInstance()->getWinSize();
    const float w = size.width;
    const float h = size.height;
    LanguageCfg* texts = Singleton<LanguageCfg>::instance();

    // gift_ may already be settled if the product list came during the pop; if it comes later,
    // showPriceColumn changes the title.
    title_ = XpGameEffect::GetText(
        texts->getLocalizationString(gift_ ? "storeTitle" : "shopTitle"),
        texts->getFontNameFitzgerald(), kTitleSize, dialog_parts::kScriptTitleFill,
        engine::Color4B(255, 255, 255, 255), dialog_parts::kScriptTitleOutline);
    if (title_ != nullptr) {
        title_->setName("shop_title");
        title_->setPosition(w / 2.f, h / 2.f + kHeaderY);
        addChild(title_);
    }
    // In a gift edition one line under the tiles says so, where a price column would be.
    giftNote_ = XpGameEffect::GetText(
        texts->getLocalizationString("shopGiftNote"), texts->getFontNameBorghs(), kGiftNoteSize,
        engine::Color4B(255, 254, 238, 255), engine::Color4B(47, 44, 83, 255), 2);
    if (giftNote_ != nullptr) {
        giftNote_->setName("shop_gift_note");
        giftNote_->setPosition(w / 2.f, h / 2.f + kGiftNoteY);
        const float width = giftNote_->getContentSize().width;
        if (width > kGiftNoteMaxWidth) {
            // A translation 750 wide is scaled by 600 / 750 = 0.8; shorter ones keep their full
            // size.
            giftNote_->setScale(kGiftNoteMaxWidth / width);
        }
        // The note is made in either edition and only hidden, because the list that decides
        // between them can still be on its way.
        giftNote_->setVisible(gift_);
        addChild(giftNote_);
    }
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 4; ++k) {
            const int package = 4 * r + k + 1;
            char amount[16];
            std::snprintf(amount, sizeof amount, "%d", packageGold(package));
            // The number is copied into the handler, so each tile keeps its own after the loop has
            // moved on.
            PpButton* button = PpButton::createWithText([this, package] { menuTie(package); },
                                                        "ui/points.png", amount);
            if (button != nullptr) {
                button->setName("package" + std::to_string(package));
                button->setPosition(packagePosition(r, k));
                addChild(button);
                fitAmount(button);
                if (engine::Sprite* coins = engine::Sprite::create(coinsImage(package))) {
                    coins->setName("coins" + std::to_string(package));
                    // A child is placed from its parent's lower left corner, so half the tile's
                    // size is added to turn the offset from the centre into a position.
                    coins->setPosition(button->getContentSize().width / 2.f + kPackCoinsOffset.x,
                                       button->getContentSize().height / 2.f + kPackCoinsOffset.y);
                    button->addChild(coins);
                }
            }
            priceLabels_[package - 1]->setVisible(!gift_);
        }
    }

    coinLabel_ =
        engine::Label::createWithTTF(std::to_string(Singleton<CUserData>::instance()->GetGolds()),
                                     LanguageCfg::getFontNameFigures(), 30);
    if (coinLabel_ != nullptr) {
        coinLabel_->setName("shop_coins");
        coinLabel_->setColor(engine::Color3B(255, 255, 0));
        // Anchored at its right edge, the figure grows leftwards and never pushes into the coin
        // icon beside it.
        coinLabel_->setAnchorPoint(Vec2(1.f, 0.5f));
        coinLabel_->setPosition(w / 2.f + kCoinsRight, h / 2.f + kHeaderY);
        addChild(coinLabel_);
    }
    if (engine::Sprite* gold = engine::Sprite::create("effect/gold.png")) {
        gold->setName("shop_coin_icon");
        gold->setAnchorPoint(Vec2(0.f, 0.5f));
        gold->setPosition(w / 2.f + kCoinsRight + 10.f, h / 2.f + kHeaderY);
        addChild(gold);
        coinIcon_ = gold;
    }
    if (XpButton* back =
            XpButton::create([this] { menuBack(); }, texts->getLocalizationString("back"), 32)) {
        back->setName("shop_back");
        back->setPosition(w / 2.f, h / 2.f - 170.f);
        addChild(back);
    }
    // The label was created at full scale, so this applies the width limit to the first figure as
    // well.
    updateCoins();
}

void CShopLayer::menuTie(int package) {
    engine::log("CShopLayer::menuTie index = %d", package);
    Purchase(package);
}

void CShopLayer::Purchase(int package) {
    // Raised before the request goes out, so an answer that comes back straight away still finds a
    // shield to remove. Success, failure and cancellation each take it down.
    ShieldLayer::Show();
    engine::PurchaseService::get()->purchase(productName(package));
}

void CShopLayer::menuBack() {
    // Called from the back button's own touch handler: let the shop go at the end of the frame.
    retain();
    autorelease();
    // If the shop is on stage this runs onExit, and with it the handler given to setOnClosed.
    removeFromParentAndCleanup(true);
}

// The signal is connected before the panel has opened, so a change of gold can arrive while there
// is no counter yet; callback then reads the current amount itself.
void CShopLayer::updateCoins() {
    if (coinLabel_ != nullptr) {
        coinLabel_->setString(std::to_string(Singleton<CUserData>::instance()->GetGolds()));
        // A long figure narrows rather than running into the title.
        const float width = coinLabel_->getContentSize().width;
        // A figure 160 wide gets 112 / 160 = 0.7. The scale goes back to 1 for a short figure, so
        // spending gold undoes an earlier narrowing.
        coinLabel_->setScale(width > kCoinsMaxWidth ? kCoinsMaxWidth / width : 1.f);
    }
}

std::string CShopLayer::coinsImage(int package) {
    return "ui/coins_" + std::to_string(package >= 1 && package <= kPackages ? package : 1) +
           ".png";
}

// Finds the amount by its type among the tile's direct children, so a text nested deeper would be
// passed over. One 100 wide is scaled by 0.82.
void CShopLayer::fitAmount(engine::Node* button) {
    for (engine::Node* child : button->getChildren()) {
        if (auto* amount = dynamic_cast<engine::ui::Text*>(child)) {
            const float width = amount->getContentSize().width;
            if (width > kAmountMaxWidth) {
                amount->setScale(kAmountMaxWidth / width);
            }
        }
    }
}

void CShopLayer::flyCoins(int package) {
    engine::Node* tile = getChildByName("package" + std::to_string(package));
    // The flight is only for show: onSuccess has credited the gold before it, so a missing tile or
    // icon costs the player nothing.
    if (tile == nullptr || coinIcon_ == nullptr) {
        return;
    }
    // From the tile bought to the counter, fanned out on fixed arcs: the game's random stream
    // stays the deals' own.
    const Vec2 from = tile->getPosition() + kPackCoinsOffset;
    const Vec2 to = coinIcon_->getPosition() + Vec2(coinIcon_->getContentSize().width / 2.f, 0.f);
    for (int i = 0; i < kFlyingCoins; ++i) {
        engine::Sprite* coin = engine::Sprite::create("effect/gold.png");
        if (coin == nullptr) {
            return;
        }
        coin->setName("shop_flying_coin");
        coin->setPosition(from);
        coin->setScale(0.8f);
        // Each coin stays hidden until its own delay is over, so the waiting ones do not pile up
        // on the tile.
        coin->setVisible(false);
        addChild(coin, kFlyingCoinZ);
        // Runs from -120 for coin 0 through 0 for coin 3 to 120 for coin 6. The second control
        // point swings half as far to the other side, so the fan closes again on its way to the
        // counter.
        const float spread = (static_cast<float>(i) - (kFlyingCoins - 1) / 2.f) * 40.f;
        engine::BezierConfig arc;
        arc.controlPoint_1 = from + Vec2(spread, 120.f);
        arc.controlPoint_2 = to + Vec2(-spread / 2.f - 60.f, 60.f);
        arc.endPosition = to;
        // Coin 0 has no delay and so lands first, which makes it the one that plays the sound.
        // Each coin removes itself after reporting its landing.
        coin->runAction(engine::Sequence::create(
            engine::DelayTime::create(kCoinStagger * static_cast<float>(i)), engine::Show::create(),
            engine::BezierTo::create(kCoinFlightSeconds, arc),
            engine::CallFunc::create([this, first = i == 0] { coinArrived(first); }),
            engine::RemoveSelf::create(), nullptr));
    }
}

void CShopLayer::coinArrived(bool first) {
    if (first) {
        Singleton<MusicManager>::instance()->PlayCoins();
    }
    if (coinIcon_ != nullptr) {
        // Coins land 0.07 seconds apart while the shrink takes 0.15, so the running one is stopped
        // before the icon swells again; otherwise several would pull at its scale together.
        coinIcon_->stopAllActions();
        coinIcon_->setScale(1.3f);
        coinIcon_->runAction(engine::ScaleTo::create(0.15f, 1.f));
    }
}

void CShopLayer::updatePrice(float) {
    // Only this thread clears the flag, so a stale read here just waits for the next frame.
    lock_.Lock();
    // all_of is true for an empty list, so the emptiness test keeps a store that listed nothing
    // from looking like a gift edition. A single product priced above 0 is enough to show prices.
    if (pricesChanged_) {
        // Every package for nothing: this edition gives the gold, so there is no price to show.
        gift_ = !products_.empty() &&
                std::all_of(products_.begin(), products_.end(),
                            [](const engine::Product& p) { return p.priceValue <= 0.0; });
        // Prices are matched by place in the list and not by name, so the list has to come in
        // package order. A list of three fills the first three labels, and entries past the eighth
        // are ignored.
        for (int i = 0; i < kPackages && i < int(products_.size()); ++i) {
            priceLabels_[i]->setString(products_[i].price);
        }
        // Cleared under the lock that also guards setting it, so a list arriving just afterwards
        // raises it again and is picked up next time.
        pricesChanged_ = false;
    }
    lock_.Unlock();
    // Until the contents are built the labels must stay hidden. gift_ is written only in this
    // method, so it can be read here after the lock is released.
    if (built_) {
        showPriceColumn(!gift_);
    }
}

// The title and the note may be null if they could not be created; the price labels need no test
// because init fails without them.
void CShopLayer::showPriceColumn(bool show) {
    for (engine::ui::Text* price : priceLabels_) {
        price->setVisible(show);
    }
    if (giftNote_ != nullptr) {
        giftNote_->setVisible(!show);
    }
    if (title_ != nullptr) {
        title_->setString(Singleton<LanguageCfg>::instance()->getLocalizationString(
            show ? "shopTitle" : "storeTitle"));
    }
}

void CShopLayer::onInitialized(bool ok) {
    engine::log("%s : %d", "CShopLayer::onInitialized", ok ? 1 : 0);
}

// Static and free of shop members, so it works when no shop is left. "coin_package4" adds 3000
// gold; an unknown name adds none, but the shield comes down either way.
void CShopLayer::purchaseSucceeded(const engine::Product& product) {
    ShieldLayer::Remove();
    if (const int package = packageOf(product.name)) {
        engine::log("Purchase complete: %s", product.name.c_str());
        Singleton<CUserData>::instance()->AddGold(packageGold(package));
    }
    engine::log("Purchase Success: %s", product.id.c_str());
}

void CShopLayer::purchaseFailed(const std::string& msg) {
    engine::log("Purchase Failed: %s", msg.c_str());
    ShieldLayer::Remove();
}

void CShopLayer::purchaseCanceled(const engine::Product& product) {
    engine::log("Purchase Canceled: %s", product.id.c_str());
    ShieldLayer::Remove();
}

void CShopLayer::onSuccess(const engine::Product& product) {
    purchaseSucceeded(product);
    // Tiles exist only once the shop is built, and package 0 has none, so in both cases the gold
    // is credited without a flight.
    if (const int package = packageOf(product.name); package != 0 && built_) {
        flyCoins(package);
    }
}

void CShopLayer::onFailure(const engine::Product&, const std::string& msg) {
    purchaseFailed(msg);
}

void CShopLayer::onCanceled(const engine::Product& product) {
    purchaseCanceled(product);
}

void CShopLayer::onRestored(const engine::Product& product) {
    engine::log("Purchase Restored: %s", product.name.c_str());
}

// Only stores the list, since the event may come on the store's thread and labels belong to the
// scene's. Flag and list change under one lock, so updatePrice cannot see the flag with the old
// list.
void CShopLayer::onProductRequestSuccess(const std::vector<engine::Product>& products) {
    engine::log("onProductRequestSuccess");
    lock_.Lock();
    pricesChanged_ = true;
    products_ = products;
    lock_.Unlock();
}

// Leaves the labels and gift_ as they were, which before any list means empty prices and the
// ordinary shop.
void CShopLayer::onProductRequestFailure(const std::string&) {
    engine::log("Fail to load products");
}

void CShopLayer::onRestoreComplete(bool ok, const std::string& msg) {
    engine::log("%s:%d:%s", "CShopLayer::onRestoreComplete", ok ? 1 : 0, msg.c_str());
}
