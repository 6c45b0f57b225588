// The company: founded with money or gems under a typed name, then the cycle buy a batch ->
// have it delivered (for gems or a video) -> sell the whole stock, and upgrades that raise the
// stock limit. Its panel shows the name, level, stock and sale value.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;

class CompanyManager : public Component {
public:
    static constexpr std::string_view kTypeName = "CompanyManager";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // The name a company carries until it is founded.
    static constexpr std::string_view kUnfoundedName = "My Company";
    static constexpr std::uint8_t kProductsPerBatch = 10;
    // The sale's message, in these words whatever the language.
    static constexpr std::int32_t kDeliveryGems = 2;
    static constexpr std::int32_t kUpgradePrice = 1000000;
    static constexpr std::int16_t kStockPerUpgrade = 50;
    // The largest stock limit a 16-bit stock can hold; an upgrade past it is refused.
    static constexpr std::int16_t kLargestMaxStock = 32750;
    static constexpr std::int16_t kValuableLevel = 10;

    // What a stock of `stock` products sells for: it grows faster than the stock.
    static std::int32_t SaleValue(std::int16_t stock);

    // The player's actions.
    void UnlockCompanyCash(int price);
    void UnlockCompanyGem(int price);
    void BuyProducts();
    // Any type but "Gem" (the video's "Ad") costs nothing here: the video was its price.
    void DeliverWith(const std::string& type);
    void DeliverForVideo() { DeliverWith("Ad"); }
    void SellProducts();
    void UpgradeCompany();

    // The company's state, then the lock panel put away once the company is founded.
    void LoadCompanyStep();
    void LoadDatas();
    void CompanyUnlocked(const std::string& name);
    void BoughtProducts(std::uint8_t unit);
    void Delivered(std::uint8_t unit);
    void SoldProducts();
    void CompanyUpgraded();
    // Whether one more upgrade still fits the stock limit's 16 bits.
    bool CanUpgrade() const { return _maxStock <= kLargestMaxStock - kStockPerUpgrade; }
    bool AwaitingDelivery() const { return awaitingDelivery_; }

    static constexpr std::string_view kBusinessOwner = "business_owner";  // founded with money

    GameManager* manager = nullptr;
    // The panel that covers the company until it is founded, and the name typed on it.
    SceneObject* _companyLockPanel = nullptr;
    SceneObject* _companyNameInput = nullptr;
    DynamicText CompanyUnlocked_LN, CompanyFull_LN, ProductsSold_LN;
    SceneObject* _companyNameText = nullptr;
    SceneObject* _upgradeText = nullptr;
    SceneObject* _levelText = nullptr;
    SceneObject* _stockText = nullptr;
    SceneObject* _sellPriceText = nullptr;
    SceneObject* _buyProductsText = nullptr;
    SceneObject* _buyProductButton = nullptr;
    SceneObject* _sellProductButton = nullptr;
    SceneObject* _upgradeCompanyButton = nullptr;
    SceneObject* _deliverGemButton = nullptr;
    SceneObject* _deliverAdButton = nullptr;
    std::int16_t _level = 1;
    std::int32_t _sellPrice = 0;
    std::int32_t _buyPrice = 100000;
    std::int16_t _stock = 0;
    std::int16_t _maxStock = 50;
    std::string _companyName = std::string(kUnfoundedName);

private:
    std::string TypedCompanyName() const;
    void Founded(const std::string& name);
    void ShowFoundingPrices();
    void BindButtons();
    void ReadSavedState();
    void FillLabels();
    void ShowStock();
    void ShowLevel();
    void ShowSellPrice();
    // Buy and sell locked and the deliveries open while a batch waits, the other way round after.
    void SetAwaiting(bool awaiting);
    void CheckButtons();

    bool awaitingDelivery_ = false;
};

}  // namespace lifelong
