// Components reach their screen and services through the object they sit on.
#include "platform/Component.h"

#include "platform/Screen.h"

namespace lifelong {

Screen& Component::GetScreen() const { return *object_->GetScreen(); }

Services& Component::Platform() const { return GetScreen().Platform(); }

Random& Component::Draws() const { return Draws(std::string(TypeName()) + ":" + ContentName()); }

Random& Component::Draws(std::string_view stream) const { return Platform().random->Stream(stream); }

SceneObject* Component::BoundObject(std::string_view field) const {
    auto it = boundObjects_.find(field);
    return it == boundObjects_.end() ? nullptr : it->second;
}

}  // namespace lifelong
