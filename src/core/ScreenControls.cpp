// Show, Hide and the loading bar's removal.
#include "core/ScreenControls.h"

#include "platform/Screen.h"
#include "platform/ActionBinder.h"

namespace lifelong {

void ScreenControls::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<ScreenControls>(); });
    // Calls look the method up by this text, so a renamed key needs the same change wherever the
    // name is used.
    type.single = true;
    type.methods["Show"] = Bind(&ScreenControls::Show);
    type.methods["Hide"] = Bind(&ScreenControls::Hide);
}

void LoadingBar::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LoadingBar>(); });
    type.single = true;
    type.methods["Loaded"] = Bind(&LoadingBar::Loaded);
}

// A null object is passed over, so a control with no object set does nothing here or in Hide.
void ScreenControls::Show(SceneObject* object) {
    if (object) object->SetActive(true);
}

void ScreenControls::Hide(SceneObject* object) {
    if (object) object->SetActive(false);
}

// Destroys the whole object that carries the bar, not just this component, so no member may be
// read after this call.
void LoadingBar::Loaded() { GetScreen().Destroy(Object()); }

}  // namespace lifelong
