// A hobby item in the hobby shop: equipment bought once with money that hobbies need.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

// LoadDatas fills the row and reads the saved purchase, while Bought shows a new purchase and
// saves it. Both lock an owned item through ShowBought, so the controller and the row's parts must
// be bound before either is called.
class GameManager;

class HobbyItem : public Component {
public:
    static constexpr std::string_view kTypeName = "HobbyItem";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);

    void LoadDatas();
    void Bought();
    std::string HobbyItemName(Language language) const { return names.Pick(language, _name); }

    std::string _name;
    std::uint8_t _price = 0;
    std::string _sprite;
    // Reads false until LoadDatas has run, even for an item bought in an earlier session.
    bool isBought = false;
    Translations names;

private:
    void ShowBought();

    GameManager* manager_ = nullptr;
    SceneObject* _nameText = nullptr;
    SceneObject* _priceText = nullptr;
    SceneObject* _image = nullptr;
    SceneObject* _button = nullptr;
};

}  // namespace lifelong
