// The table of the game's subsystems, and the component registry built from it for the
// content loader and the click dispatcher.
#pragma once

#include <vector>

#include "core/Subsystem.h"
#include "platform/ComponentType.h"

namespace lifelong {

// Every subsystem the game ships, in the order their types and actions are registered.
const std::vector<Subsystem>& GameSubsystems();

// The controller and every type, action and load step of `subsystems`.
ComponentRegistry ComponentsOf(const std::vector<Subsystem>& subsystems);

// The registry of the shipped subsystems, built once.
const ComponentRegistry& GameComponents();

}  // namespace lifelong
