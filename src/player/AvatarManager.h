// The player's portrait: chosen from a row of choices, shown in every avatar view, and
// deciding the skin-tone set of partners and children. A child's new life takes it from
// the grown-up picture sets instead.
#pragma once

#include <cstdint>

#include "core/GameEvents.h"
#include "platform/ComponentType.h"

namespace lifelong {

class GameManager;

class AvatarManager : public Component {
public:
    static constexpr std::string_view kTypeName = "AvatarManager";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void FirstLoad() override { LoadDatas(); }
    void LoadDatas();
    void SelectAvatar();
    void FillAvatars();
    void FillAvatarsChildren(const std::string& picture);
    // A child's new life shows the child grown up at once and keeps its picture.
    void CarryIntoNewLife(const NewLifeStarts& event);

    bool asChild = false;
    SceneObject* avatarsParent = nullptr;
    Color selectedColor, unselectedColor;
    std::uint8_t selectedAvatarIndex = 0;

private:
    SceneObject* Choice(std::size_t index) const;
    static SceneObject* PictureOf(SceneObject* choice);

    GameManager* manager_ = nullptr;
    SceneObject* selectedAvatar = nullptr;
};

}  // namespace lifelong
