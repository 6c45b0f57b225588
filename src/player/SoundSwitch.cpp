// One switch's load and press, for both sound managers.
#include "player/SoundSwitch.h"

namespace lifelong {

// Holds the rules of a saved switch: a missing key reads as on, a value other than 1 as off.
// ApplySavedSwitch brings a source in line with the store, and FlipSwitch changes source, store
// and caption together.
bool IsSwitchOn(const KeyValueStore& store, const std::string& key) { return store.GetInt(key, 1) == 1; }

void ApplySavedSwitch(AudioSource& source, const KeyValueStore& store, const std::string& key, SceneObject* caption) {
    if (IsSwitchOn(store, key)) return;
    if (caption) caption->SetText("OFF");
    source.SetMuted(true);
}

void FlipSwitch(AudioSource& source, KeyValueStore& store, const std::string& key, SceneObject* caption) {
    const bool turningOn = source.IsMuted();
    source.SetMuted(!turningOn);
    store.SetInt(key, turningOn ? 1 : 0);
    if (caption) caption->SetText(turningOn ? "ON" : "OFF");
}

}  // namespace lifelong
