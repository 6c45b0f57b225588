// The runner's `backup PATH` and `restore PATH`: a life's backup written to a file, and one read
// back through the settings' own restore, with its checks and its messages.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "host/GameHost.h"

namespace lifelong {

// Writes the backup file; an error text when there is no backup panel or the file cannot be written.
std::optional<std::string> BackUpToFile(GameHost& host, const std::string& path, std::ostream& out);
// Restores from the file, the question before it answered yes, printing "restored" or "restore
// refused: MESSAGE"; "--ask PATH" stops at the question ("restore asked").
std::optional<std::string> RestoreFromFile(GameHost& host, const std::string& args, std::ostream& out);

}  // namespace lifelong
