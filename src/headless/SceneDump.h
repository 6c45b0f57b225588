// The runner's text picture of the screen: one active object a line, indented by depth.
#pragma once

#include <optional>
#include <string>

#include "platform/SceneObject.h"

namespace lifelong {

// `depth` levels below the root (0: the root's line alone); none: the whole subtree. A
// scenario dumps only the part it is about, so a new row elsewhere leaves its output alone.
std::string DumpScene(const SceneObject& root, std::optional<int> depth = std::nullopt);
std::string QuoteText(std::string_view text);  // "…" with \" \\ \n escapes
std::string FormatNumber(double value);        // shortest form that reads back the same

}  // namespace lifelong
