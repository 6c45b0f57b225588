// The registry of component types, and reading binding arguments by kind.
#include "platform/ComponentType.h"

namespace lifelong {

// Looks up component types, their fields and the claims on actions by name, and reads binding
// arguments by position. An unknown name gives null or an empty span, and an argument that is
// absent or of another kind gives null, zero or an empty text.
const FieldDecl* ComponentType::FindField(std::string_view field) const {
    for (const FieldDecl& decl : fields) {
        if (decl.name == field) return &decl;
    }
    return nullptr;
}

ComponentType& ComponentRegistry::Add(std::string name, std::function<std::unique_ptr<Component>()> create) {
    // A name added again gets its existing entry back, with its fields kept. Map entries do not
    // move, so the returned reference outlasts later additions.
    ComponentType& type = types_[name];
    type.name = std::move(name);
    type.create = std::move(create);
    return type;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

void ComponentRegistry::Claim(std::string action, std::string type, std::string owner) {
    claims_[std::move(action)].push_back({std::move(type), std::move(owner)});
}

std::span<const ActionClaim> ComponentRegistry::ClaimsOf(std::string_view action) const {
    auto it = claims_.find(action);
    if (it == claims_.end()) return {};
    // The span views the stored vector, so a later Claim of the same action can invalidate it.
    return it->second;
}

SceneObject* ArgObject(const std::vector<BindingArg>& args, std::size_t index) {
    if (index >= args.size()) return nullptr;
    const ObjectRef* ref = std::get_if<ObjectRef>(&args[index]);
    return ref ? ref->object : nullptr;
}

std::int64_t ArgInt(const std::vector<BindingArg>& args, std::size_t index) {
    if (index >= args.size()) return 0;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&args[index])) return *i;
    // The fraction is dropped: 2.9 reads as 2.
    if (const double* d = std::get_if<double>(&args[index])) return static_cast<std::int64_t>(*d);
    return 0;
}

std::string ArgString(const std::vector<BindingArg>& args, std::size_t index) {
    if (index >= args.size()) return {};
    const std::string* s = std::get_if<std::string>(&args[index]);
    return s ? *s : std::string();
}

}  // namespace lifelong
