// A job row: a salary for one work action, a cost taken from each need bar, and the skills
// (with their least levels) it asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;
class Skill;

class Job : public Component {
public:
    static constexpr std::string_view kTypeName = "Job";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _jobName; }
    static void Register(ComponentRegistry& registry);

    void LoadDatas();
    std::string JobName(Language language) const { return names.Pick(language, _jobName); }

    std::string _jobName;
    std::int16_t _salary = 0;
    std::uint8_t _hungerValue = 0;
    std::vector<Skill*> _skills;
    std::vector<std::uint8_t> _values;
    std::string _jobSprite;
    Translations names;

private:
    std::vector<SceneObject*> skillObjects_;
    std::vector<std::string> valuesText_;
    GameManager* manager_ = nullptr;
    SceneObject* _jobButton = nullptr;
    SceneObject* _salaryText = nullptr;
    SceneObject* _jobText = nullptr;
    SceneObject* _jobNeeds = nullptr;
    SceneObject* _jobHungeValueText = nullptr;
    SceneObject* _jobImage = nullptr;
};

}  // namespace lifelong
