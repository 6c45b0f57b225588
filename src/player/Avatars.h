// The two small components of the portrait row: a choice's skin-tone flag, and an image
// that shows the player's picture.
#pragma once

#include "platform/ComponentType.h"

namespace lifelong {

class SelectableAvatar : public Component {
public:
    static constexpr std::string_view kTypeName = "SelectableAvatar";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    bool isAfrican = false;
};

class Avatar : public Component {
public:
    static constexpr std::string_view kTypeName = "Avatar";
    std::string_view TypeName() const override { return kTypeName; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Avatar>(); }
    static void Register(ComponentRegistry& registry);

    void ShowAvatar(const std::string& picture);
};

}  // namespace lifelong
