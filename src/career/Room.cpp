// Filling a room row and its three states: for sale (the price), sold (Select) and chosen
// (Selected). The choice code reaches rows by child index, so the loader checks the indices.
#include "career/Room.h"

#include "career/PossessionsController.h"
#include "career/PossessionsKeys.h"
#include "core/GameManager.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// Describes a room row to the registry, checks its place in the layout and moves its label between
// price, "Select" and "Selected". The state is not kept in the row: isSold and isUsed read it from
// the store, under a key built from kind and number for the sale and one key per kind for the
// choice. A room's number therefore serves both as its saved identity and as its position in its
// container, which is why LayoutProblem insists that the two agree.
constexpr Room::_types kKinds[] = {Room::_types::LivingRoom, Room::_types::Bedroom, Room::_types::Kitchen};

// One key serves a whole kind, so saving a new number also ends the earlier room's choice.
const SavedInt& SelectedKey(Room::_types kind) {
    switch (kind) {
        case Room::_types::Bedroom: return kSelectedBedroom;
        case Room::_types::Kitchen: return kSelectedKitchen;
        case Room::_types::LivingRoom: break;
    }
    return kSelectedLivingRoom;
}

SceneObject* ContainerOf(const PossessionsController& manager, Room::_types kind) {
    switch (kind) {
        case Room::_types::Bedroom: return manager.bedroomsParent;
        case Room::_types::Kitchen: return manager.kitchensParent;
        case Room::_types::LivingRoom: break;
    }
    return manager.livingRoomsParent;
}

// The choice code counts on the row being child `_index` of its kind's container, on its first
// child showing the picture and on its second being the cash button with the price label first.
std::optional<FieldProblem> LayoutProblem(const Room& room) {
    const SceneObject& row = room.Object();
    const PossessionsController* manager = room.GetScreen().First<PossessionsController>();
    const SceneObject* container = manager ? ContainerOf(*manager, room.chooseType) : nullptr;
    // Skipped when there is no controller or its container is not set; the position check below
    // still runs then.
    if (container && row.Parent() != container) {
        return FieldProblem{"chooseType", std::string(Room::TypeNameOf(room.chooseType)) + " rooms belong in " +
                                              container->Name() + ", not in " + row.Parent()->Name()};
    }
    // For example, a room numbered 2 that stands second in its container is child #1 and is
    // refused, since choosing it would act on the wrong row.
    if (row.IndexInParent() != room._index) {
        return FieldProblem{"_index", std::to_string(room._index) + " but the row is child #" +
                                          std::to_string(row.IndexInParent()) + " of " + row.Parent()->Name() +
                                          " (list the rooms of a kind in the order of their numbers, from 0)"};
    }
    const SceneObject* picture = row.Child(std::size_t{0});
    const SceneObject* button = row.Child(std::size_t{1});
    if (!picture || !picture->image) return FieldProblem{"#0", "the row's first child must be the room's picture"};
    // The tests run from left to right, so the button is known to exist before its name and its
    // first child are read.
    if (!button || button->Name() != "BuyRoomButton" || !button->Child(std::size_t{0}) ||
        button->Child(std::size_t{0})->Name() != "RoomPriceText") {
        return FieldProblem{"#1", "the row's second child must be BuyRoomButton with RoomPriceText first"};
    }
    return std::nullopt;
}

}  // namespace

// These names are matched against the content and also form part of the saved key of a sale, so
// changing one would lose the sales already saved for that kind.
std::string_view Room::TypeNameOf(_types kind) {
    switch (kind) {
        case _types::Bedroom: return "Bedroom";
        case _types::Kitchen: return "Kitchen";
        case _types::LivingRoom: break;
    }
    return "LivingRoom";
}

std::string Room::ContentName() const { return std::string(TypeNameOf(chooseType)) + std::to_string(_index); }

void Room::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Room>(); });
    FieldDecl kind{"chooseType", FieldKind::String, true, INT64_MIN, INT64_MAX, {}, {}};
    kind.set = [](Component& c, const FieldValue& v) {
        Room& room = static_cast<Room&>(c);
        room._type = std::get<std::string>(v);
        // Text that matches no kind leaves chooseType as it was, while _type keeps the text as
        // written. The check below finds the mismatch and can quote the wrong word.
        for (_types each : kKinds) {
            if (TypeNameOf(each) == room._type) room.chooseType = each;
        }
    };
    type.fields = {IntField("_index", &Room::_index, 0, UINT8_MAX), IntField("_price", &Room::_price, 0, UINT16_MAX),
                   std::move(kind), StringField("_sprite", &Room::_sprite)};
    // The cash and gem buttons both name the BuyRoom action.
    type.parts = {
        ButtonPart("BuyRoomButton", &Room::_button, "BuyRoom"),
        ButtonPart("BuyRoomButtonGem", &Room::_gemButton, "BuyRoom"),
        PartField("RoomPriceText", &Room::_priceText, PartWidget::Label),
        PartField("RoomGemPriceText", &Room::_gemPriceText, PartWidget::Label),
        ChildPart({0}, &Room::picture_, PartWidget::Image),
    };
    type.controllers = {ControllerField(&Room::manager_), ControllerField(&Room::possessions_)};
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const Room& room = static_cast<const Room&>(c);
        // Comes before the layout check, which relies on chooseType to pick the container.
        if (room._type != TypeNameOf(room.chooseType)) {
            return FieldProblem{"chooseType", "\"" + room._type + "\" is not a kind of room (LivingRoom, Bedroom or Kitchen)"};
        }
        return LayoutProblem(room);
    };
}

void Room::LoadDatas() {
    _type = std::string(TypeNameOf(chooseType));
    picture_->SetPicture(_sprite);
    _priceText->SetText(manager_->MoneyFormat(static_cast<float>(_price)));
    _gemPriceText->SetText(manager_->GemFormat(GemPrice()));
    // Later lines overwrite earlier ones in the same label: the price stands for an unsold room,
    // "Select" replaces it once sold, and "Selected" wins for the chosen room. The gem price label
    // keeps its price in all three states.
    if (isSold()) _priceText->SetText(possessions_->Select_LN.GetText());
    if (isUsed()) _priceText->SetText(possessions_->Selected_LN.GetText());
}

bool Room::isSold() const { return kRoomSold.Get(*Platform().store, ContentName()) == "YES"; }

// The saved number defaults to 0, so with nothing saved room 0 of each kind counts as chosen, even
// if it was not sold.
bool Room::isUsed() const { return SelectedKey(chooseType).Get(*Platform().store) == _index; }

// Changes this row and the saved number, not the row chosen before or the controller's own number;
// SelectRoom handles those and must run first.
void Room::Selected() {
    _priceText->SetText(possessions_->Selected_LN.GetText());
    SelectedKey(chooseType).Set(*Platform().store, _index);
}

}  // namespace lifelong
