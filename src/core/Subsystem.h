// One subsystem of the game as the core sees it: its component types, its steps of
// `GameManager::LoadDatas` and the controller actions its content may bind.
#pragma once

#include <span>
#include <string_view>

#include "platform/ComponentType.h"
#include "platform/SavedKey.h"

namespace lifelong {

class GameManager;

struct Subsystem {
    std::string_view name;
    void (*registerTypes)(ComponentRegistry& registry) = nullptr;
    void (*addLoadSteps)(GameManager& manager) = nullptr;
    // Adds actions to the `GameManager` type, which every subsystem's content calls.
    void (*registerActions)(ComponentType& gameManager) = nullptr;
    // The keys it saves, declared beside its code (its `*Keys.h`).
    std::span<const SavedKeyDecl> (*savedKeys)() = nullptr;
};

}  // namespace lifelong
