// Show, Hide and the loading bar's removal.
#include "core/ScreenControls.h"

#include "platform/Screen.h"

namespace lifelong {

// Show and Hide take their target from argument 0 of the call, not from the component, so one
// instance serves the whole layout. A null target makes either action do nothing.
void ScreenControls::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<ScreenControls>(); });
    type.single = true;
    type.methods["Show"] = {{{ArgKind::Object, {}}}, [](Component&, const auto& args, SceneObject&) {
                                if (SceneObject* object = ArgObject(args, 0)) object->SetActive(true);
                            }};
    type.methods["Hide"] = {{{ArgKind::Object, {}}}, [](Component&, const auto& args, SceneObject&) {
                                if (SceneObject* object = ArgObject(args, 0)) object->SetActive(false);
                            }};
}

void LoadingBar::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LoadingBar>(); });
    type.single = true;
    type.methods["Loaded"] = {{}, [](Component& c, const auto&, SceneObject&) { static_cast<LoadingBar&>(c).Loaded(); }};
}

// Takes away the object the component sits on, not just the component, so the call is the last
// thing the method does.
void LoadingBar::Loaded() { GetScreen().Destroy(Object()); }

}  // namespace lifelong
