// Registration of the portrait choice flag and the avatar view.
#include "player/Avatars.h"

#include "platform/SceneObject.h"

namespace lifelong {

void SelectableAvatar::Register(ComponentRegistry& registry) {
    ComponentType& type =
        registry.Add(std::string(kTypeName), [] { return std::make_unique<SelectableAvatar>(); });
    type.fields = {BoolField("isAfrican", &SelectableAvatar::isAfrican)};
}

void Avatar::Register(ComponentRegistry& registry) {
    registry.Add(std::string(kTypeName), [] { return std::make_unique<Avatar>(); });
}

void Avatar::ShowAvatar(const std::string& picture) { Object().SetPicture(picture); }

}  // namespace lifelong
