// The merge runs in passes: each pass places what its parent and anchor allow, so a file may
// place objects into another folder's objects whatever the order of the files.
#include "content/LayoutMerge.h"

#include <functional>
#include <iterator>
#include <list>

namespace lifelong {

namespace {

// Both pointers reach into docs.layouts, so that vector and the "place" lists must not grow or
// shrink while a Placing is waiting.
struct Placing {
    const std::string* file;
    std::size_t index;  // among the file's places
    Json* place;  // its objects are moved into the screen as it is placed
};

// The object named `name` in the tree below `node`, and how many there are; `file` follows the
// marks down to the file that laid out the one found.
struct Found {
    Json* node = nullptr;
    std::string file;
    int count = 0;
};

// Every place walks the tree, so the walk copies no text: the names and marks are compared
// where they are.
void FindNamed(Json& node, const std::string& name, const std::string* file, Found& found) {
    if (!node.is_object()) return;
    const std::string* here = file;
    const auto mark = node.find(kFileMark);
    if (mark != node.end() && mark->is_string()) here = &mark->get_ref<const std::string&>();
    const auto named = node.find("name");
    if (named != node.end() && named->is_string() && named->get_ref<const std::string&>() == name) {
        // The first match in depth-first order is the one kept; later ones only raise the count,
        // and the walk goes on past a match so that the count is complete.
        if (found.count++ == 0) {
            found.node = &node;
            found.file = here ? *here : std::string();
        }
    }
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return;
    for (Json& child : *children) FindNamed(child, name, here, found);
}

// The index counts from 0, so a file's first place reads "place #0 (in TopBar)". It tests the
// shape itself because CheckPlaceShape asks for the label before anything is known about the
// place.
std::string PlaceLabel(const Placing& placing) {
    std::string label = "place #" + std::to_string(placing.index);
    if (placing.place->is_object() && placing.place->contains("in") && (*placing.place)["in"].is_string()) {
        label += " (in " + (*placing.place)["in"].get<std::string>() + ")";
    }
    return label;
}

// Position, TryPlace and Unplaced read "in", "after", "first" and "objects" without testing their
// types, so every place must pass here before it is queued.
std::optional<ContentError> CheckPlaceShape(const Placing& placing) {
    const Json& place = *placing.place;
    const std::string label = PlaceLabel(placing);
    if (!place.is_object()) return ContentError{*placing.file, label, "", "expected an object: in, first or after, objects"};
    for (const auto& [key, value] : place.items()) {
        if (key != "in" && key != "after" && key != "first" && key != "objects") {
            return ContentError{*placing.file, label, key, "unknown field"};
        }
    }
    if (!place.contains("in") || !place["in"].is_string()) return ContentError{*placing.file, label, "in", "expected the name of the object to place into"};
    if (place.contains("after") && !place["after"].is_string()) return ContentError{*placing.file, label, "after", "expected a child's name"};
    if (place.contains("first") && !place["first"].is_boolean()) return ContentError{*placing.file, label, "first", "expected a boolean"};
    // Presence alone counts: even "first": false beside "after" is refused.
    if (place.contains("after") && place.contains("first")) return ContentError{*placing.file, label, "after", "first or after, not both"};
    if (!place.contains("objects") || !place["objects"].is_array()) return ContentError{*placing.file, label, "objects", "expected a list of objects"};
    return std::nullopt;
}

// Where the place's objects go among `children`: none yet while its anchor is not in the tree.
std::optional<std::size_t> Position(const Json& place, const Json& children) {
    if (place.contains("first") && place["first"].get<bool>()) return 0;
    if (!place.contains("after")) return children.size();
    const std::string anchor = place["after"].get<std::string>();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].is_object() && children[i].value("name", std::string()) == anchor) return i + 1;
    }
    return std::nullopt;
}

// One run of the merge. It moves the parts out of the layout documents, so these cannot be merged
// a second time, and docs_.layout is written only once everything has been placed.
class Merge {
public:
    explicit Merge(ContentDocuments& docs) : docs_(docs) {}

