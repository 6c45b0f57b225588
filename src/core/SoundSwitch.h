// The on/off switch shared by the effects and the music: a source, its store key and caption.
#pragma once

#include <string>

#include "platform/AudioSource.h"
#include "platform/DynamicText.h"
#include "platform/SavedKey.h"
#include "platform/SceneObject.h"

namespace lifelong {

// The saved state: on exactly when the key holds 1 (the default).
bool IsSwitchOn(const KeyValueStore& store, const SavedInt& key);

// At load: an off switch mutes the source.
void ApplySavedSwitch(AudioSource& source, const KeyValueStore& store, const SavedInt& key);

// "ON" or "OFF" in the player's language; written once the language is known and after a press.
void ShowSwitch(SceneObject* caption, bool on, const DynamicText& onWord, const DynamicText& offWord);

// A press: the source's mute state decides, the new state is saved and returned.
bool FlipSwitch(AudioSource& source, KeyValueStore& store, const SavedInt& key);

}  // namespace lifelong
