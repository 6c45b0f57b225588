// JSON by hand (the core has no JSON library): objects, subtrees and widget values.
#include "platform/TurnWriter.h"

#include "platform/ShortestNumber.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <unordered_set>

namespace lifelong {

namespace {

void AppendNumber(std::string& out, double value) {
    // JSON has no way to write NaN or infinity, and one such value would make the whole turn
    // unreadable, so 0 stands in for them.
    if (!std::isfinite(value)) {
        out += "0";
        return;
    }
    // Whole numbers (prices, the points of a chart, sizes) are most of what a turn carries, and
    // their digits need none of the shortest-text search.
    constexpr double kExactWhole = 9007199254740992.0;  // 2^53
    // Below 2^53 the cast to a 64-bit integer is exact, so 3000.0 comes out as "3000". Negative
    // zero is kept out because the cast would drop its sign; it goes to ShortestText with the
    // fractions and the larger values.
    if (value == std::trunc(value) && std::fabs(value) < kExactWhole && !(value == 0 && std::signbit(value))) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value));
        if (error == std::errc()) {
            out.append(digits, end);
            return;
        }
    }
    out += ShortestText(value);
}

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

// Writes the members without braces around them, because a node puts them inside its "dropdown"
// object while an "options" op has them beside its id. The caller writes whatever comma or brace
// goes before and after.
void AppendOptions(std::string& out, const DropdownWidget& dropdown) {
    out += "\"options\":[";
    for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
        if (i) out += ',';
        AppendJsonString(out, dropdown.options[i]);
    }
    out += "],\"selected\":" + std::to_string(dropdown.selected);
}

// Bare members as in AppendOptions, shared by a node's "chart" object and the "chart" op. "marks"
// is left out when there are none, so in a "chart" op a missing "marks" means that the chart has
// none now.
void AppendPoints(std::string& out, const ChartWidget& chart) {
    out += "\"points\":[";
    for (std::size_t i = 0; i < chart.points.size(); ++i) {
        if (i) out += ',';
        AppendNumber(out, chart.points[i]);
    }
    out += ']';
    if (chart.marks.empty()) return;
    out += ",\"marks\":[";
    for (std::size_t i = 0; i < chart.marks.size(); ++i) {
        if (i) out += ',';
        AppendNumber(out, chart.marks[i]);
    }
    out += ']';
}

void AppendChildren(std::string& out, const SceneObject& object, TurnDetail detail);

// Whether the subtree under `object` holds more than `most` objects (counted no further).
bool SubtreeOver(const SceneObject& object, std::size_t most) {
    // One counter for the whole walk, shared by every level of the recursion. `object` itself is
    // not counted, only what lies under it.
    std::size_t seen = 0;
    // A lambda cannot call itself by name, so it is handed to itself as `self`.
    auto count = [&](auto& self, const SceneObject& at) -> bool {
        for (std::size_t i = 0; i < at.ChildCount(); ++i) {
            // The count goes up before the test, so the walk ends at the first object too many:
            // with `most` 64, the 65th gives true and nothing after it is visited, while exactly
            // 64 gives false.
            if (++seen > most || self(self, *at.Child(i))) return true;
        }
        return false;
    };
    return count(count, object);
}

// The cheap tests come first, so the subtree is walked only for an object that is itself switched
// off and has children. Only the object's own flag counts, not whether a parent is hidden.
bool LeavesChildrenOut(const SceneObject& object, TurnDetail detail) {
    return detail == TurnDetail::ShownFirst && !object.ActiveSelf() && object.ChildCount() > 0 &&
           SubtreeOver(object, kLeftOutSubtree);
}

