// The layout's own controls that need no game rule: closing the pop-up, showing a view,
// and the end of the loading bar's run.
#pragma once

#include "platform/ComponentType.h"

namespace lifelong {

class ScreenControls : public Component {
public:
    static constexpr std::string_view kTypeName = "ScreenControls";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void Show(SceneObject* object);
    void Hide(SceneObject* object);
};

// Sits on the loading screen; the animator's finish calls `Loaded`, which removes it for good.
class LoadingBar : public Component {
public:
    static constexpr std::string_view kTypeName = "LoadingBar";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void Loaded();
};

}  // namespace lifelong
