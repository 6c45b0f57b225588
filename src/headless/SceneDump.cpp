// Writing objects, widgets and bindings as text the scenario files can compare.
#include "headless/SceneDump.h"

#include <charconv>

namespace lifelong {

namespace {

// Slider values are floats: printed through a double, 0.1f would read 0.10000000149011612.
std::string FormatFloat(float value) {
    char text[32];
    // Called with no format or precision, to_chars writes the shortest text that reads back as the
    // same float, so 0.1f comes out as 0.1 and 3.0f as 3. Thirty-two characters hold any such
    // text; the "?" covers only the error path.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// The binding's target is left out, so calls of one action on two targets read alike in a dump.
std::string FormatBinding(const Binding& binding) {
    std::string text = binding.action + "(";
    for (std::size_t i = 0; i < binding.args.size(); ++i) {
        if (i) text += ",";
        text += FormatBindingArg(binding.args[i]);
    }
    return text + ")";
}

std::string DescribeObject(const SceneObject& object, bool isRoot) {
    std::string line = object.Name().empty() ? "(unnamed)" : object.Name();
    // Only the root can be a hidden object here, since DumpObject skips inactive children, so only
    // its line needs the word. It also appears when the root's own flag is on but a parent is off.
    if (isRoot && !object.ActiveInHierarchy()) line += " inactive";
    if (object.label) line += " text=" + QuoteText(object.label->text);
    if (object.slider) {
        line += " value=" + FormatFloat(object.slider->value) + " max=" + FormatFloat(object.slider->max);
    }
    if (object.image) {
        // Image details are written only where they differ from the plain case, so an untouched
        // image adds nothing to the line.
        if (!object.image->picture.empty()) line += " image=" + object.image->picture;
        if (object.image->color != Color::White()) line += " color=" + object.image->color.ToHex();
        if (object.image->rotation != 0) line += " rotation=" + FormatFloat(object.image->rotation);
    }
    if (object.chart) {
        line += " chart=[";
        for (std::size_t i = 0; i < object.chart->points.size(); ++i) {
            if (i) line += ",";
            line += FormatFloat(object.chart->points[i]);
        }
        line += "]";
        if (!object.chart->marks.empty()) {
            line += " marks=[";
            for (std::size_t i = 0; i < object.chart->marks.size(); ++i) {
                if (i) line += ",";
                line += FormatFloat(object.chart->marks[i]);
            }
            line += "]";
        }
    }
    if (object.dropdown) {
        // Only the number of options is written, so renaming an option leaves the dump as it was.
        line += " options=" + std::to_string(object.dropdown->options.size()) +
                " selected=" + std::to_string(object.dropdown->selected);
    }
    if (object.input) line += " input=" + QuoteText(object.input->text);
    if (object.animator && !object.animator->state.empty()) line += " state=" + object.animator->state;
    if (object.button) {
        if (!object.button->interactable) line += " interactable=false";
        if (!object.button->click.empty()) {
            line += " click=";
            for (std::size_t i = 0; i < object.button->click.size(); ++i) {
                if (i) line += ";";
                line += FormatBinding(object.button->click[i]);
            }
        }
    }
    return line;
}

// Parent before children, each level two spaces deeper. A hidden child drops its whole subtree,
// while a hidden root is still written along with its active children.
void DumpObject(const SceneObject& object, int depth, std::optional<int> maxDepth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += DescribeObject(object, depth == 0);
    out += '\n';
    // Tested after the object's own line is written: with a limit of 1 the root and its children
    // appear, and each child returns here before reaching its own children.
    if (maxDepth && depth >= *maxDepth) return;
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) DumpObject(*child, depth + 1, maxDepth, out);
    }
}

}  // namespace

std::string QuoteText(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        // The backslash is escaped as well as the quote, so a typed \n and a real line break stay
        // distinct. Escaping the break also keeps each object on one line.
        if (c == '"') quoted += "\\\"";
        else if (c == '\\') quoted += "\\\\";
        else if (c == '\n') quoted += "\\n";
        else quoted += c;
    }
    return quoted + "\"";
}

std::string FormatNumber(double value) {
    // The shortest text may use an exponent: 100000 is written 1e+05.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

std::string DumpScene(const SceneObject& root, std::optional<int> depth) {
    std::string out;
    DumpObject(root, 0, depth, out);
    return out;
}

}  // namespace lifelong
