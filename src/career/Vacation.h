// A destination row: a trip bought with money that asks for a foreign language, and whose
// visit leaves a postcard in the collection.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"

namespace lifelong {

class GameManager;
class TravelController;
class LearnLanguage;

class Vacation : public Component {
public:
    static constexpr std::string_view kTypeName = "Vacation";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);

    void LoadDatas();
    bool isVisited() const;
    // Remembers the visit, so the destination keeps its postcard after a restart.
    void Visited();

    std::string _name;  // shown as it is: a destination has no translations
    std::string _location;
    std::int32_t _price = 0;
    std::string _sprite;
    LearnLanguage* _wantedLanguage = nullptr;

private:
    GameManager* manager_ = nullptr;
    TravelController* travel_ = nullptr;
    SceneObject* _nameText = nullptr;
    SceneObject* _priceText = nullptr;
    SceneObject* _wantedLanguageText = nullptr;
    SceneObject* _image = nullptr;
    SceneObject* _button = nullptr;
};

}  // namespace lifelong
