// The default save location, from the environment.
#include "platform/native/SavePath.h"

#include <cstdlib>

namespace lifelong {

namespace {

// The variable's value without trailing slashes ("/" becomes ""); empty when unset.
std::string Folder(const char* name) {
    const char* value = std::getenv(name);
    std::string folder = value ? value : "";
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder == "/" ? std::string() : folder;
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::string DefaultSavePath() {
    // A relative data folder would put the save wherever the game happened to be started.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        return Folder("XDG_DATA_HOME") + "/lifelong/save.db";
    }
    if (IsSet("HOME")) {
        return Folder("HOME") + "/.local/share/lifelong/save.db";
    }
    return "./lifelong-save.db";
}

}  // namespace lifelong
