// One line that tells the content author where to look.
#include "content/ContentError.h"

namespace lifelong {

std::string ContentError::Message() const {
    std::string text = file.empty() ? std::string("content") : file;
    if (!entry.empty()) text += ": entry \"" + entry + "\"";
    if (!field.empty()) text += ": field \"" + field + "\"";
    return text + ": " + problem;
}

}  // namespace lifelong
