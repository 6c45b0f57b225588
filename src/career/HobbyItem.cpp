// A hobby item row: name, picture and price; its button calls BuyHobbyItem with this item, and
// once the item is owned it stays locked and says so.
#include "career/HobbyItem.h"

#include "career/HobbiesKeys.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"

namespace lifelong {

void HobbyItem::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<HobbyItem>(); });
    type.fields = {
        StringField("_name", &HobbyItem::_name),
        IntField("_price", &HobbyItem::_price, 0, 255),
        StringField("_sprite", &HobbyItem::_sprite),
    };
    for (FieldDecl& decl : TranslationFields(&HobbyItem::names)) type.fields.push_back(std::move(decl));
    type.parts = {
        PartField("HobbyItemName", &HobbyItem::_nameText, PartWidget::Label),
        PartField("HobbyItemPrice", &HobbyItem::_priceText, PartWidget::Label),
        PartField("HobbyItemImage", &HobbyItem::_image, PartWidget::Image),
        ButtonPart("HobbyItemButton", &HobbyItem::_button, "BuyHobbyItem"),
    };
    type.controllers = {ControllerField(&HobbyItem::manager_)};
}

void HobbyItem::LoadDatas() {
    _nameText->SetText(HobbyItemName(Platform().language));
    _priceText->SetText(manager_->MoneyFormat(static_cast<float>(_price)));
    _image->SetPicture(_sprite);
    // Anything but exactly "yes" (another word, another type) leaves the item for sale.
    if (kHobbyItemBought.Get(*Platform().store, _name) == "yes") ShowBought();
}

void HobbyItem::Bought() {
    ShowBought();
    kHobbyItemBought.Set(*Platform().store, _name, "yes");
}

void HobbyItem::ShowBought() {
    isBought = true;
    _button->SetInteractable(false);
    _priceText->SetText(UpperCase(manager_->YouBought_LN.GetText(), Platform().language));
}

}  // namespace lifelong
