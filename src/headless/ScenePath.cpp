// Walking a path one segment at a time from a starting object.
#include "headless/ScenePath.h"

#include <charconv>


namespace lifelong {

namespace {

// `firstArg` is null when the path's segment had no colon, which is different from pointing at an
// empty argument.
bool CallsAction(const SceneObject& object, std::string_view action, const std::string* firstArg) {
    return object.button && BindingsCall(object.button->click, action, firstArg);
}

// Depth first with the parent before its children, so `from` itself may be the answer and the
// first match in tree order wins. Under ButtonSearch::Shown each object is tested through all its
// parents, so a button inside a closed panel is passed over and the walk goes on to a later one.
SceneObject* FindButton(SceneObject& from, std::string_view action, const std::string* firstArg, ButtonSearch search) {
    const bool eligible = search == ButtonSearch::ShownOrHidden || from.ActiveInHierarchy();
    if (eligible && CallsAction(from, action, firstArg)) return &from;
    for (const auto& child : from.Children()) {
        if (SceneObject* found = FindButton(*child, action, firstArg, search)) return found;
    }
    return nullptr;
}

// The end of a segment: the next of `stops` outside double quotes.
std::size_t SegmentEnd(std::string_view path, std::size_t start, std::string_view stops = "/>") {
    // Each double quote flips the state, so in /"a/b"/c a segment starting at 1 ends at 6, not at
    // the slash inside the name. A quote left open makes the rest of the path one segment.
    bool quoted = false;
    for (std::size_t i = start; i < path.size(); ++i) {
        if (path[i] == '"') quoted = !quoted;
        if (!quoted && stops.find(path[i]) != std::string_view::npos) return i;
    }
    return path.size();
}

// A name as written in a path, without the quotes around it.
std::string_view Unquoted(std::string_view name) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') return name.substr(1, name.size() - 2);
    return name;
}

SceneObject* FindEntry(Screen& screen, std::string_view typeAndName) {
    // The first colon parts type from name, so the name may hold colons of its own: Food:Apple
    // gives type Food and name Apple. Without a colon there is no type to look up, and the caller
    // reports a missing entry.
    const std::size_t colon = typeAndName.find(':');
    if (colon == std::string_view::npos) return nullptr;
    const std::string_view name = Unquoted(typeAndName.substr(colon + 1));
    for (Component* component : screen.ComponentsOfType(typeAndName.substr(0, colon))) {
        if (component->ContentName() == name) return &component->Object();
    }
    return nullptr;
}

// The object a controller (a component the screen has one of) holds in a content field of that
// name, the first in tree order: the core's and every subsystem's controllers alike.
SceneObject* FindControllerField(const Screen& screen, const SceneObject& object, std::string_view field) {
    // A component whose type is unregistered or not marked single is skipped, since its field
    // would not name one object on the screen. A controller that gives null for the field does not
    // end the search.
    for (const auto& component : object.Components()) {
        const ComponentType* type = screen.Registry().Find(component->TypeName());
        if (!type || !type->single) continue;
        if (SceneObject* bound = component->BoundObject(field)) return bound;
    }
    for (const auto& child : object.Children()) {
        if (SceneObject* bound = FindControllerField(screen, *child, field)) return bound;
    }
    return nullptr;
}

}  // namespace

