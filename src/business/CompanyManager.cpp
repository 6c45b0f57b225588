// The company's state, its labels and the states of its buttons through the batch cycle.
#include "business/CompanyManager.h"

#include <algorithm>

#include "business/CompanyKeys.h"
#include "core/GameManager.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/TextCase.h"

namespace lifelong {

namespace {

// A saved number brought into the 16-bit range the company counts in, so a damaged store can
// neither wrap a value nor let the stock pass its limit.
std::int16_t Clamped(std::int32_t value, std::int32_t low, std::int32_t high) {
    return static_cast<std::int16_t>(std::clamp(value, low, high));
}

void Bind(SceneObject* button, GameManager* manager, std::string action, std::vector<BindingArg> args = {}) {
    if (!button || !button->button) return;
    button->button->click = {Binding{std::string(GameManager::kTypeName), std::move(action), std::move(args), manager}};
}

}  // namespace

void CompanyManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<CompanyManager>(); });
    type.single = true;
    using C = CompanyManager;
    type.fields = {IntField("_buyPrice", &C::_buyPrice, 0, INT32_MAX, false)};
    type.parts = {
        PartField("CompanyNameText", &C::_companyNameText, PartWidget::Label),
        PartField("CompanyUpgradeText", &C::_upgradeText, PartWidget::Label),
        PartField("CompanyLevelText", &C::_levelText, PartWidget::Label),
        PartField("CompanyStockText", &C::_stockText, PartWidget::Label),
        PartField("CompanySellPriceText", &C::_sellPriceText, PartWidget::Label),
        PartField("CompanyBuyPriceText", &C::_buyProductsText, PartWidget::Label),
        PartField("BuyProductsButton", &C::_buyProductButton, PartWidget::Button),
        PartField("SellProductsButton", &C::_sellProductButton, PartWidget::Button),
        PartField("UpgradeCompanyButton", &C::_upgradeCompanyButton, PartWidget::Button),
        PartField("DeliverGemButton", &C::_deliverGemButton, PartWidget::Button),
        PartField("DeliveryAd", &C::_deliverAdButton, PartWidget::Button),
    };
    type.controllers = {ControllerField(&C::manager)};
}

std::int32_t CompanyManager::SaleValue(std::int16_t stock) {
    return static_cast<std::int32_t>(stock) * (static_cast<std::int32_t>(stock) + 20000);
}

void CompanyManager::LoadDatas() {
    BindButtons();
    ReadSavedState();
    FillLabels();
    SetAwaiting(awaitingDelivery_);
}

// The delivery by video is bound by the layout: it starts the video named "DeliveryAd".
void CompanyManager::BindButtons() {
    Bind(_buyProductButton, manager, "BuyProducts");
    Bind(_sellProductButton, manager, "SellProducts");
    Bind(_upgradeCompanyButton, manager, "UpgradeCompany");
    Bind(_deliverGemButton, manager, "DeliverWith", {std::string("Gem")});
}

void CompanyManager::ReadSavedState() {
    const KeyValueStore& store = *Platform().store;
    _companyName = kCompanyName.Get(store);
    _level = Clamped(kCompanyLevel.Get(store), 1, INT16_MAX);
    _maxStock = Clamped(kProductsMaxStock.Get(store), kStockPerUpgrade, kLargestMaxStock);
    _stock = Clamped(kProductsStock.Get(store), 0, _maxStock);
    // A sale value no stock of this size earns (a damaged save) would take money at the sale or
    // pay for products never delivered: the stock's own value stands in for it.
    _sellPrice = kProductsSellPrice.Get(store);
    if (_sellPrice < 0 || _sellPrice > SaleValue(_stock)) _sellPrice = SaleValue(_stock);
    awaitingDelivery_ = kProductsAwaitingDelivery.Get(store) != 0;
}

void CompanyManager::FillLabels() {
    _companyNameText->SetText(_companyName);
    ShowLevel();
    const Language language = Platform().language;
    _upgradeText->SetText(UpperCase(manager->Upgrade_LN.GetText(), language) + "\n" +
                          manager->MoneyFormat(static_cast<float>(kUpgradePrice)));
    ShowStock();
    _buyProductsText->SetText(manager->MoneyFormat(static_cast<float>(_buyPrice)));
    ShowSellPrice();
}

void CompanyManager::CompanyUnlocked(const std::string& name) {
    _companyName = name;
    _companyNameText->SetText(_companyName);
    kCompanyName.Set(*Platform().store, _companyName);
}

void CompanyManager::BoughtProducts(std::uint8_t) {
    kProductsAwaitingDelivery.Set(*Platform().store, 1);
    SetAwaiting(true);
}

void CompanyManager::DeliverWith(std::uint8_t unit) {
    KeyValueStore& store = *Platform().store;
    SetAwaiting(false);
    _stock = static_cast<std::int16_t>(_stock + unit);
    kProductsStock.Set(store, _stock);
    ShowStock();
    _sellPrice = SaleValue(_stock);
    ShowSellPrice();
    kProductsSellPrice.Set(store, _sellPrice);
    kProductsAwaitingDelivery.Set(store, 0);
    CheckButtons();
}

void CompanyManager::SoldProducts() {
    KeyValueStore& store = *Platform().store;
    _stock = 0;
    _sellPrice = 0;
    kProductsStock.Set(store, _stock);
    kProductsSellPrice.Set(store, _sellPrice);
    _buyProductButton->SetInteractable(true);
    ShowSellPrice();
    ShowStock();
}

void CompanyManager::CompanyUpgraded() {
    KeyValueStore& store = *Platform().store;
    _level = static_cast<std::int16_t>(_level + 1);
    _maxStock = static_cast<std::int16_t>(_maxStock + kStockPerUpgrade);
    kCompanyLevel.Set(store, _level);
    kProductsMaxStock.Set(store, _maxStock);
    ShowStock();
    ShowLevel();
    CheckButtons();
}

void CompanyManager::ShowStock() { _stockText->SetText(std::to_string(_stock) + "/" + std::to_string(_maxStock)); }

void CompanyManager::ShowLevel() { _levelText->SetText(manager->Level_LN.GetText() + " " + std::to_string(_level)); }

void CompanyManager::ShowSellPrice() { _sellPriceText->SetText(manager->MoneyFormat(static_cast<float>(_sellPrice))); }

void CompanyManager::SetAwaiting(bool awaiting) {
    awaitingDelivery_ = awaiting;
    _sellProductButton->SetInteractable(!awaiting);
    _deliverGemButton->SetInteractable(awaiting);
    _deliverAdButton->SetInteractable(awaiting);
    CheckButtons();
}

// A batch that waits keeps the buy button locked too, so an upgrade in between cannot open a
// second purchase that the one delivery would never bring.
void CompanyManager::CheckButtons() { _buyProductButton->SetInteractable(!awaitingDelivery_ && _stock != _maxStock); }

}  // namespace lifelong
