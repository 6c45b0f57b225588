// Printing binding arguments the way the runner's dump and paths write them, and finding the
// bindings that call an action.
#include "platform/Binding.h"

#include <cstdio>

#include "platform/SceneObject.h"

namespace lifelong {

std::string FormatBindingArg(const BindingArg& arg) {
    if (const bool* b = std::get_if<bool>(&arg)) return *b ? "true" : "false";
    if (const std::int64_t* i = std::get_if<std::int64_t>(&arg)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&arg)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", *d);
        return text;
    }
    if (const std::string* s = std::get_if<std::string>(&arg)) return "\"" + *s + "\"";
    const ObjectRef& ref = std::get<ObjectRef>(arg);
    return ref.object ? ref.object->Name() : "null";
}

bool BindingsCall(const std::vector<Binding>& bindings, std::string_view action, const std::string* firstArg) {
    for (const Binding& binding : bindings) {
        if (binding.action != action) continue;
        if (!firstArg) return true;
        if (!binding.args.empty() && FormatBindingArg(binding.args.front()) == *firstArg) return true;
    }
    return false;
}

}  // namespace lifelong
