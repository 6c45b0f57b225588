// Where the native game keeps its save: the user's data folder, as desktop Linux defines it.
#pragma once

#include <string>

namespace lifelong {

// $XDG_DATA_HOME/lifelong/save.db, else $HOME/.local/share/lifelong/save.db, else
// ./lifelong-save.db. An empty or relative XDG_DATA_HOME and an empty HOME count as unset.
std::string DefaultSavePath();

}  // namespace lifelong