// Writes the object with its widgets and then its children, going down through AppendChildren. A
// widget the object lacks gets no key at all. `detail` is passed on, so each hidden object further
// down is judged by its own subtree.
void AppendNode(std::string& out, const SceneObject& object, TurnDetail detail) {
    out += "{\"id\":" + std::to_string(object.Id()) + ",\"name\":";
    AppendJsonString(out, object.Name());
    out += ",\"style\":";
    AppendJsonString(out, object.Style());
    out += ",\"active\":";
    AppendBool(out, object.ActiveSelf());
    // Written only when true, so a node without "covers" means false. The "covers" op in
    // AppendChange writes both values, since there a change to false has to be told.
    if (object.CoversSiblings()) out += ",\"covers\":true";
    if (object.label) {
        out += ",\"label\":{\"text\":";
        AppendJsonString(out, object.label->text);
        out += ",\"rich\":";
        AppendBool(out, object.label->rich);
        out += '}';
    }
    if (object.image) {
        out += ",\"image\":{\"picture\":";
        AppendJsonString(out, object.image->picture);
        out += ",\"color\":\"" + object.image->color.ToHex() + "\"";
        // A node without "rotation" stands for 0; a later change back to 0 is still written, by
        // the "rotation" op.
        if (object.image->rotation != 0) {
            out += ",\"rotation\":";
            AppendNumber(out, object.image->rotation);
        }
        out += '}';
    }
    if (object.chart) {
        out += ",\"chart\":{";
        AppendPoints(out, *object.chart);
        out += '}';
    }
    if (object.button) {
        out += ",\"button\":{\"interactable\":";
        AppendBool(out, object.button->interactable);
        out += '}';
    }
    if (object.slider) {
        out += ",\"slider\":{\"value\":";
        AppendNumber(out, object.slider->value);
        out += ",\"max\":";
        AppendNumber(out, object.slider->max);
        out += '}';
    }
    if (object.dropdown) {
        out += ",\"dropdown\":{";
        AppendOptions(out, *object.dropdown);
        out += '}';
    }
    if (object.input) {
        out += ",\"input\":{\"text\":";
        AppendJsonString(out, object.input->text);
        out += ",\"placeholder\":";
        AppendJsonString(out, object.input->placeholder);
        out += '}';
    }
    if (object.animator) {
        out += ",\"animator\":{\"state\":";
        AppendJsonString(out, object.animator->state);
        out += '}';
    }
    // "later" counts the direct children, not the subtree that was measured: 3 children with 100
    // objects among them give "later":3. The node's closing brace is part of this text because the
    // function returns here.
    if (LeavesChildrenOut(object, detail)) {
        out += ",\"later\":" + std::to_string(object.ChildCount()) + ",\"children\":[]}";
        return;
    }
    out += ",\"children\":";
    AppendChildren(out, object, detail);
    out += '}';
}

void AppendChildren(std::string& out, const SceneObject& object, TurnDetail detail) {
    out += '[';
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (i) out += ',';
        AppendNode(out, *object.Child(i), detail);
    }
    out += ']';
}

// Starts at the parent, so an object that was itself created does not count as its own ancestor.
// The walk goes up to the root, because the created object may be several levels above.
bool HasCreatedAncestor(const SceneObject& object, const std::unordered_set<std::uint32_t>& created) {
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) {
        if (created.count(p->Id())) return true;
    }
    return false;
}

// Leaves the JSON object open after the id: the caller adds its own members, each with a leading
// comma, and the closing brace.
void AppendOp(std::string& out, const char* op, const SceneObject& object) {
    out += "{\"op\":\"";
    out += op;
    out += "\",\"id\":" + std::to_string(object.Id());
}

// Writes one op with the value the object has now, whatever it was when the change was noted. When
// the widget is gone, some kinds write a plain value ("", white or false), and the others return
// before writing a byte, which WriteChanges recognises by the unchanged length.
void AppendChange(std::string& out, const SceneObject& object, ChangeKind kind, TurnDetail detail) {
    switch (kind) {
        case ChangeKind::Created: {
            // Parent 0 stands for an object without a parent. The index is its place among its
            // siblings at the end of the turn, which fits the page's list only once the removes
            // have been applied.
            out += "{\"op\":\"create\",\"parent\":" + std::to_string(object.Parent() ? object.Parent()->Id() : 0) +
                   ",\"index\":" + std::to_string(object.IndexInParent()) + ",\"node\":";
            AppendNode(out, object, detail);
            out += '}';
            return;
        }
        case ChangeKind::Removed:
            return;  // written by the caller: the object is no longer in the tree
        case ChangeKind::Active:
            AppendOp(out, "active", object);
            out += ",\"value\":";
            AppendBool(out, object.ActiveSelf());
            break;
        case ChangeKind::Covers:
            AppendOp(out, "covers", object);
            out += ",\"value\":";
            AppendBool(out, object.CoversSiblings());
            break;
        case ChangeKind::Text:
            AppendOp(out, "text", object);
            out += ",\"value\":";
            AppendJsonString(out, object.label ? object.label->text : "");
            break;
        case ChangeKind::Picture:
            AppendOp(out, "picture", object);
            out += ",\"value\":";
            AppendJsonString(out, object.image ? object.image->picture : "");
            break;
        case ChangeKind::Color:
            AppendOp(out, "color", object);
            out += ",\"value\":\"" + (object.image ? object.image->color : Color::White()).ToHex() + "\"";
            break;
        case ChangeKind::Rotation:
            // This test must stay ahead of AppendOp: returning after it would leave half an op in
            // the text, and WriteChanges takes back only ops that wrote nothing.
            if (!object.image) return;
            AppendOp(out, "rotation", object);
            out += ",\"value\":";
            AppendNumber(out, object.image->rotation);
            break;
        case ChangeKind::Chart:
            if (!object.chart) return;
            AppendOp(out, "chart", object);
            out += ',';
            AppendPoints(out, *object.chart);
            break;
        case ChangeKind::Interactable:
            AppendOp(out, "interactable", object);
            out += ",\"value\":";
            AppendBool(out, object.button && object.button->interactable);
            break;
        case ChangeKind::Slider:
            if (!object.slider) return;
            AppendOp(out, "slider", object);
            out += ",\"value\":";
            AppendNumber(out, object.slider->value);
            out += ",\"max\":";
            AppendNumber(out, object.slider->max);
            break;
        case ChangeKind::Options:
            if (!object.dropdown) return;
            AppendOp(out, "options", object);
            out += ',';
            AppendOptions(out, *object.dropdown);
            break;
        case ChangeKind::Input:
            AppendOp(out, "input", object);
            out += ",\"value\":";
            AppendJsonString(out, object.input ? object.input->text : "");
            break;
        case ChangeKind::Animator:
            if (!object.animator) return;
            AppendOp(out, "animator", object);
            out += ",\"state\":";
            AppendJsonString(out, object.animator->state);
            out += ",\"trigger\":";
            AppendJsonString(out, object.animator->lastTrigger);
            break;
    }
    // Closes the object AppendOp opened, for every case that ends in `break`. A create closes its
    // own and returns, so it never gets here.
    out += '}';
}

