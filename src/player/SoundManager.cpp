// Effects play through one source; the switch mutes it and remembers the choice.
#include "player/SoundManager.h"

#include "platform/Screen.h"

namespace lifelong {

// Plays effects through a single source that is made on first need: FirstLoad, PlaySound and
// SetSoundState each call EnsureSource before touching it. The switch lives in two places that
// change together, the source's mute flag and the "sound" key.
void SoundManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<SoundManager>(); });
    type.single = true;
    type.fields = {ObjectField("soundText", &SoundManager::soundText)};
    type.methods["SetSoundState"] = {{}, [](Component& c, const auto&, SceneObject&) {
                                         static_cast<SoundManager&>(c).SetSoundState();
                                     }};
}

void SoundManager::EnsureSource() {
    if (!source_) source_ = std::make_unique<AudioSource>(*Platform().audio, "effects");
}

void SoundManager::FirstLoad() {
    EnsureSource();
    // Only a saved "off" changes anything here; otherwise the caption stays as laid out.
    if (!GetSoundState()) {
        if (soundText) soundText->SetText("OFF");
        source_->SetMuted(true);
    }
}

void SoundManager::PlaySound(const std::string& audio) {
    EnsureSource();
    source_->PlayOneShot(audio);
}

// The callback holds its own copy of the name, because the caller's string may be gone when the
// delay ends.
void SoundManager::PlaySoundDelay(const std::string& audio, std::uint8_t delay) {
    // The routine dies with the screen: the scheduler is cleared on every reload.
    Platform().scheduler->CallOnce(delay, [this, audio] { PlaySound(audio); });
}

void SoundManager::SetSoundState() {
    EnsureSource();
    // The mute flag, not the saved key, decides which way the press goes; the key is then written
    // to match.
    if (source_->IsMuted()) {
        source_->SetMuted(false);
        Platform().store->SetInt("sound", 1);
        if (soundText) soundText->SetText("ON");
    } else {
        source_->SetMuted(true);
        Platform().store->SetInt("sound", 0);
        if (soundText) soundText->SetText("OFF");
    }
}

bool SoundManager::GetSoundState() const { return Platform().store->GetInt("sound", 1) == 1; }

}  // namespace lifelong
