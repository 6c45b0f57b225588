// The lock's caption and its removal.
#include "core/Lock.h"

#include "platform/SceneObject.h"

namespace lifelong {

void Lock::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Lock>(); });
    type.fields = {IntField("unlockLevel", &Lock::unlockLevel, 0, 255), TextsField("Level_LN", &Lock::Level_LN)};
    type.parts = {PartField("LockText", &Lock::caption_, PartWidget::Label)};
}

// The overlay covers the rest of its row: nothing there takes input while the lock is shown.
void Lock::FirstLoad() {
    Object().SetCoversSiblings(true);
    LoadDatas();
}

void Lock::LoadDatas() {
    caption_->SetText(Level_LN.GetText() + " " + std::to_string(unlockLevel));
}

void Lock::Unlocked() { Object().SetActive(false); }

}  // namespace lifelong
