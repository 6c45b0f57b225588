// A follower pack row: the followers it holds and its gem price; its button hands the pack to
// BuyFollowers, which pays with the pack's own amount and price.
#include "business/FollowerPack.h"

#include "business/SocialMedia.h"
#include "core/GameManager.h"
#include "platform/Screen.h"

namespace lifelong {

void FollowerPack::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<FollowerPack>(); });
    // A pack of no followers, or a free one, would be a content slip, not an offer.
    type.fields = {
        StringField("_name", &FollowerPack::_name),
        IntField("_amount", &FollowerPack::_amount, 1, INT16_MAX),
        IntField("_price", &FollowerPack::_price, 1, UINT8_MAX),
        CountedTextsField("FollowersCaption_LN", &FollowerPack::FollowersCaption_LN),
    };
    type.parts = {
        PartField("FollowerAmount", &FollowerPack::_amountText, PartWidget::Label),
        PartField("FollowerPrice", &FollowerPack::_priceText, PartWidget::Label),
        PartField("FollowerPackCaption", &FollowerPack::_captionText, PartWidget::Label),
        ButtonPart("FollowerButton", &FollowerPack::_buyFollower, "BuyFollowers"),
    };
    type.controllers = {ControllerField(&FollowerPack::manager)};
}

void FollowerPack::FirstLoad() {
    _amountText->SetText(SocialMedia::CountText(Platform().culture, _amount));
    _priceText->SetText(manager->GemFormat(_price));
}

void FollowerPack::Started() { _captionText->SetText(FollowersCaption_LN.For(_amount, "")); }

}  // namespace lifelong
