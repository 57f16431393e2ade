#pragma once

#include "common/MutualExclusion.h"

#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"
#include "engine/services/Purchases.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
namespace ui {
class Text;
}
} // namespace engine

// The coin shop: eight packages of gold bought through the purchase service, their store prices
// and the player's gold. The service's events reach it through ShopPurchaseForwarder.
class CShopLayer : public engine::Layer, public engine::PurchaseListener, public engine::Trackable {
public:
    static constexpr int kPackages = 8;
    static constexpr int kPriceLabelZOrder = 1;
    static constexpr int kFlyingCoinZ = 2;
    static constexpr uint8_t kShadeOpacity = 150;

    static CShopLayer* create();
    ~CShopLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onInitialized(bool ok) override;
    void onSuccess(const engine::Product& product) override;
    void onFailure(const engine::Product& product, const std::string& msg) override;
    void onCanceled(const engine::Product& product) override;
    void onRestored(const engine::Product& product) override;
    void onProductRequestSuccess(const std::vector<engine::Product>& products) override;
    void onProductRequestFailure(const std::string& msg) override;
    void onRestoreComplete(bool ok, const std::string& msg) override;

    // Builds the contents once the panel has popped up.
    void callback();
    void menuTie(int package);
    void Purchase(int package);
    void menuBack();
    void updateCoins();
    void updatePrice(float dt);

    // "coin_package" + package number.
    static std::string productName(int package);
    // The gold a package credits; 0 for a number outside 1..8.
    static int packageGold(int package);
    // The package a product name stands for, or 0.
    static int packageOf(const std::string& productName);
    // The picture of a package's coins, a few up to a chest; package 1's for a number outside.
    static std::string coinsImage(int package);

    // A purchase's coins fly from the package's tile to the counter; the first to land rings.
    void flyCoins(int package);

    // The results, also for a purchase that completes after its shop has closed.
    static void purchaseSucceeded(const engine::Product& product);
    static void purchaseFailed(const std::string& msg);
    static void purchaseCanceled(const engine::Product& product);

    // Called once when the shop leaves the stage (closed, or its screen gone).
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

    engine::Label* getCoinLabel() const { return coinLabel_; }
    engine::ui::Text* getPriceLabel(int index) const { return priceLabels_[index]; }
    bool isBuilt() const { return built_; }
    // Every package the store listed is free: the gold is a gift, shown without prices.
    bool isGift() const { return gift_; }

protected:
    CShopLayer();

    void coinArrived(bool first);
    // Narrows a tile's amount that would spill out of its window.
    static void fitAmount(engine::Node* button);
    // The prices under the tiles, or, in a gift edition, one line saying the gold is given.
    void showPriceColumn(bool show);

    engine::Label* coinLabel_ = nullptr;
    engine::Node* coinIcon_ = nullptr;
    std::array<engine::ui::Text*, kPackages> priceLabels_{};
    bool pricesChanged_ = false;
    std::vector<engine::Product> products_;
    MutualExclusion lock_{MutualExclusion::Normal};
    engine::Connection goldsChanged_;
    bool built_ = false;
    bool gift_ = false;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* giftNote_ = nullptr;
    std::function<void()> onClosed_;
};
