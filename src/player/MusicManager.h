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
    void SetSoundState();
    bool GetSoundState() const;

private:
    SceneObject* musicText = nullptr;
    std::string music;  // the looping clip
    std::unique_ptr<AudioSource> source_;
};

}  // namespace lifelong
