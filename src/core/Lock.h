// A level lock: an overlay over level-gated content that disappears for good once the player's
// level reaches its own.
#pragma once

#include <cstdint>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class Lock : public Component {
public:
    static constexpr std::string_view kTypeName = "Lock";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void FirstLoad() override;
    void LoadDatas();
    void Unlocked();

    std::uint8_t unlockLevel = 0;
    DynamicText Level_LN;  // the caption's word, in the game's language: "Level 5", "Seviye 5"

private:
    SceneObject* caption_ = nullptr;
};

}  // namespace lifelong
