// Once the whole tree is built: object references, the parts and controllers components find,
// bindings resolved to the controller that answers them, and every rule across fields.
#include "content/ScreenBuilder.h"

namespace lifelong {

using namespace build;

// The first segment is looked up over the whole screen and must name exactly one object; each
// later segment is asked of the object before it. For "Shop/Row/Price" the slash is at 4 and the
// head is "Shop"; the next slash is at 8, giving "Row"; then none is left, so the rest, "Price",
// is taken and the loop ends. A failure is reported here and null returned, so callers need no
// message of their own.
SceneObject* ScreenBuilder::Resolve(const std::string& reference, SceneObject* entryRoot, std::string_view file,
                     std::string_view entry, const std::string& field) {
    // Just the whole word counts: "$entry/Price" would be looked up as an object named "$entry".
    if (reference == "$entry") {
        if (!entryRoot) Fail(file, entry, field, "$entry is only known inside a catalogue entry");
        return entryRoot;
    }
    const std::size_t slash = reference.find('/');
    const std::string head = reference.substr(0, slash);
    const std::span<SceneObject* const> named = screen_.AllNamed(head);
    if (named.empty()) {
        Fail(file, entry, field, "no object named " + head);
        return nullptr;
    }
    // Taking the first of several would make the meaning depend on the order of building, so an
    // ambiguous name is a mistake.
    if (named.size() > 1) {
        Fail(file, entry, field, std::to_string(named.size()) + " objects are named " + head);
        return nullptr;
    }
    SceneObject* object = named.front();
    std::size_t start = slash;
    while (object && start != std::string::npos) {
        const std::size_t next = reference.find('/', start + 1);
        object = object->Child(reference.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
        start = next;
    }
    if (!object) Fail(file, entry, field, "no object at " + reference);
    return object;
}

// Gives false for a null object without a message, because Resolve has already reported it. An
// empty component name accepts any object.
bool ScreenBuilder::CarriesComponent(SceneObject* object, const std::string& component, std::string_view file,
                      std::string_view entry, const std::string& field) {
    if (!object || component.empty() || object->FindComponent(component)) return object != nullptr;
    Fail(file, entry, field, object->Name() + " has no " + component);
    return false;
}

// Handles just the two kinds that point at objects, since these need the whole tree. A missing
// required field is reported and the loop goes on, while a wrong value ends the method.
void ScreenBuilder::SetReferenceFields(PendingComponent& pending) {
    for (const FieldDecl& decl : pending.type->fields) {
        if (decl.kind != FieldKind::Object && decl.kind != FieldKind::ObjectList) continue;
        if (!pending.fields->contains(decl.name)) {
            if (decl.required) Fail(pending.file, pending.entry, decl.name, "missing (" + pending.type->name + " needs it)");
            continue;
        }
        const Json& value = (*pending.fields)[decl.name];
        if (decl.kind == FieldKind::Object) {
            if (!value.is_string()) return Fail(pending.file, pending.entry, decl.name, "expected an object's name");
            SceneObject* object = Resolve(value.get<std::string>(), pending.entryRoot, pending.file, pending.entry, decl.name);
            if (!CarriesComponent(object, decl.requiredComponent, pending.file, pending.entry, decl.name)) return;
            // The component gets the object twice: through the field's setter, and by field name
            // through BindObject. Lists go through the setter alone.
            decl.set(*pending.component, FieldValue(object));
            pending.component->BindObject(decl.name, object);
        } else {
            if (!value.is_array()) return Fail(pending.file, pending.entry, decl.name, "expected a list of object names");
            // Gathered completely before the setter is called, so one bad name leaves the field
            // untouched instead of half filled.
            std::vector<SceneObject*> objects;
            for (const Json& item : value) {
                if (!item.is_string()) return Fail(pending.file, pending.entry, decl.name, "expected a list of object names");
                SceneObject* object = Resolve(item.get<std::string>(), pending.entryRoot, pending.file, pending.entry, decl.name);
                if (!CarriesComponent(object, decl.requiredComponent, pending.file, pending.entry, decl.name)) return;
                objects.push_back(object);
            }
            decl.set(*pending.component, FieldValue(std::move(objects)));
        }
    }
}

// Needs this entry's bindings to be resolved already: the action test below looks at their
// arguments, which stay empty until ReadArg has filled them.
void ScreenBuilder::ResolveParts(const PendingComponent& pending) {
    const std::vector<PartDecl>& parts = pending.type->parts;
    if (parts.empty()) return;
    // One walk gathers the candidates for all parts together; `named[i]` holds those of
    // `parts[i]`.
    std::vector<std::vector<SceneObject*>> named(parts.size());
    CollectParts(pending.component->Object(), parts, named);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartDecl& part = parts[i];
        SceneObject* found = FindPart(pending, part, named[i]);
        if (!found) return;
        // Must stay ahead of the action test, which takes a part without a button to be an input
        // and reads it directly.
        if (!CarriesWidget(*found, part.widget)) {
            return Fail(pending.file, pending.entry, PartLabel(part),
                        std::string("has no ") + WidgetName(part.widget) + " (" + pending.type->name + " needs one)");
        }
        if (!part.action.empty() && !CallsWithOwnObject(*found, part.action, pending.component->Object())) {
            return Fail(pending.file, pending.entry, PartLabel(part),
                        std::string(found->input ? "its end of editing" : "its click") + " must call " + part.action + " with {\"ref\": \"$entry\"} (" + pending.type->name +
                            " needs it)" + TemplateHint(pending));
        }
        part.set(*pending.component, found);
    }
}

// A part is found in one of two ways. Without a name, its path of child numbers is followed from
// the component's own object: {0, 2} means Child(0), then that child's Child(2), and an empty path
// means the object itself. With a name, exactly one object in the entry may carry it. Null means
// that the failure has been reported.
SceneObject* ScreenBuilder::FindPart(const PendingComponent& pending, const PartDecl& part, const std::vector<SceneObject*>& found) {
    SceneObject& own = pending.component->Object();
    if (part.name.empty()) {
        SceneObject* object = &own;
        // Once a child is missing, null is carried through the rest of the path and reported after
        // the loop.
        for (std::size_t index : part.childPath) object = object ? object->Child(index) : nullptr;
        if (!object) {
            Fail(pending.file, pending.entry, PartLabel(part),
                 "no child there (" + pending.type->name + " counts on it)" + TemplateHint(pending));
        }
        return object;
    }
    if (found.size() == 1) return found.front();
    Fail(pending.file, pending.entry, part.name,
         (found.empty() ? "no object of that name in the entry"
                        : std::to_string(found.size()) + " objects of that name in the entry") +
             (" (" + pending.type->name + " needs one)") + TemplateHint(pending));
    return nullptr;
}

std::string ScreenBuilder::TemplateHint(const PendingComponent& pending) const {
    return pending.templateName.empty() ? "" : "; see template " + std::string(pending.templateName) + " in " + TemplateFile(pending.templateName);
}

// A button part's click, or an input part's end of editing.
bool ScreenBuilder::CallsWithOwnObject(const SceneObject& part, const std::string& action, SceneObject& own) {
    // Other bindings on the same widget are allowed; one that names the action and passes the
    // row's own object first is enough. Comparing addresses catches a row whose button refers to a
    // different row.
    const std::vector<Binding>& bindings = part.button ? part.button->click : part.input->endEdit;
    for (const Binding& binding : bindings) {
        const ObjectRef* first = binding.args.empty() ? nullptr : std::get_if<ObjectRef>(&binding.args.front());
        if (binding.action == action && first && first->object == &own) return true;
    }
    return false;
}

// The first component of each type, for the controllers that components ask for.
void ScreenBuilder::IndexControllers() {
    // `emplace` keeps what is already there, so a later component of the same type does not
    // replace the first. The list must be complete by now, or a controller built later would seem
    // to be missing.
    for (const PendingComponent& pending : components_) controllers_.emplace(pending.type->name, pending.component);
}

// An optional controller that is not on the screen is simply not set, so the component's pointer
// keeps the value it had and its code has to allow for that.
void ScreenBuilder::ResolveControllers(const PendingComponent& pending) {
    for (const ControllerDecl& controller : pending.type->controllers) {
        auto found = controllers_.find(controller.type);
        if (found != controllers_.end()) {
            controller.set(*pending.component, found->second);
        } else if (controller.required) {
            return Fail(pending.file, pending.entry, "", "no " + controller.type + " on the screen (" + pending.type->name + " needs it)");
        }
    }
}

// The rule reads the component and not the content, so it has to run after the fields it compares
// have been set.
void ScreenBuilder::CheckRules(const PendingComponent& pending) {
    if (!pending.type->check) return;
    if (auto found = pending.type->check(*pending.component)) {
        Fail(pending.file, pending.entry, found->field, found->problem);
    }
}

// A value that must name something of another file, or be a web address.
std::string ScreenBuilder::ValueProblem(NamedIn rule, const std::string& value) const {
    // An empty result means there is nothing to report; the callers turn any other text into a
    // failure.
    if (rule == NamedIn::Anything) return "";
    if (rule == NamedIn::WebAddress) {
        return IsWebAddress(value) ? "" : "expected a web address starting with http:// or https://, got \"" + value + "\"";
    }
    auto list = docs_.nameLists.find(NameListOf(rule));
    // When no list was gathered for this rule, the value is accepted, since there is nothing to
    // compare it with.
    if (list == docs_.nameLists.end() || list->second.names.count(value)) return "";
    return "no " + list->second.what + " named \"" + value + "\" in " + list->second.source;
}

void ScreenBuilder::CheckValueRules(const PendingComponent& pending) {
    for (const FieldDecl& decl : pending.type->fields) {
        if (decl.names == NamedIn::Anything || !pending.fields->contains(decl.name)) continue;
        const Json& value = (*pending.fields)[decl.name];
        if (!value.is_string()) continue;  // its type was reported with the field
        const std::string problem = ValueProblem(decl.names, value.get<std::string>());
        // Stops at the component's first bad value; later fields are not looked at.
        if (!problem.empty()) return Fail(pending.file, pending.entry, decl.name, problem);
    }
}

void ScreenBuilder::CheckNamedArguments(const PendingBinding& pending, const Binding& binding, const std::vector<ParamDecl>& params) {
    // Arguments and parameters match by position. Arguments that are not strings are passed over,
    // as there is no name in them to check.
    for (std::size_t i = 0; i < params.size() && i < binding.args.size(); ++i) {
        const std::string* text = std::get_if<std::string>(&binding.args[i]);
        const std::string problem = text ? ValueProblem(params[i].names, *text) : "";
        if (!problem.empty()) return Fail(pending.file, pending.entry, pending.field + "." + binding.action, problem);
    }
}

// Content that names no target calls whoever the table of subsystems says answers the action.
bool ScreenBuilder::ResolveTarget(PendingBinding& pending, Binding& binding) {
    // A target written in the content wins, and the claims are then not consulted.
    if (!binding.target.empty()) return true;
    const std::span<const ActionClaim> claims = screen_.Registry().ClaimsOf(binding.action);
    if (claims.empty()) {
        Fail(pending.file, pending.entry, pending.field, "no subsystem answers the action " + binding.action);
        return false;
    }
    if (claims.size() > 1) {
        Fail(pending.file, pending.entry, pending.field,
             "the action " + binding.action + " is claimed by two subsystems, " + claims[0].owner + " (" +
                 claims[0].type + ") and " + claims[1].owner + " (" + claims[1].type + ")");
        return false;
    }
    // This is the name of a component type, not of an object; ResolveBinding takes the first
    // component of that type as the receiver.
    binding.target = claims.front().type;
    return true;
}

// Each step rests on the one before: the target gives the receiver and the type, the type gives
// the method, and the method's parameters say how to read the arguments. A failure on the way
// leaves the binding partly filled.
void ScreenBuilder::ResolveBinding(PendingBinding& pending) {
    Binding& binding = *pending.binding;
    if (!ResolveTarget(pending, binding)) return;
    binding.receiver = screen_.FirstOfType(binding.target);
    if (!binding.receiver) {
        return Fail(pending.file, pending.entry, pending.field, "no " + binding.target + " on the screen to call " + binding.action);
    }
    const ComponentType* type = screen_.Registry().Find(binding.target);
    auto method = type->methods.find(binding.action);
    if (method == type->methods.end()) {
        return Fail(pending.file, pending.entry, pending.field, binding.target + " has no action " + binding.action);
    }
    const std::vector<ParamDecl>& params = method->second.params;
    // Static, so that `args` can refer to it when the content gives no "args"; such a binding
    // counts as having no arguments.
    static const Json empty = Json::array();
    const Json& args = pending.json->contains("args") ? (*pending.json)["args"] : empty;
    // The count must match exactly, as there are no default arguments: an action with one
    // parameter refuses both an empty list and a list of two.
    if (!args.is_array() || args.size() != params.size()) {
        return Fail(pending.file, pending.entry, pending.field,
                    binding.action + " takes " + std::to_string(params.size()) + " argument(s)");
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // ReadArg appends on success, so going in order keeps argument i in step with parameter i.
        if (!ReadArg(params[i], args[i], pending, binding)) return;
    }
    CheckNamedArguments(pending, binding, params);
}

// Values are not converted between kinds: 1 is no boolean and "5" is no integer. True means that
// exactly one argument was appended; false means that the mistake was reported and nothing was
// added.
bool ScreenBuilder::ReadArg(const ParamDecl& decl, const Json& value, const PendingBinding& pending, Binding& binding) {
    const std::string where = pending.field + "." + binding.action;
    auto wrong = [&](const std::string& expected) {
        Fail(pending.file, pending.entry, where, "argument: expected " + expected + ", got " + TypeOfJson(value));
        return false;
    };
    switch (decl.kind) {
        case ArgKind::Bool:
            if (!value.is_boolean()) return wrong("a boolean");
            binding.args.emplace_back(value.get<bool>());
            return true;
        case ArgKind::Int: {
            if (!value.is_number_integer()) return wrong("an integer");
            // Tested before the value is read as signed: 9223372036854775808 is one above the
            // signed maximum and would turn negative, and the range message would then show a
            // number nobody wrote.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) return wrong("a smaller integer");
            const std::int64_t number = value.get<std::int64_t>();
            // Both ends of the range are allowed.
            if (number < decl.min || number > decl.max) {
                Fail(pending.file, pending.entry, where,
                     "argument: expected an integer " + RangeText(decl.min, decl.max) + ", got " + std::to_string(number));
                return false;
            }
            binding.args.emplace_back(number);
            return true;
        }
        case ArgKind::Float:
            // A whole number is accepted too: 3 is stored as 3.0.
            if (!value.is_number()) return wrong("a number");
            binding.args.emplace_back(value.get<double>());
            return true;
        case ArgKind::String:
            if (!value.is_string()) return wrong("a string");
            binding.args.emplace_back(value.get<std::string>());
            return true;
        case ArgKind::Object: {
            if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
                return wrong("{\"ref\": \"ObjectName\"}");
            }
            // "$entry" in an argument becomes the row this copy of the binding belongs to, which
            // is what CallsWithOwnObject later compares.
            SceneObject* object = Resolve(value["ref"].get<std::string>(), pending.entryRoot, pending.file, pending.entry, where);
            if (!CarriesComponent(object, decl.requiredComponent, pending.file, pending.entry, where)) return false;
            binding.args.emplace_back(ObjectRef{object});
            return true;
        }
    }
    // Reached just for a kind that none of the cases handles, and then without a message.
    return false;
}

void ScreenBuilder::CheckSingles() {
    std::map<std::string, int> counts;
    for (const PendingComponent& pending : components_) {
        // Comparing with exactly 2 reports a type once: a third component brings the count to 3
        // and adds no further message. Types that are not single are never counted, because the
        // first condition already fails for them.
        if (pending.type->single && ++counts[pending.type->name] == 2) {
            Fail(pending.file, pending.entry, "components", "a second " + pending.type->name + "; the screen has one");
        }
    }
}

}  // namespace lifelong
