// The backup's one saved key: the mark of a restore under way, which holds the game services'
// records the restored save is to have until they are written beside it.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedString kRestoringRecords{"restoringRecords", ""};

inline std::span<const SavedKeyDecl> BackupSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kRestoringRecords.Declared("backup")};
    return kKeys;
}

}  // namespace lifelong
