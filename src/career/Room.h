// A room of one kind (living room, bedroom, kitchen): bought once with money or gems, then chosen
// at any time as the room shown for its kind. Its row is child `_index` of its kind's container.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"

namespace lifelong {

class GameManager;
class PossessionsController;

class Room : public Component {
public:
    enum class _types : std::int32_t { LivingRoom = 0, Bedroom = 1, Kitchen = 2 };

    static constexpr std::string_view kTypeName = "Room";
    std::string_view TypeName() const override { return kTypeName; }
    // The kind and number, "Kitchen2": what its sold key is formed from.
    std::string ContentName() const override;
    static void Register(ComponentRegistry& registry);

    static std::string_view TypeNameOf(_types kind);

    void LoadDatas();
    bool isSold() const;
    bool isUsed() const;
    void Selected();
    std::int32_t GemPrice() const { return _price / 100; }

    std::uint8_t _index = 0;
    std::uint16_t _price = 0;
    _types chooseType = _types::LivingRoom;
    std::string _type;
    // The room's picture, shown by the row's first child.
    std::string _sprite;

private:
    GameManager* manager_ = nullptr;
    PossessionsController* possessions_ = nullptr;
    SceneObject* _button = nullptr;
    SceneObject* _gemButton = nullptr;
    SceneObject* _priceText = nullptr;
    SceneObject* _gemPriceText = nullptr;
    SceneObject* picture_ = nullptr;
};

}  // namespace lifelong