// A field may not take the place of the id or the kind the host reads first.
void AppendRequests(std::string& out, const std::vector<OutsideRequest>& requests) {
    // The leading comma relies on a member standing before this one; WriteTurn has written
    // "frames" by then.
    out += ",\"requests\":[";
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const OutsideRequest& request = requests[i];
        if (i) out += ',';
        out += "{\"id\":" + std::to_string(request.id) + ",\"kind\":";
        AppendJsonString(out, request.kind);
        for (const auto& [name, value] : request.fields) {
            if (name == "id" || name == "kind") continue;
            out += ',';
            AppendJsonString(out, name);
            out += ':';
            AppendJsonString(out, value);
        }
        out += '}';
    }
    out += ']';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // `unsigned char` matters: where plain char is signed, the bytes of UTF-8 letters would be
    // negative, pass the `c < 0x20` test and be escaped one by one. As it is, they are copied
    // unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

std::string WriteChanges(Screen& screen, const std::vector<Change>& changes, TurnDetail detail) {
    if (changes.empty()) return "[]";  // most turns of an idle game
    // Collected before anything is written, so a change that comes earlier in the list than its
    // object's create, or than that of an ancestor, is recognised too.
    std::unordered_set<std::uint32_t> created;
    for (const Change& change : changes) {
        if (change.kind == ChangeKind::Created) created.insert(change.object);
    }
    std::string out = "[";
    bool first = true;
    auto separate = [&] {
        if (!first) out += ',';
        first = false;
    };
    // Removes go first: a create's index counts the children at the end of the turn, so the
    // page must have dropped the removed ones (and the moved ones, which a create puts back) by then.
    for (const Change& change : changes) {
        // Only the id is used here, as the object may no longer be found on the screen.
        if (change.kind != ChangeKind::Removed) continue;
        separate();
        out += "{\"op\":\"remove\",\"id\":" + std::to_string(change.object) + "}";
    }
    for (const Change& change : changes) {
        if (change.kind == ChangeKind::Removed) continue;
        SceneObject* object = screen.FindById(change.object);
        if (!object) continue;
        // A new subtree is written whole by its top object's create.
        if (HasCreatedAncestor(*object, created)) continue;
        // The create's node already holds the values of the end of the turn. A create and a text
        // change of object 12 give one op, the create.
        if (change.kind != ChangeKind::Created && created.count(change.object)) continue;
        const std::size_t before = out.size();
        separate();
        const std::size_t afterComma = out.size();
        AppendChange(out, *object, change.kind, detail);
        // Nothing was written, so the comma goes too. With 40 characters before, `separate` made
        // it 41 and it is cut back to 40. When only "[" stands there, `before` is 1 and `first`
        // becomes true again, so the next op gets no comma in front.
        if (out.size() == afterComma) {
            out.resize(before);
            first = before <= 1;
        }
    }
    return out + "]";
}

std::string WriteChildren(Screen& screen, std::uint32_t id, TurnDetail detail) {
    const SceneObject* object = screen.FindById(id);
    if (!object) return "[]";
    std::string out;
    // The object's own children are written even when it is hidden and its subtree is large,
    // because only AppendNode asks LeavesChildrenOut. That is how the page gets what "later"
    // announced; large hidden subtrees further down are still held back.
    AppendChildren(out, *object, detail);
    return out;
}

std::string WriteTurn(Screen& screen, const std::vector<Change>& changes, double nextTimerMs, bool frames,
                      const std::vector<OutsideRequest>& requests, const std::optional<PressEffect>& effect,
                      TurnDetail detail) {
    std::string out = "{\"changes\":" + WriteChanges(screen, changes, detail) + ",\"nextTimerMs\":";
    AppendNumber(out, nextTimerMs);
    out += ",\"frames\":";
    AppendBool(out, frames);
    // "requests" and "effect" are left out when there is nothing to tell, so the page must take a
    // missing key as none.
    if (!requests.empty()) AppendRequests(out, requests);
    if (effect) {
        out += ",\"effect\":{\"id\":";
        out += std::to_string(effect->object);
        out += ",\"text\":";
        AppendJsonString(out, effect->text);
        out += '}';
    }
    return out + "}";
}

}  // namespace lifelong
