// The company's state, its labels and the states of its buttons through the batch cycle.
#include "business/CompanyManager.h"

#include <algorithm>

#include "business/CompanyKeys.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/TextCase.h"

namespace lifelong {

namespace {

// A saved number brought into the 16-bit range the company counts in, so a damaged store can
// neither wrap a value nor let the stock pass its limit.
std::int16_t Clamped(std::int32_t value, std::int32_t low, std::int32_t high) {
    // Bounding before the cast keeps the narrowing lossless, provided both limits fit in 16 bits.
    // A saved level of 70000 becomes 32767 here, where a bare cast would wrap it to 4464.
    // std::clamp also needs low to be no greater than high.
    return static_cast<std::int16_t>(std::clamp(value, low, high));
}

// Replaces the button's whole click list with one binding aimed at this company, so loading again
// cannot make a press act twice. A missing object, or one without a button part, is passed over.
void BindButton(SceneObject* button, CompanyManager* company, std::string action, std::vector<BindingArg> args = {}) {
    if (!button || !button->button) return;
    button->button->click = {Binding{std::string(CompanyManager::kTypeName), std::move(action), std::move(args), company}};
}

}  // namespace

void CompanyManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<CompanyManager>(); });
    type.single = true;
    using C = CompanyManager;
    type.fields = {IntField("_buyPrice", &C::_buyPrice, 0, INT32_MAX, false),
                   ObjectField("_companyLockPanel", &C::_companyLockPanel),
                   ObjectField("_companyNameInput", &C::_companyNameInput),
                   TextsField("CompanyUnlocked_LN", &C::CompanyUnlocked_LN), TextsField("CompanyFull_LN", &C::CompanyFull_LN),
                   TextsField("ProductsSold_LN", &C::ProductsSold_LN)};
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
    // Each unit is worth 20000 plus the size of the stock, so a fuller stock sells for more per
    // unit: 50 units give 50 * 20050 = 1002500. Widening first keeps the product in 32 bits, and
    // even a stock of 32767 gives 1729016289, which still fits.
    return static_cast<std::int32_t>(stock) * (static_cast<std::int32_t>(stock) + 20000);
}

// The order matters: the labels show the values just read, and the button states depend on the
// restored stock, limit and waiting flag.
void CompanyManager::LoadDatas() {
    BindButtons();
    ReadSavedState();
    FillLabels();
    // Passing the flag back to its own setter looks idle, but it is what brings the sell, delivery
    // and buy buttons into line with the restored state.
    SetAwaiting(awaitingDelivery_);
}

// The delivery by video is bound by the layout: it starts the video named "DeliveryAd".
void CompanyManager::BindButtons() {
    BindButton(_buyProductButton, this, "BuyProducts");
    BindButton(_sellProductButton, this, "SellProducts");
    BindButton(_upgradeCompanyButton, this, "UpgradeCompany");
    BindButton(_deliverGemButton, this, "DeliverWith", {std::string("Gem")});
}

