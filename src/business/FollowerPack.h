// A follower pack on the social section: a fixed number of followers sold for gems.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"

namespace lifelong {

class GameManager;

class FollowerPack : public Component {
public:
    static constexpr std::string_view kTypeName = "FollowerPack";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);

    // A pack saves nothing, so it fills its row at its first load.
    void FirstLoad() override;
    // Its caption agrees with its amount in the player's language.
    void Started() override;

    std::string _name;  // the pack's name in content and in the runner; the player sees its numbers
    std::int16_t _amount = 0;
    std::uint8_t _price = 0;
    CountedText FollowersCaption_LN;  // the word under the amount

private:
    GameManager* manager = nullptr;
    SceneObject* _amountText = nullptr;
    SceneObject* _priceText = nullptr;
    SceneObject* _captionText = nullptr;
    SceneObject* _buyFollower = nullptr;
};

}  // namespace lifelong