std::variant<SceneObject*, std::string> ResolveScenePath(Screen& screen, std::string_view path, ButtonSearch search) {
    // A whole path in quotes, as older scripts wrote one with spaces: "%Food:Apple Pie/EatButton".
    const bool wholeQuoted = path.size() > 2 && path.front() == '"' && path.back() == '"' &&
                             path.substr(1, path.size() - 2).find('"') == std::string_view::npos;
    // The outer quotes go only when a path sign follows the first one. A quoted bare name such as
    // "Salt/Pepper" keeps them, as its slash would otherwise split it. The test above for inner
    // quotes keeps "A"/"B" from being taken as one quoted whole.
    if (wholeQuoted && std::string_view("@%/>").find(path[1]) != std::string_view::npos) {
        path = path.substr(1, path.size() - 2);
    }
    if (path.empty()) return std::string("empty path");
    SceneObject* current = &screen.Root();
    std::size_t i = 0;
    if (path[0] == '@' || path[0] == '%') {
        // The search starts at 1 to step over the sign. '@' and '%' have this meaning only at the
        // start of a path; further on they are part of a name.
        const std::size_t end = SegmentEnd(path, 1);
        const std::string_view name = path.substr(1, end - 1);
        if (path[0] == '@') {
            current = FindControllerField(screen, screen.Root(), name);
            if (!current) return "no field @" + std::string(name);
        } else {
            current = FindEntry(screen, name);
            if (!current) return "no catalogue entry %" + std::string(name);
        }
        i = end;
    }
    // Each pass leaves `i` at the end or on a '/' or '>', so the bare name branch can run only for
    // the first segment. Every branch moves `i` forward, which ends the loop.
    while (i < path.size()) {
        // This has to be tested before the single '/', which would read "//Name" as a child with
        // an empty name.
        if (path.substr(i, 2) == "//") {
            const std::size_t end = SegmentEnd(path, i + 2);
            const std::string_view name = Unquoted(path.substr(i + 2, end - i - 2));
            SceneObject* found = current->FindDescendant(name);
            if (!found) return "nothing named " + std::string(name) + " below " + current->Name();
            current = found;
            i = end;
        } else if (path[i] == '/') {
            const std::size_t end = SegmentEnd(path, i + 1);
            const std::string_view name = Unquoted(path.substr(i + 1, end - i - 1));
            SceneObject* found = nullptr;
            if (!name.empty() && name[0] == '#') {
                // "#2" gives index 2. The number must fill the rest of the segment, so "#", "#-1"
                // and "#2x" are all bad indexes. The quotes are already off by now, so a quoted
                // "#2" is an index too.
                std::size_t index = 0;
                auto [ptr, error] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
                if (error != std::errc() || ptr != name.data() + name.size()) return "bad index " + std::string(name);
                found = current->Child(index);
            } else {
                found = current->Child(name);
            }
            if (!found) return "no child " + std::string(name) + " of " + current->Name();
            current = found;
            i = end;
        } else if (path[i] == '>') {
            // A quoted argument may hold '/' (an address); only a '/' outside quotes ends it.
            const std::size_t end = SegmentEnd(path, i + 1, "/");
            // For >Eat:Apple/Label the call is Eat:Apple, split into action Eat and argument
            // Apple, and /Label goes on from the button found. The argument is passed on as
            // written, including any quotes. Since '>' does not end this segment, a second '>'
            // directly after it belongs to the call.
            const std::string_view call = path.substr(i + 1, end - i - 1);
            const std::size_t colon = call.find(':');
            const std::string action(call.substr(0, colon));
            const std::string arg = colon == std::string_view::npos ? "" : std::string(call.substr(colon + 1));
            SceneObject* found = FindButton(*current, action, colon == std::string_view::npos ? nullptr : &arg, search);
            if (!found) {
                return std::string(search == ButtonSearch::Shown ? "no active button" : "no button") + " calling " +
                       std::string(call) + " below " + current->Name();
            }
            current = found;
            i = end;
        } else {
            // A bare name at the start searches the whole screen, like "//Name".
            const std::size_t end = SegmentEnd(path, i);
            const std::string_view name = Unquoted(path.substr(i, end - i));
            SceneObject* found = screen.Find(name);
            if (!found) return "nothing named " + std::string(name);
            current = found;
            i = end;
        }
    }
    // A controller's field can name an object that is no longer part of this screen, so the result
    // is checked before a caller acts on it.
    if (current->GetScreen() != &screen) return current->Name() + " has been removed from the screen";
    return current;
}

std::string ScenePathOf(const SceneObject& object) {
    std::string path;
    // Built from the object upwards, each segment put in front of the last. The root has no parent
    // and so adds no segment.
    for (const SceneObject* o = &object; o->Parent(); o = o->Parent()) {
        const SceneObject& parent = *o->Parent();
        const std::string& name = o->Name();
        // A name is usable only if it holds none of the signs ResolveScenePath reads and looking
        // it up in the parent gives this very object. The second of two siblings named Row fails
        // the lookup and is written by its index instead.
        const bool plain = !name.empty() && name.find_first_of("/>\"#@%") == std::string::npos &&
                           parent.Child(name) == o;
        // Quotes keep SplitPath from ending the path at a space inside the name.
        const bool spaced = name.find(' ') != std::string::npos;
        path.insert(0, "/" + (!plain ? "#" + std::to_string(o->IndexInParent()) : spaced ? "\"" + name + "\"" : name));
    }
    // The root's path is its bare name, which the resolver looks up over the whole screen.
    return path.empty() ? object.Name() : path;
}

std::pair<std::string, std::string> SplitPath(std::string_view text) {
    // %Food:"Apple Pie" 3 splits into the path %Food:"Apple Pie" and the rest 3. One space is
    // dropped; further ones stay at the front of the rest.
    const std::size_t end = SegmentEnd(text, 0, " ");
    if (end == text.size()) return {std::string(text), ""};
    return {std::string(text.substr(0, end)), std::string(text.substr(end + 1))};
}

}  // namespace lifelong