void CompanyManager::ReadSavedState() {
    const KeyValueStore& store = *Platform().store;
    _companyName = kCompanyName.Get(store);
    _level = Clamped(kCompanyLevel.Get(store), 1, INT16_MAX);
    // The limit is read before the stock because it is the upper bound the stock is clamped to on
    // the next line.
    _maxStock = Clamped(kProductsMaxStock.Get(store), kStockPerUpgrade, kLargestMaxStock);
    _stock = Clamped(kProductsStock.Get(store), 0, _maxStock);
    // A sale value no stock of this size earns (a damaged save) would take money at the sale or
    // pay for products never delivered: the stock's own value stands in for it.
    _sellPrice = kProductsSellPrice.Get(store);
    // With a stock of 50, a saved 2000000 is replaced by 1002500, while a value from 0 to 1002500
    // is kept as saved. With an empty stock only 0 passes.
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

// Saving the name is also what records the founding: there is no separate flag, and
// LoadCompanyStep compares the name with kUnfoundedName.
void CompanyManager::CompanyUnlocked(const std::string& name) {
    _companyName = name;
    _companyNameText->SetText(_companyName);
    kCompanyName.Set(*Platform().store, _companyName);
}

// The stock stays as it is until Delivered adds the batch. Only the waiting flag changes, in the
// store and in memory, so ReadSavedState can pick the paid batch up again after a restart.
void CompanyManager::BoughtProducts(std::uint8_t) {
    kProductsAwaitingDelivery.Set(*Platform().store, 1);
    SetAwaiting(true);
}

void CompanyManager::Delivered(std::uint8_t unit) {
    KeyValueStore& store = *Platform().store;
    // This already runs CheckButtons, but against the old stock; the call at the end decides again
    // with the new one.
    SetAwaiting(false);
    _stock = static_cast<std::int16_t>(_stock + unit);
    kProductsStock.Set(store, _stock);
    ShowStock();
    // Worked out afresh for the whole stock, not added per batch, because the unit price depends
    // on the total: 10 units are worth 200100, but 20 are worth 400400.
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
    // Opened directly, without CheckButtons: the sell button is locked while a batch waits, and
    // the stock has just been emptied.
    _buyProductButton->SetInteractable(true);
    ShowSellPrice();
    ShowStock();
}

// Applies an upgrade already checked and paid for; UpgradeCompany asks CanUpgrade first, and the
// 16-bit sums here have no bound of their own.
void CompanyManager::CompanyUpgraded() {
    KeyValueStore& store = *Platform().store;
    _level = static_cast<std::int16_t>(_level + 1);
    _maxStock = static_cast<std::int16_t>(_maxStock + kStockPerUpgrade);
    kCompanyLevel.Set(store, _level);
    kProductsMaxStock.Set(store, _maxStock);
    ShowStock();
    ShowLevel();
    // The raised limit can reopen buying: a stock of 50/50 was full and no longer is, though a
    // waiting batch still keeps the button locked.
    CheckButtons();
}

void CompanyManager::ShowStock() { _stockText->SetText(std::to_string(_stock) + "/" + std::to_string(_maxStock)); }

void CompanyManager::ShowLevel() { _levelText->SetText(manager->Level_LN.GetText() + " " + std::to_string(_level)); }

void CompanyManager::ShowSellPrice() { _sellPriceText->SetText(manager->MoneyFormat(static_cast<float>(_sellPrice))); }

// Selling and delivering exclude each other: while a batch waits only the delivery buttons work,
// otherwise only the sell button can. This sets memory and buttons only, so callers write the
// saved flag themselves.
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

// ---- founding, the batch cycle and upgrades ----

std::string CompanyManager::TypedCompanyName() const {
    // A missing input reads as an empty name, which both founding actions answer with the request
    // to enter a value.
    return _companyNameInput && _companyNameInput->input ? _companyNameInput->input->text : std::string();
}

// The company takes the name, the player hears so, and the lock panel goes for this session.
void CompanyManager::Founded(const std::string& name) {
    CompanyUnlocked(name);
    manager->Publish(CompanyFounded{});
    manager->Message(CompanyUnlocked_LN.GetText(), manager->Congratulations_LN.GetText(), manager->green);
    if (SceneObject* lockPanel = _companyLockPanel) {
        // The field is cleared before the panel is destroyed, so it never points at a destroyed
        // object.
        _companyLockPanel = nullptr;
        GetScreen().Destroy(*lockPanel);
    }
}

void CompanyManager::UnlockCompanyCash(int price) {
    manager->PlayClick();
    // Written as a negated >= so that a NaN balance is refused too; a plain < would let it
    // through.
    if (!(manager->money >= static_cast<float>(price))) return manager->Message(manager->HaveNotEnoughMoney_LN.GetText());
    const std::string name = TypedCompanyName();
    if (name.empty()) return manager->Message(manager->PleaseEnterValue_LN.GetText());
    // This name means "not founded": accepting it would take the price and still bring the lock
    // panel back at the next load.
    if (name == kUnfoundedName) return manager->RefuseTypedValue();
    manager->SetMoney(manager->money - static_cast<float>(price));
    Founded(name);
    manager->UnlockAchievement(kBusinessOwner);
}

void CompanyManager::UnlockCompanyGem(int price) {
    manager->PlayClick();
    if (manager->gem < price) return manager->Message(manager->HaveNotEnoughGem_LN.GetText());
    const std::string name = TypedCompanyName();
    if (name.empty()) return manager->Message(manager->PleaseEnterValue_LN.GetText());
    if (name == kUnfoundedName) return manager->RefuseTypedValue();
    // Gems are taken only after every check has passed, so a refused name costs nothing.
    manager->SetGem(manager->gem - price);
    Founded(name);
}

// Room in the stock and no batch already waiting are not tested here; CheckButtons upholds both by
// locking the buy button.
void CompanyManager::BuyProducts() {
    manager->PlayClick();
    if (!(manager->money >= static_cast<float>(_buyPrice))) return manager->Message(manager->HaveNotEnoughMoney_LN.GetText());
    manager->SetMoney(manager->money - static_cast<float>(_buyPrice));
    BoughtProducts(kProductsPerBatch);
}

void CompanyManager::DeliverWith(const std::string& type) {
    manager->PlayClick();
    // Only "Gem" charges here. Any other type delivers without a charge, as with the "Ad" that the
    // video's grant passes.
    if (type == "Gem") {
        if (manager->gem < kDeliveryGems) return manager->Message(manager->HaveNotEnoughGem_LN.GetText());
        manager->SetGem(manager->gem - kDeliveryGems);
    }
    Delivered(kProductsPerBatch);
}

void CompanyManager::SellProducts() {
    // The money is added first because SoldProducts sets the sale value to 0.
    manager->SetMoney(manager->money + static_cast<float>(_sellPrice));
    SoldProducts();
    manager->Message(ProductsSold_LN.GetText(), manager->Great_LN.GetText(), manager->green);
}

void CompanyManager::UpgradeCompany() {
    manager->PlayClick();
    if (!CanUpgrade()) return manager->Message(CompanyFull_LN.GetText());
    const float price = static_cast<float>(kUpgradePrice);
    if (!(manager->money >= price)) return manager->Message(manager->HaveNotEnoughMoney_LN.GetText());
    manager->SetMoney(manager->money - price);
    CompanyUpgraded();
    // Reported after CompanyUpgraded, so the count is the new level: the first upgrade from level
    // 1 reports 2.
    manager->ReachedCount(AchievementCounter::CompanyLevel, _level);
}

// The founding buttons say what they cost, from the price their own binding passes, so the
// offer and what is taken never disagree.
void CompanyManager::ShowFoundingPrices() {
    // Buttons are found by the action they call, and the price is the binding's first argument. A
    // button without a "FoundingPrice" descendant is left alone.
    ForEachButtonCalling(GetScreen(), *this, "UnlockCompanyCash", [this](SceneObject& button, const Binding& binding) {
        if (SceneObject* price = button.FindDescendant("FoundingPrice")) {
            price->SetText(manager->MoneyFormat(static_cast<float>(ArgInt(binding.args, 0))));
        }
    });
    ForEachButtonCalling(GetScreen(), *this, "UnlockCompanyGem", [this](SceneObject& button, const Binding& binding) {
        if (SceneObject* price = button.FindDescendant("FoundingPrice")) price->SetText(manager->GemFormat(ArgInt(binding.args, 0)));
    });
}

void CompanyManager::LoadCompanyStep() {
    // Must come first: the founding test below reads the name label that this call fills.
    LoadDatas();
    SceneObject* lockPanel = _companyLockPanel;
    if (!lockPanel) return;
    // While it is shown, nothing of the company under it takes input; its own input and buttons do.
    lockPanel->SetCoversSiblings(true);
    ShowFoundingPrices();
    // Hidden here, not destroyed as in Founded, so _companyLockPanel stays valid.
    if (_companyNameText->Text() != kUnfoundedName) lockPanel->SetActive(false);
}

}  // namespace lifelong
