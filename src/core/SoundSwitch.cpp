// One switch's load and press, for both sound managers.
#include "core/SoundSwitch.h"

namespace lifelong {

bool IsSwitchOn(const KeyValueStore& store, const SavedInt& key) { return key.Get(store) == 1; }

void ApplySavedSwitch(AudioSource& source, const KeyValueStore& store, const SavedInt& key, SceneObject* caption) {
    if (IsSwitchOn(store, key)) return;
    if (caption) caption->SetText("OFF");
    source.SetMuted(true);
}

void FlipSwitch(AudioSource& source, KeyValueStore& store, const SavedInt& key, SceneObject* caption) {
    const bool turningOn = source.IsMuted();
    source.SetMuted(!turningOn);
    key.Set(store, turningOn ? 1 : 0);
    if (caption) caption->SetText(turningOn ? "ON" : "OFF");
}

}  // namespace lifelong
