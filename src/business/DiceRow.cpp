// The dice's row: the bet's controller and its one action. Nothing of it is saved.
#include "business/DiceRow.h"

#include "business/DiceController.h"

namespace lifelong {

Subsystem DiceSubsystem() {
    using D = DiceController;
    return {
        .name = "dice",
        .registerTypes = D::Register,
        .controller = D::kTypeName,
        .actions = {{"PlayBet", Bind(&D::PlayBet)}},
        .savedKeys = NoSavedKeys,
    };
}

}  // namespace lifelong
