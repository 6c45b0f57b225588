// The widgets a screen object can carry. An object carries at most one of each kind;
// the renderer draws what is present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Binding.h"
#include "platform/Color.h"

namespace lifelong {

struct LabelWidget {
    std::string text;
    bool rich = false;  // understands <b>, <size=N>, <color=#..>, <sprite=N>
};

struct ImageWidget {
    std::string picture;  // a picture name of the content's picture sheet (emoji or SVG)
    Color color = Color::White();
    float rotation = 0;  // degrees about the axis out of the screen
};

// A small line chart: its points from oldest to newest, drawn to fill the object, and marks
// across it where something happened, each at its place from 0 (the first point) to 1 (the last).
struct ChartWidget {
    std::vector<float> points;
    std::vector<float> marks;
};

struct ButtonWidget {
    std::vector<Binding> click;
    bool interactable = true;
};

struct SliderWidget {
    float value = 0;
    float max = 1;
};

struct DropdownWidget {
    std::vector<std::string> options;
    int selected = 0;
};

struct InputWidget {
    // What a field takes unless its content says otherwise: a name, a code or an amount.
    static constexpr std::size_t kDefaultCharacterLimit = 40;

    std::string text;
    std::string placeholder;
    std::vector<Binding> endEdit;
    std::size_t characterLimit = kDefaultCharacterLimit;  // in characters (code points), never 0
};

struct AnimatorWidget {
    std::string state;        // the state playing now
    std::string lastTrigger;  // the trigger fired last
    // When > 0, `finish` runs this long after the object first loads, and again this long after
    // each state played on it (a state played again before then starts the wait anew).
    double finishSeconds = 0;
    std::vector<Binding> finish;
    std::uint64_t pendingFinish = 0;  // the scheduled finish, 0 when none waits
};

}  // namespace lifelong
