// Filling a house or vehicle row, and owning it: "YES" under its name hides the row at every start.
#include "career/Asset.h"

#include "core/GameManager.h"
#include "core/Components.h"
#include "platform/Screen.h"

namespace lifelong {

void Asset::RegisterAsset(ComponentType& type, const std::string& buyAction) {
    type.fields = {StringField("_name", &Asset::_name), IntField("_price", &Asset::_price, 0, INT32_MAX),
                   StringField("_sprite", &Asset::_sprite), IntField("_maxValue", &Asset::_maxValue, 0, UINT8_MAX),
                   CountedTextsField("MaxBars_LN", &Asset::MaxBars_LN)};
    for (FieldDecl& decl : TranslationFields(&Asset::names)) type.fields.push_back(std::move(decl));
    type.parts = {
        PartField("AssetName", &Asset::_nameText, PartWidget::Label),
        PartField("AssetPrice", &Asset::_priceText, PartWidget::Label),
        PartField("AssetMaxValue", &Asset::_maxValueText, PartWidget::Label),
        PartField("AssetGemPrice", &Asset::_gemPriceText, PartWidget::Label),
        PartField("AssetImage", &Asset::_image, PartWidget::Image),
        ButtonPart("AssetBuyButtonCash", &Asset::_buyButtonCash, buyAction),
        ButtonPart("AssetBuyButtonGem", &Asset::_buyButtonGem, buyAction),
    };
    type.controllers = {ControllerField(&Asset::manager_)};
    // The name is the key its purchase is saved under: another item's name or any other key of
    // the game would share its value.
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        if (auto clash = KeyClashOf(c)) return FieldProblem{"_name", *clash};
        return std::nullopt;
    };
}

void Asset::LoadDatas() {
    if (isBuyed()) {
        Object().SetActive(false);
        return;
    }
    _nameText->SetText(AssetName(Platform().language));
    _priceText->SetText(manager_->MoneyFormat(static_cast<float>(_price)));
    _gemPriceText->SetText(manager_->GemFormat(GemPrice()));
    _maxValueText->SetText(MaxBars_LN.For(_maxValue, std::to_string(_maxValue)));
    _image->SetPicture(_sprite);
}

void Asset::Bought() {
    BoughtKey().Set(*Platform().store, _name, "YES");
    Object().SetActive(false);
}

bool Asset::isBuyed() const { return BoughtKey().Get(*Platform().store, _name) == "YES"; }

}  // namespace lifelong
