// The component registry built from rows of subsystems: the core's type and every row's types,
// actions, steps, grants and saved keys. The host's table of the shipped rows builds the game's
// registry this way; a test builds one from rows of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Subsystem.h"
#include "platform/ComponentType.h"

namespace lifelong {

ComponentRegistry ComponentsOf(const std::vector<Subsystem>& rows);

// What else, on the entry's screen, is saved under a key that `entry` forms from its content name:
// a fixed key of the game or another entry's key (of its own kind too), described with both
// spellings; none when its keys are its own. For the content check of a type whose names are keys.
std::optional<std::string> KeyClashOf(const Component& entry);

}  // namespace lifelong
