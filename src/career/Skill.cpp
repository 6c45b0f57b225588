// A skill's saved level, its price rule and its row; the upgrade button calls UpgradeSkill.
#include "career/Skill.h"

#include <algorithm>

#include "career/CareerKeys.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/Services.h"

namespace lifelong {

void Skill::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Skill>(); });
    type.fields = {StringField("_skillName", &Skill::_skillName),
                   IntField("_skillUpgradePrice", &Skill::_skillUpgradePrice, 0, 65535, false),
                   BoolField("_isBool", &Skill::_isBool), StringField("_skillSprite", &Skill::_skillSprite),
                   TextsField("Owned_LN", &Skill::Owned_LN), TextsField("NotOwned_LN", &Skill::NotOwned_LN)};
    for (FieldDecl& decl : TranslationFields(&Skill::names)) type.fields.push_back(std::move(decl));
    type.parts = {
        PartField("SkillName", &Skill::_skillText, PartWidget::Label),
        PartField("SkillImage", &Skill::_skillImage, PartWidget::Image),
        ButtonPart("UpgradeButton", &Skill::_skillUpgradeButton, "UpgradeSkill"),
        PartField("SkillLevel", &Skill::_skillValueText, PartWidget::Label),
        PartField("SkillPrice", &Skill::_skillPriceText, PartWidget::Label),
    };
    type.controllers = {ControllerField(&Skill::manager_)};
}

// A yes/no skill's caption is a word, not a level: the page draws it without the level's star.
void Skill::FirstLoad() {
    if (_isBool) _skillValueText->SetStyle("skill-owned");
}

std::string Skill::LevelCaption() const {
    if (!_isBool) return std::to_string(_skillValue);
    return (_skillValue >= 1 ? Owned_LN : NotOwned_LN).GetText();
}

void Skill::ShowPrice() {
    _skillPriceText->SetText(manager_->Upgrade_LN.GetText() + "\n" + manager_->MoneyFormat(_skillUpgradePrice));
}

void Skill::LoadDatas() {
    const std::int32_t saved = kSkillLevel.Get(*Platform().store, _skillName);
    // A level below 0 means nothing; taking it as 0 keeps the price from falling under its base.
    _skillValue = static_cast<std::int16_t>(std::clamp<std::int32_t>(saved, 0, INT16_MAX));
    // The price stops at the top of its 16 bits rather than wrapping round to almost nothing.
    if (!_isBool) _skillUpgradePrice = static_cast<std::uint16_t>(std::clamp(_skillValue * 5 + 50, 0, 65535));
    _skillText->SetText(SkillName(Platform().language));
    _skillImage->SetPicture(_skillSprite);
    _skillValueText->SetText(LevelCaption());
    ShowPrice();
    if (_isBool) {
        _skillPriceText->SetText(manager_->Complete_LN.GetText() + "\n" + manager_->MoneyFormat(_skillUpgradePrice));
    }
    isUpgradable();
}

void Skill::Upgraded() {
    if (_skillValue < INT16_MAX) ++_skillValue;
    _skillUpgradePrice = static_cast<std::uint16_t>(std::min(_skillUpgradePrice + 5, 65535));
    _skillValueText->SetText(LevelCaption());
    ShowPrice();
    isUpgradable();
    kSkillLevel.Set(*Platform().store, _skillName, _skillValue);
}

void Skill::isUpgradable() {
    if (!_isBool || _skillValue != 1) return;
    _skillPriceText->SetText(manager_->YouBought_LN.GetText());
    _skillValueText->SetText(LevelCaption());
    _skillUpgradeButton->SetInteractable(false);
}

}  // namespace lifelong
