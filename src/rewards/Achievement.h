// One achievement of the achievements screen: its game name, title, description and picture.
#pragma once

#include "platform/ComponentType.h"
#include "player/DynamicText.h"

namespace lifelong {

class ServicesScreens;

class Achievement : public Component {
public:
    static constexpr std::string_view kTypeName = "Achievement";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);

    void FirstLoad() override { Show(""); }
    // Draws the row: unlocked with its date, or greyed while `date` is empty.
    void Show(const std::string& date);
    const std::string& Title() const { return _title.GetText(); }

    std::string _name;
    DynamicText _title, _description;
    std::string _picture;

private:
    ServicesScreens* screens_ = nullptr;
    SceneObject* pictureView_ = nullptr;
    SceneObject* titleView_ = nullptr;
    SceneObject* descriptionView_ = nullptr;
    SceneObject* dateView_ = nullptr;
};

}  // namespace lifelong
