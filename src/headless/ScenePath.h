// The runner's paths to screen objects: "@moneyText", "%Food:Apple/#2", "//BarValue",
// ">OpenPanel:FoodPanel". A path that matches nothing gives an error text.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/Screen.h"

namespace lifelong {

std::variant<SceneObject*, std::string> ResolveScenePath(Screen& screen, std::string_view path);

}  // namespace lifelong
