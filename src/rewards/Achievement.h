// One achievement of the achievements screen: its game name, title, description and picture,
// and for a counted one the counter and the value that earn it.
#pragma once

#include <cstdint>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"
#include "core/AchievementCounter.h"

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
    // Whether `counter` having just become `value` earns this achievement.
    bool EarnedBy(AchievementCounter counter, std::int64_t value) const;

    std::string _name;
    DynamicText _title, _description;
    std::string _picture;
    std::string _counter;  // empty: an event earns it (AchievementNames.h)
    std::int64_t _at = -1;

private:
    ServicesScreens* screens_ = nullptr;
    SceneObject* pictureView_ = nullptr;
    SceneObject* titleView_ = nullptr;
    SceneObject* descriptionView_ = nullptr;
    SceneObject* dateView_ = nullptr;
};

}  // namespace lifelong
