// A skill row: bought level by level for money (50, 55, 60, ...), or once for a yes/no skill.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;

class Skill : public Component {
public:
    static constexpr std::string_view kTypeName = "Skill";
    std::string_view TypeName() const override { return kTypeName; }
    // The untranslated name, so it stays the same whatever language the player picks. When a skill
    // comes from a catalogue, the screen builder also gives this name to its scene object.
    std::string ContentName() const override { return _skillName; }
    static void Register(ComponentRegistry& registry);

    void FirstLoad() override;
    void LoadDatas();
    void Upgraded();
    void isUpgradable();
    std::string SkillName(Language language) const { return names.Pick(language, _skillName); }

    std::string _skillName;
    std::int16_t _skillValue = 0;
    std::uint16_t _skillUpgradePrice = 50;
    bool _isBool = false;
    std::string _skillSprite;
    Translations names;
    // A yes/no skill's level reads as owned or not, never as a number.
    DynamicText Owned_LN, NotOwned_LN;

private:
    void ShowPrice();
    std::string LevelCaption() const;

    GameManager* manager_ = nullptr;
    SceneObject* _skillText = nullptr;
    SceneObject* _skillImage = nullptr;
    SceneObject* _skillUpgradeButton = nullptr;
    SceneObject* _skillPriceText = nullptr;
    SceneObject* _skillValueText = nullptr;
};

}  // namespace lifelong
