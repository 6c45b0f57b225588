// Walks the two tab panels of the layout (WorldBoards, PhoneBoards) whether or not shown: the
// runner prints both, as the player could open either.
#include "headless/BoardsReport.h"

namespace lifelong {

namespace {

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

void Walk(const SceneObject& object, const std::string& indent, std::string& out) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = *object.Child(i);
        if (!child.ActiveSelf()) continue;
        // A board row: its cells on one line.
        if (child.ChildCount() > 0 && child.Child(0)->label && !child.label && child.Name().starts_with("Row")) {
            std::string line;
            for (std::size_t c = 0; c < child.ChildCount(); ++c) {
                if (!child.Child(c)->label) continue;
                if (!line.empty()) line += " | ";
                line += OneLine(child.Child(c)->label->text);
            }
            out += indent + "  " + line + "\n";
            continue;
        }
        if (child.label && !child.label->text.empty()) out += indent + OneLine(child.label->text) + "\n";
        Walk(child, indent, out);
    }
}

}  // namespace

std::string BoardsReport(Screen& screen) {
    std::string out;
    for (const auto& [title, panel] : {std::pair{"World", "WorldBoards"}, std::pair{"This phone", "PhoneBoards"}}) {
        out += std::string("== ") + title + "\n";
        if (const SceneObject* tab = screen.Find(panel)) Walk(*tab, "", out);
    }
    return out;
}

}  // namespace lifelong
