// A hobby row: practising it turns energy into happiness, once its hobby item is owned.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class HobbyItem;

class Hobby : public Component {
public:
    static constexpr std::string_view kTypeName = "Hobby";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);

    // A hobby saves nothing, so it fills its row at its first load instead of in LoadDatas.
    void FirstLoad() override { LoadDatas(); }
    void LoadDatas();
    std::string HobbyName(Language language) const { return names.Pick(language, _name); }

    std::string _name;
    std::uint8_t _happiness = 0;
    std::string _sprite;
    HobbyItem* hobbyItem = nullptr;
    Translations names;

private:
    SceneObject* _nameText = nullptr;
    SceneObject* _happinessText = nullptr;
    SceneObject* _image = nullptr;
    SceneObject* _button = nullptr;
};

}  // namespace lifelong
