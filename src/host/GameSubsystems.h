// The table of the game's subsystems: the one place that names them all, and the registry of
// component types built from it.
#pragma once

#include <vector>

#include "core/Subsystem.h"
#include "platform/ComponentType.h"

namespace lifelong {

// Every subsystem the game ships, one row each, in the order their types and actions register.
const std::vector<Subsystem>& GameSubsystems();

// The registry of the shipped subsystems, built once.
const ComponentRegistry& GameComponents();

}  // namespace lifelong
