// The runner's text picture of the screen: one active object a line, indented by depth.
#pragma once

#include <string>

#include "platform/SceneObject.h"

namespace lifelong {

std::string DumpScene(const SceneObject& root);
std::string QuoteText(std::string_view text);  // "…" with \" \\ \n escapes
std::string FormatNumber(double value);        // shortest form that reads back the same

}  // namespace lifelong
