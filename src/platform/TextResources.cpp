// Named text resources held in memory.
#include "platform/TextResources.h"

namespace lifelong {

std::optional<std::string> TextResources::Load(std::string_view name) const {
    auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

}  // namespace lifelong
