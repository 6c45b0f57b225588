// A market row's price steps, holdings and typed amounts; the money side of a trade is the
// markets' controller's.
#include "business/MarketEntry.h"

#include <algorithm>
#include <limits>

#include "business/MarketsController.h"
#include "core/Components.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/TypedNumber.h"

namespace lifelong {

namespace {

constexpr std::int32_t kHighestPrice = std::numeric_limits<std::int16_t>::max();
// The holdings follow the name in this green.
constexpr std::string_view kHoldingsOpen = "<color=#0E9C15> (";
constexpr std::string_view kHoldingsClose = ")</color>";

// The typed amount, when there is one and it is a whole number in 16 bits.
std::optional<std::int16_t> TypedAmount(const SceneObject& field) {
    if (field.input->text.empty()) return std::nullopt;
    return ParseTyped<std::int16_t>(field.input->text);
}

}  // namespace

static_assert(std::int64_t{kHighestPrice} * std::numeric_limits<std::int16_t>::max() <=
                  std::numeric_limits<std::int32_t>::max(),
              "a trade's cost must fit 32 bits");

void MarketEntry::RegisterEntry(ComponentType& type, const MarketRules& rules) {
    type.fields = {StringField("_name", &MarketEntry::_name), StringField("_sprite", &MarketEntry::_sprite)};
    const auto& names = rules.childNames;
    type.parts = {
        PartField(std::string(names[0]), &MarketEntry::_nameText, PartWidget::Label),
        PartField(std::string(names[1]), &MarketEntry::_priceText, PartWidget::Label),
        PartField(std::string(names[2]), &MarketEntry::_tempPriceText, PartWidget::Label),
        InputPart(std::string(names[3]), &MarketEntry::_inputValue, "ShowTempPrice"),
        PartField(std::string(names[4]), &MarketEntry::_image, PartWidget::Image),
        ButtonPart(std::string(names[5]), &MarketEntry::_buyButton, std::string(rules.buyAction)),
        ButtonPart(std::string(names[6]), &MarketEntry::_sellButton, std::string(rules.sellAction)),
        PartField(std::string(names[7]), &MarketEntry::_arrow, PartWidget::Image),
        PartField("PriceChart", &MarketEntry::priceChart_, PartWidget::Chart),
    };
    type.controllers = {ControllerField(&MarketEntry::manager), ControllerField(&MarketEntry::markets)};
    // The name is a key of its own (the price) and the start of another (the holdings): another
    // row's name or any other key of the game would share their values.
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        if (auto clash = KeyClashOf(c)) return FieldProblem{"_name", *clash};
        return std::nullopt;
    };
}

void MarketEntry::LoadDatas() {
    Platform().scheduler->CallRepeating(0, kStepSeconds, [this] { Exchange(); });
    const KeyValueStore& store = *Platform().store;
    // Holdings below zero are never saved by the game; such a value owns nothing.
    _stock = std::max(0, rules_.heldKey->Get(store, _name));
    const std::int32_t saved = rules_.priceKey->Get(store, _name);
    _value = saved == rules_.priceKey->defaultValue ? FirstPrice() : WithinLimits(saved);
    ShowName();
    _priceText->SetText(manager->MoneyFormat(_value));
    _image->SetPicture(_sprite);
}

std::int16_t MarketEntry::FirstPrice() const {
    return static_cast<std::int16_t>(Draws().Range(rules_.firstPriceLow, rules_.firstPriceHigh));
}

// Between the kind's floor and the top of 16 bits, where a price stops instead of wrapping.
std::int16_t MarketEntry::WithinLimits(std::int32_t price) const {
    return static_cast<std::int16_t>(std::clamp(price, std::int32_t{rules_.lowestPrice}, kHighestPrice));
}

void MarketEntry::Exchange() {
    _exchange = static_cast<std::int8_t>(Draws().Range(rules_.stepLow, rules_.stepHigh));
    _value = WithinLimits(std::int32_t{_value} + _exchange);
    _priceText->SetText(manager->MoneyFormat(_value));
    rules_.priceKey->Set(*Platform().store, _name, _value);
    const bool fell = _exchange < 0;
    _arrow->SetColor(fell ? manager->red : manager->green);
    _arrow->SetRotation(fell ? 0.f : 180.f);
    recentPrices_.push_back(_value);
    if (recentPrices_.size() > kChartLength) recentPrices_.erase(recentPrices_.begin());
    priceChart_->SetChartPoints(recentPrices_);
    // A typed amount's total is what it would cost now.
    if (_inputValue && _tempPriceText) ShowTempPrice();
}

void MarketEntry::BuyStock(std::int16_t) {
    if (auto amount = TypedAmount(*_inputValue)) AskToBuy(*amount);
}

void MarketEntry::SellStock(std::int16_t) {
    if (auto amount = TypedAmount(*_inputValue)) AskToSell(*amount);
}

void MarketEntry::StockBought(std::int16_t amount) {
    _stock += amount;
    SaveStock();
}

void MarketEntry::StockSold(std::int16_t amount) {
    _stock -= amount;
    SaveStock();
}

void MarketEntry::SaveStock() {
    rules_.heldKey->Set(*Platform().store, _name, _stock);
    ShowName();
}

void MarketEntry::ShowName() {
    _nameText->SetText(ShownName() + std::string(kHoldingsOpen) + std::to_string(_stock) + std::string(kHoldingsClose));
}

// The total at the price of the moment: shown when an edit ends and again at every price step.
void MarketEntry::ShowTempPrice() {
    if (_inputValue->input->text.empty()) return _tempPriceText->SetText("");
    if (auto amount = TypedAmount(*_inputValue)) _tempPriceText->SetText(manager->MoneyFormat(static_cast<float>(Cost(*amount))));
}

}  // namespace lifelong
