// The runner's paths to screen objects: "@moneyText", "%Food:Apple/#2", "//BarValue",
// ">OpenPanel:FoodPanel". A name with spaces or slashes is written in double quotes:
// %CompanyStock:"Golden Wheat Bakery"/BuyStock. A path that matches nothing gives an error text.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/Screen.h"

namespace lifelong {

// Which buttons an action segment (">Eat:Apple") may find: the first shown one, for a press;
// or the first in tree order, shown or not, for the road that brings it on screen.
enum class ButtonSearch { Shown, ShownOrHidden };

std::variant<SceneObject*, std::string> ResolveScenePath(Screen& screen, std::string_view path,
                                                         ButtonSearch search = ButtonSearch::Shown);

// A path that leads back to the object: its child names from the root ("/Tabs/FoodTab"), with
// an index where a name alone would be ambiguous or read as another segment.
std::string ScenePathOf(const SceneObject& object);

// A command's path and what follows it: the path ends at the first space outside quotes.
std::pair<std::string, std::string> SplitPath(std::string_view text);

}  // namespace lifelong
