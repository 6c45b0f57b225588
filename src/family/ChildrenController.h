// The children: a baby's drawn picture and gender, naming it, the children brought back at
// start-up, and a new life from nothing or as one of the children.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;
class Person;

class ChildrenController : public Component {
public:
    static constexpr std::string_view kTypeName = "ChildrenController";
    static constexpr std::string_view kRandomStream = "children";  // a baby's picture
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    static constexpr std::string_view kChildAchievement = "child";  // a newborn named

    void HaveBaby();
    void BabySave();
    void BabySaved();
    void StartNewLife();
    void FillChildrenList();
    void StartNewLifeAsChild();
    void LoadChildrenStep();
    void PlayerNamed(const lifelong::PlayerNamed& event);

    std::uint8_t childCount = 0;
    std::uint8_t childIndex = 0;
    Person* child = nullptr;
    SceneObject *childNameInput = nullptr, *childNamePanel = nullptr, *babyGender = nullptr;
    SceneObject *childrenList = nullptr, *startAsChild = nullptr, *childTemplate = nullptr;
    SceneObject* childrenParent = nullptr;  // where the children's entries join the people
    std::string boyGender, girlGender;
    std::vector<std::string> whiteChilds, africanChilds;
    DynamicText NameExists_LN, BabyBorn_LN, TooManyChildren_LN;

private:
    const std::vector<std::string>& ChildPictures() const;
    std::string ChildPicture(std::int32_t id) const;
    std::string TypedName() const;
    bool NameInUse(const std::string& name);
    void AddChild(const std::string& name, std::int32_t pictureId);
    // The old life's keys go and the new life's first ones are written, in the one action.
    void BeginNewLife(const Heir* heir);

    GameManager* core_ = nullptr;
    std::string playerName_;  // the player's own name, where they have chosen one
};

}  // namespace lifelong
