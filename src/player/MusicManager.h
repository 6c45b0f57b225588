// The looping background music and its on/off switch.
#pragma once

#include <memory>
#include <string>

#include "platform/AudioSource.h"
#include "platform/ComponentType.h"

namespace lifelong {

class MusicManager : public Component {
public:
    static constexpr std::string_view kTypeName = "MusicManager";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void FirstLoad() override;
    // The caption is written once the player's language is known.
    void Started() override;
    void SetSoundState();
    bool GetSoundState() const;

    DynamicText On_LN, Off_LN;  // the caption's two words

private:
    SceneObject* musicText = nullptr;
    std::string music;  // the looping clip
    std::unique_ptr<AudioSource> source_;
};

}  // namespace lifelong
