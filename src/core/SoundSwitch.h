// The on/off switch shared by the effects and the music: a source, its store key and caption.
#pragma once

#include <string>

#include "platform/AudioSource.h"
#include "platform/SavedKey.h"
#include "platform/SceneObject.h"

namespace lifelong {

// The saved state: on exactly when the key holds 1 (the default).
bool IsSwitchOn(const KeyValueStore& store, const SavedInt& key);

// At load: an off switch mutes the source and says "OFF"; an on one leaves the caption as laid out.
void ApplySavedSwitch(AudioSource& source, const KeyValueStore& store, const SavedInt& key, SceneObject* caption);

// A press: the source's mute state decides, the new state is saved and shown.
void FlipSwitch(AudioSource& source, KeyValueStore& store, const SavedInt& key, SceneObject* caption);

}  // namespace lifelong
