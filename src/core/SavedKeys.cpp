// Every key of the saved game: each subsystem's list from its row in the table, and the local
// game services' own key in the saved game.
#include "core/SavedKeys.h"

#include "core/GameComponents.h"
#include "platform/ServicesKeys.h"

namespace lifelong {

std::vector<SavedKeyDecl> AllSavedKeys() {
    std::vector<SavedKeyDecl> all;
    const auto add = [&all](std::span<const SavedKeyDecl> list) { all.insert(all.end(), list.begin(), list.end()); };
    for (const Subsystem& subsystem : GameSubsystems()) {
        if (subsystem.savedKeys) add(subsystem.savedKeys());
    }
    add(ServicesSavedKeys());
    return all;
}

}  // namespace lifelong
