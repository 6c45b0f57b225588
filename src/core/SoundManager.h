// The sound effects: one source through which every effect plays, and its on/off switch.
#pragma once

#include <memory>
#include <string>

#include "platform/AudioSource.h"
#include "platform/ComponentType.h"

namespace lifelong {

class SoundManager : public Component {
public:
    static constexpr std::string_view kTypeName = "SoundManager";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void FirstLoad() override;
    // The caption is written once the player's language is known.
    void Started() override;
    void PlaySound(const std::string& audio);
    void PlaySoundDelay(const std::string& audio, std::uint8_t delay);
    void SetSoundState();
    bool GetSoundState() const;

    AudioSource* Source() { return source_.get(); }

    DynamicText On_LN, Off_LN;  // the caption's two words

private:
    void EnsureSource();

    SceneObject* soundText = nullptr;
    std::unique_ptr<AudioSource> source_;
};

}  // namespace lifelong
