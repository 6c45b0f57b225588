// Loading, choosing and showing the player's portrait.
#include "player/AvatarManager.h"

#include "platform/ActionBinder.h"
#include <charconv>

#include "core/GameManager.h"
#include "platform/Screen.h"
#include "player/Avatars.h"
#include "player/PlayerKeys.h"

namespace lifelong {

// Keeps the index of the chosen portrait and shows its picture in the screen's Avatar components.
// LoadDatas reads the index and the asChild flag from the store, while SelectAvatar takes a new
// index from the pressed object's name and saves it; both go through FillAvatars, which finds the
// picture in the row of choices or, for a child's life, in the manager's people pictures.
// CarryIntoNewLife hands the heir's picture index on under the same key. The check registered here
// holds the row to the names and parts those lookups rely on.
void AvatarManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<AvatarManager>(); });
    type.single = true;
    type.fields = {
        ObjectField("avatarsParent", &AvatarManager::avatarsParent),
        ColourField("selectedColor", &AvatarManager::selectedColor),
        ColourField("unselectedColor", &AvatarManager::unselectedColor),
    };
    type.controllers = {ControllerField(&AvatarManager::manager_)};
    // The game reaches a portrait by its index: choice i is named i and shows its picture in
    // its first child.
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const SceneObject* parent = static_cast<const AvatarManager&>(c).avatarsParent;
        // A missing parent ends the loop at once and passes the check.
        for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i) {
            SceneObject* choice = parent->Child(i);
            const std::string where = "portrait #" + std::to_string(i) + " (" + choice->Name() + ")";
            if (choice->Name() != std::to_string(i)) return FieldProblem{"avatarsParent", where + " must be named " + std::to_string(i)};
            const SceneObject* picture = PictureOf(choice);
            if (!picture || !picture->image) return FieldProblem{"avatarsParent", where + " needs an image as its first child"};
            if (!choice->GetComponent<SelectableAvatar>()) return FieldProblem{"avatarsParent", where + " has no SelectableAvatar"};
        }
        return std::nullopt;
    };
    type.methods["SelectAvatar"] = Bind(&AvatarManager::SelectAvatar);
}

SceneObject* AvatarManager::Choice(std::size_t index) const {
    return avatarsParent ? avatarsParent->Child(index) : nullptr;
}

// Passes a null choice on as null, so it can be wrapped around Choice without a test between them.
SceneObject* AvatarManager::PictureOf(SceneObject* choice) {
    return choice ? choice->Child(std::size_t{0}) : nullptr;
}

// The flag and the index must both be set before FillAvatars, which reads them. In a child's life
// the index points into the people pictures, so no choice of the row is looked up for it.
void AvatarManager::LoadDatas() {
    KeyValueStore& store = *Platform().store;
    asChild = kAsChild.Get(store) == 1;
    const std::int32_t stored = kSelectedAvatar.Get(store);
    // Tested before the cast, which would turn a stored 300 into 44; any value outside 0 to 255
    // becomes 0.
    selectedAvatarIndex = static_cast<std::uint8_t>(stored >= 0 && stored <= 255 ? stored : 0);
    if (!asChild) selectedAvatar = PictureOf(Choice(selectedAvatarIndex));
    FillAvatars();
}

void AvatarManager::FillAvatars() {
    GameManager* manager = manager_;
    std::string picture;
    if (!asChild) {
        SceneObject* choice = Choice(selectedAvatarIndex);
        // A choice without the flag component leaves the manager's isAfrican as it was, and a
        // child's life does not touch it here.
        if (auto* flag = choice ? choice->GetComponent<SelectableAvatar>() : nullptr) manager->isAfrican = flag->isAfrican;
        if (selectedAvatar && selectedAvatar->image) picture = selectedAvatar->image->picture;
    } else {
        const auto& set = manager->PeoplePictures();
        if (selectedAvatarIndex < set.size()) picture = set[selectedAvatarIndex];
    }
    // A saved index past the choices shows nothing new rather than a wrong picture.
    if (picture.empty()) return;
    for (Avatar* avatar : GetScreen().All<Avatar>()) avatar->ShowAvatar(picture);
}

void AvatarManager::FillAvatarsChildren(const std::string& picture) {
    for (Avatar* avatar : GetScreen().All<Avatar>()) avatar->ShowAvatar(picture);
}

// Without an heir nothing happens. The picture is shown directly, leaving asChild and
// selectedAvatarIndex alone; the index goes into the carried values under the key that LoadDatas
// reads.
void AvatarManager::CarryIntoNewLife(const NewLifeStarts& event) {
    if (!event.heir) return;
    FillAvatarsChildren(manager_->PersonPicture(event.heir->picture));
    event.carried->Int(kSelectedAvatar.name, event.heir->picture);
}

void AvatarManager::SelectAvatar() {
    SceneObject* pressed = GetScreen().CurrentSelection();
    if (!pressed) return;
    const std::string& name = pressed->Name();
    unsigned index = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must be a number that fits the saved index: "3" is taken, while "3a", "-1",
    // an empty name and "256" return before anything has changed.
    if (error != std::errc() || end != name.data() + name.size() || index > 255) return;

    // The old choice is found through the index, so it must lose its colour before the index is
    // replaced. Pressing the same choice again still leaves it selected, because selectedColor is
    // set last.
    if (SceneObject* old = Choice(selectedAvatarIndex)) old->SetColor(unselectedColor);
    selectedAvatarIndex = static_cast<std::uint8_t>(index);
    SceneObject* chosen = Choice(selectedAvatarIndex);
    // Must be set before FillAvatars, which takes the picture from it and would otherwise show the
    // former one.
    selectedAvatar = PictureOf(chosen);
    if (chosen) chosen->SetColor(selectedColor);
    FillAvatars();
    kSelectedAvatar.Set(*Platform().store, selectedAvatarIndex);
}

}  // namespace lifelong
