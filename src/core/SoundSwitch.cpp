// One switch's load and press, for both sound managers.
#include "core/SoundSwitch.h"

namespace lifelong {

bool IsSwitchOn(const KeyValueStore& store, const SavedInt& key) { return key.Get(store) == 1; }

void ApplySavedSwitch(AudioSource& source, const KeyValueStore& store, const SavedInt& key) {
    // An on switch leaves the source as it is; nothing here unmutes one.
    if (!IsSwitchOn(store, key)) source.SetMuted(true);
}

void ShowSwitch(SceneObject* caption, bool on, const DynamicText& onWord, const DynamicText& offWord) {
    if (caption) caption->SetText(on ? onWord.GetText() : offWord.GetText());
}

bool FlipSwitch(AudioSource& source, KeyValueStore& store, const SavedInt& key) {
    // Must be read before SetMuted changes it. A muted source gives true: it is unmuted, 1 is
    // saved and true goes back for the caption.
    const bool turningOn = source.IsMuted();
    source.SetMuted(!turningOn);
    key.Set(store, turningOn ? 1 : 0);
    return turningOn;
}

}  // namespace lifelong
