// Every key of the saved game, as each subsystem declares it beside its own code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SavedKey.h"

namespace lifelong {

std::vector<SavedKeyDecl> AllSavedKeys();

// What else, on the entry's screen, is saved under a key that `entry` forms from its content name:
// a fixed key of the game or another entry's key (of its own kind too), described with both
// spellings; none when its keys are its own. For the content check of a type whose names are keys.
std::optional<std::string> KeyClashOf(const Component& entry);

}  // namespace lifelong