    std::optional<ContentError> Run() {
        // The root has to be in hand first, since TakeFile appends components to it whichever file
        // they come from.
        if (auto error = TakeRoot()) return error;
        // The files' parts are moved into the one screen: the merged layout is all that is read later.
        for (auto& [file, document] : docs_.layouts) {
            if (auto error = TakeFile(file, document)) return error;
        }
        if (auto error = PlaceAll()) return error;
        docs_.layout = Json::object();
        docs_.layout["templates"] = std::move(templates_);
        docs_.layout["root"] = std::move(root_);
        return std::nullopt;
    }

private:
    std::optional<ContentError> TakeRoot() {
        const std::string* rootFile = nullptr;
        for (auto& [file, document] : docs_.layouts) {
            if (!document.is_object()) return ContentError{file, "", "", "expected an object"};
            if (!document.contains("root")) continue;
            if (rootFile) {
                return ContentError{file, "", "root", "the screen's root is laid out twice: in " + *rootFile + " and in " + file};
            }
            rootFile = &file;
            // The "root" key stays behind in the document with a null value, which is why TakeFile
            // still meets it and lets it through.
            root_ = std::move(document["root"]);
        }
        if (!rootFile) return ContentError{"*.layout.json", "", "root", "no layout file lays out the screen's root"};
        if (!root_.is_object()) return ContentError{*rootFile, "", "root", "expected an object"};
        root_[kFileMark] = *rootFile;
        return std::nullopt;
    }

    std::optional<ContentError> TakeFile(const std::string& file, Json& document) {
        for (const auto& [key, value] : document.items()) {
            if (key != "root" && key != "templates" && key != "components" && key != "place") {
                return ContentError{file, "", key, "unknown field (root, templates, components, place)"};
            }
        }
        if (document.contains("templates")) {
            Json& templates = document["templates"];
            if (!templates.is_object()) return ContentError{file, "", "templates", "expected an object of templates by name"};
            for (auto& [name, node] : templates.items()) {
                // Template names share one space across all files; templateFiles_ remembers who
                // defined each, so that the error can name both files.
                auto known = templateFiles_.find(name);
                if (known != templateFiles_.end()) {
                    return ContentError{file, name, "templates",
                                        "template " + name + " is defined twice: in " + known->second + " and in " + file};
                }
                templateFiles_.emplace(name, file);
                Json marked = std::move(node);
                // Only objects can carry the mark: the key would turn a null into an object and
                // throw on a string or a list. Other values go on unmarked.
                if (marked.is_object()) marked[kFileMark] = file;
                templates_[name] = std::move(marked);
            }
        }
        if (document.contains("components")) {
            Json& components = document["components"];
            if (!components.is_array()) return ContentError{file, "", "components", "expected a list of components for the root"};
            for (Json& component : components) {
                Json marked = std::move(component);
                if (marked.is_object()) marked[kFileMark] = file;
                // A root without components gives null here, which push_back turns into a list.
                // The root's own components stay in front, followed by those of each file in turn.
                root_["components"].push_back(std::move(marked));
            }
        }
        if (document.contains("place")) {
            Json& places = document["place"];
            if (!places.is_array()) return ContentError{file, "", "place", "expected a list of places"};
            for (std::size_t i = 0; i < places.size(); ++i) {
                const Placing placing{&file, i, &places[i]};
                if (auto error = CheckPlaceShape(placing)) return error;
                pending_.push_back(placing);
            }
        }
        return std::nullopt;
    }

