// The music source starts looping at load; the switch mutes it and remembers the choice.
#include "player/MusicManager.h"

#include "platform/Screen.h"

namespace lifelong {

void MusicManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<MusicManager>(); });
    type.single = true;
    type.fields = {ObjectField("musicText", &MusicManager::musicText), StringField("music", &MusicManager::music)};
    type.methods["SetSoundState"] = {{}, [](Component& c, const auto&, SceneObject&) {
                                         static_cast<MusicManager&>(c).SetSoundState();
                                     }};
}

void MusicManager::FirstLoad() {
    source_ = std::make_unique<AudioSource>(*Platform().audio, "music");
    if (!GetSoundState()) {
        if (musicText) musicText->SetText("OFF");
        source_->SetMuted(true);
    }
    source_->PlayLoop(music);
}

void MusicManager::SetSoundState() {
    if (!source_) return;
    if (source_->IsMuted()) {
        source_->SetMuted(false);
        Platform().store->SetInt("music", 1);
        if (musicText) musicText->SetText("ON");
    } else {
        source_->SetMuted(true);
        Platform().store->SetInt("music", 0);
        if (musicText) musicText->SetText("OFF");
    }
}

bool MusicManager::GetSoundState() const { return Platform().store->GetInt("music", 1) == 1; }

}  // namespace lifelong
