// Every key of the saved game, as each subsystem declares it beside its own code.
#pragma once

#include <vector>

#include "platform/SavedKey.h"

namespace lifelong {

std::vector<SavedKeyDecl> AllSavedKeys();

}  // namespace lifelong
