// A skill's saved level, its price rule and its row.
#include "career/Skill.h"

#include <algorithm>

#include "career/CareerKeys.h"
#include "core/GameManager.h"
#include "platform/Screen.h"

namespace lifelong {

void Skill::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Skill>(); });
    type.fields = {StringField("_skillName", &Skill::_skillName),
                   IntField("_skillUpgradePrice", &Skill::_skillUpgradePrice, 0, 65535, false),
                   BoolField("_isBool", &Skill::_isBool), StringField("_skillSprite", &Skill::_skillSprite)};
    for (FieldDecl& decl : TranslationFields(&Skill::names)) type.fields.push_back(std::move(decl));
}

void Skill::ShowPrice() {
    GameManager* manager = GetScreen().First<GameManager>();
    if (_skillPriceText && manager) {
        _skillPriceText->SetText(manager->Upgrade_LN.GetText() + "\n" + manager->MoneyFormat(_skillUpgradePrice));
    }
}

void Skill::LoadDatas() {
    GameManager* manager = GetScreen().First<GameManager>();
    const std::int32_t saved = kSkillLevel.Get(*Platform().store, _skillName);
    // A level below 0 means nothing; taking it as 0 keeps the price from falling under its base.
    _skillValue = static_cast<std::int16_t>(std::clamp<std::int32_t>(saved, 0, INT16_MAX));
    // The price stops at the top of its 16 bits rather than wrapping round to almost nothing.
    if (!_isBool) _skillUpgradePrice = static_cast<std::uint16_t>(std::clamp(_skillValue * 5 + 50, 0, 65535));
    _skillText = Object().Child(std::size_t{0});
    _skillImage = Object().Child(std::size_t{1});
    _skillUpgradeButton = Object().Child(std::size_t{2});
    _skillValueText = Object().Child(std::size_t{3});
    _skillPriceText = _skillUpgradeButton ? _skillUpgradeButton->Child(std::size_t{0}) : nullptr;
    if (_skillText) _skillText->SetText(SkillName(Platform().language));
    if (_skillImage) _skillImage->SetPicture(_skillSprite);
    if (_skillValueText) _skillValueText->SetText(std::to_string(_skillValue));
    ShowPrice();
    if (_isBool && _skillPriceText && manager) {
        _skillPriceText->SetText(manager->Complete_LN.GetText() + "\n" + manager->MoneyFormat(_skillUpgradePrice));
    }
    if (manager) BindClickToEntry(_skillUpgradeButton, *manager, "UpgradeSkill", Object());
    isUpgradable();
}

void Skill::Upgraded() {
    if (_skillValue < INT16_MAX) ++_skillValue;
    _skillUpgradePrice = static_cast<std::uint16_t>(std::min(_skillUpgradePrice + 5, 65535));
    if (_skillValueText) _skillValueText->SetText(std::to_string(_skillValue));
    ShowPrice();
    isUpgradable();
    kSkillLevel.Set(*Platform().store, _skillName, _skillValue);
}

void Skill::isUpgradable() {
    if (!_isBool || _skillValue != 1) return;
    GameManager* manager = GetScreen().First<GameManager>();
    if (!manager) return;
    if (_skillPriceText) _skillPriceText->SetText(manager->YouBought_LN.GetText());
    if (_skillValueText) _skillValueText->SetText(manager->Completed_LN.GetText());
    if (_skillUpgradeButton) _skillUpgradeButton->SetInteractable(false);
}

}  // namespace lifelong
