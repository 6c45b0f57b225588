// Effects play through one source; the switch mutes it and remembers the choice.
#include "core/SoundManager.h"

#include "platform/ActionBinder.h"
#include "platform/Screen.h"
#include "core/CoreKeys.h"
#include "core/SoundSwitch.h"

namespace lifelong {

void SoundManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<SoundManager>(); });
    type.single = true;
    type.fields = {ObjectField("soundText", &SoundManager::soundText), TextsField("On_LN", &SoundManager::On_LN),
                   TextsField("Off_LN", &SoundManager::Off_LN)};
    type.methods["SetSoundState"] = Bind(&SoundManager::SetSoundState);
}

// Makes the source on first need and keeps it afterwards. Each method that uses source_ calls this
// first, so an effect may play before FirstLoad has run; until one of them runs, Source() gives
// null.
void SoundManager::EnsureSource() {
    if (!source_) source_ = std::make_unique<AudioSource>(*Platform().audio, "effects");
}

void SoundManager::FirstLoad() {
    // Only the mute is applied at this point; the caption waits for Started.
    EnsureSource();
    ApplySavedSwitch(*source_, *Platform().store, kSound);
}

void SoundManager::Started() { ShowSwitch(soundText, GetSoundState(), On_LN, Off_LN); }

void SoundManager::PlaySound(const std::string& audio) {
    EnsureSource();
    source_->PlayOneShot(audio);
}

void SoundManager::PlaySoundDelay(const std::string& audio, std::uint8_t delay) {
    // The routine dies with the screen: the scheduler is cleared on every reload.
    Platform().scheduler->CallOnce(delay, [this, audio] { PlaySound(audio); });
}

// The flip is an argument of ShowSwitch, so it is done before the caption is written and the
// caption shows the new state.
void SoundManager::SetSoundState() {
    EnsureSource();
    ShowSwitch(soundText, FlipSwitch(*source_, *Platform().store, kSound), On_LN, Off_LN);
}

// Reads the stored key, not the source's mute; FlipSwitch writes both together.
bool SoundManager::GetSoundState() const { return IsSwitchOn(*Platform().store, kSound); }

}  // namespace lifelong
