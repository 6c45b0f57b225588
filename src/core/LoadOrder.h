// The order of the start-up load, from the rows: the stages in turn, each stage's steps in the
// order of their rows, and a step that names another (`after`) right behind it (of several behind
// one step, the later row's first).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Subsystem.h"

namespace lifelong {

struct OrderedStep {
    std::string_view name;
    std::string_view row;
    std::function<void(Screen&)> run;
};

struct LoadOrderResult {
    std::vector<OrderedStep> steps;
    // Rows that do not fit together: two steps of one name, a step after one no row has, a
    // circle of `after`s. Those steps still run, at the end, so nothing is lost.
    std::vector<std::string> problems;
};

LoadOrderResult OrderLoadSteps(const std::vector<Subsystem>& rows);

}  // namespace lifelong
