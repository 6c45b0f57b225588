// The music source starts looping at load; the switch mutes it and remembers the choice.
#include "player/MusicManager.h"

#include "platform/ActionBinder.h"
#include "platform/Screen.h"
#include "player/PlayerKeys.h"
#include "core/SoundSwitch.h"

namespace lifelong {

// Keeps one looping source whose on/off state is read from the store, not held in a field.
// FirstLoad builds the source; Started and SetSoundState both write the caption through
// ShowSwitch, one from the stored state, the other from what FlipSwitch returns.
void MusicManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<MusicManager>(); });
    type.single = true;
    type.fields = {ObjectField("musicText", &MusicManager::musicText), NamedField("music", &MusicManager::music, NamedIn::Loop),
                   TextsField("On_LN", &MusicManager::On_LN), TextsField("Off_LN", &MusicManager::Off_LN)};
    type.methods["SetSoundState"] = Bind(&MusicManager::SetSoundState);
}

void MusicManager::FirstLoad() {
    source_ = std::make_unique<AudioSource>(*Platform().audio, "music");
    // Applied before PlayLoop, so a saved "off" takes hold before the clip starts.
    ApplySavedSwitch(*source_, *Platform().store, kMusic);
    source_->PlayLoop(music);
}

void MusicManager::Started() { ShowSwitch(musicText, GetSoundState(), On_LN, Off_LN); }

void MusicManager::SetSoundState() {
    // A press before FirstLoad has made the source flips nothing and leaves the caption alone.
    if (source_) ShowSwitch(musicText, FlipSwitch(*source_, *Platform().store, kMusic), On_LN, Off_LN);
}

bool MusicManager::GetSoundState() const { return IsSwitchOn(*Platform().store, kMusic); }

}  // namespace lifelong
