// Every component type of the game, for the content loader and the click dispatcher.
#pragma once

#include "platform/ComponentType.h"

namespace lifelong {

const ComponentRegistry& GameComponents();

}  // namespace lifelong