    // If one file places X into P and a later file places P into the root, the first pass leaves X
    // waiting and places P, and the second places X. Each pass either shortens the list or ends
    // the merge, so the loop cannot run forever.
    std::optional<ContentError> PlaceAll() {
        while (!pending_.empty()) {
            bool placedOne = false;
            for (auto it = pending_.begin(); it != pending_.end();) {
                std::optional<ContentError> error;
                if (TryPlace(*it, error)) {
                    it = pending_.erase(it);
                    placedOne = true;
                } else if (error) {
                    return error;
                } else {
                    ++it;
                }
            }
            // A pass that placed nothing left the tree as it was for every search, so another
            // would fail the same way. Only the first place still waiting is reported.
            if (!placedOne) return Unplaced(pending_.front());
        }
        return std::nullopt;
    }

    // False while the parent or the anchor is not in the tree yet (`error` unset), or when the
    // place cannot be made (`error` says why).
    bool TryPlace(const Placing& placing, std::optional<ContentError>& error) {
        Json& place = *placing.place;
        const std::string parentName = place["in"].get<std::string>();
        Found parent;
        // The search starts at the root object itself, so "in" may name it, but it does not enter
        // templates_: nothing can be placed into a template.
        FindNamed(root_, parentName, nullptr, parent);
        if (!parent.node) return false;
        if (parent.count > 1) {
            error = ContentError{*placing.file, PlaceLabel(placing), "in", std::to_string(parent.count) + " objects are named " + parentName};
            return false;
        }
        // For a parent without children, operator[] adds a null entry, which becomes an empty list
        // to insert into.
        Json& children = (*parent.node)["children"];
        if (children.is_null()) children = Json::array();
        if (!children.is_array()) {
            // The mistake lies in the parent's own layout, so the error names the parent's file
            // and not the one placing into it.
            error = ContentError{parent.file, parentName, "children", "expected a list of objects"};
            return false;
        }
        // The position is settled before any object is moved, so a place that has to wait keeps
        // its objects whole for the next pass.
        const std::optional<std::size_t> at = Position(place, children);
        if (!at) return false;
        Json::array_t placed;
        for (Json& object : place["objects"]) {
            if (object.is_object() && object.contains("name") && object["name"].is_string()) {
                const std::string name = object["name"].get<std::string>();
                // Objects ahead of a clashing one have already been moved out by then; that does
                // no harm, because the error ends the merge.
                Found clash;
                FindNamed(root_, name, nullptr, clash);
                if (clash.node) {
                    error = ContentError{*placing.file, PlaceLabel(placing), "objects",
                                         "an object named " + name + " is laid out twice: in " + clash.file + " and in " + *placing.file};
                    return false;
                }
            }
            Json marked = std::move(object);
            if (marked.is_object()) marked[kFileMark] = *placing.file;
            placed.push_back(std::move(marked));
        }
        auto& list = children.get_ref<Json::array_t&>();
        // The objects go in as one block in their listed order. Of two places after the same
        // child, the one placed later ends up nearer to it: X, then Y, after B gives B, Y, X.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(*at), std::make_move_iterator(placed.begin()),
                    std::make_move_iterator(placed.end()));
        return true;
    }

    // Works out again why the place is stuck. If the parent exists, only a missing anchor can have
    // held it back, as Position gives none only for a place with "after"; reading that field is
    // therefore sound.
    ContentError Unplaced(const Placing& placing) const {
        const Json& place = *placing.place;
        const std::string parentName = place["in"].get<std::string>();
        Found parent;
        // FindNamed takes a mutable node because TryPlace changes what it finds; here the result
        // is only read.
        FindNamed(const_cast<Json&>(root_), parentName, nullptr, parent);
        if (!parent.node) return ContentError{*placing.file, PlaceLabel(placing), "in", "no object named " + parentName + " in any layout file"};
        return ContentError{*placing.file, PlaceLabel(placing), "after",
                            parentName + " has no child named " + place["after"].get<std::string>()};
    }

    ContentDocuments& docs_;
    Json root_;
    Json templates_ = Json::object();
    std::map<std::string, std::string> templateFiles_;
    std::list<Placing> pending_;
};

}  // namespace

std::optional<ContentError> MergeLayouts(ContentDocuments& docs) { return Merge(docs).Run(); }

}  // namespace lifelong
