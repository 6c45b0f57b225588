// One generic binder from a member function to an action the content may call: its arguments
// are read from the function's own parameter types, so no action needs a hand-written wrapper.
//   bool, whole numbers (0 up to the type's largest), float/double, std::string
//   SceneObject*          any object the binding names ({"ref": "..."})
//   T& (a component)      an object carrying a T; the call is skipped when it carries none
//   SceneObject& (last)   the object whose button or input fired the call
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ComponentType.h"

namespace lifelong {

namespace binder {

template <class T>
using Bare = std::remove_cvref_t<T>;

template <class T>
inline constexpr bool kIsSource = std::is_same_v<T, SceneObject&>;

template <class T>
inline constexpr bool kIsEntry = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>> &&
                                 std::is_base_of_v<Component, Bare<T>>;

template <class T>
ParamDecl ParamOf() {
    using B = Bare<T>;
    if constexpr (std::is_same_v<B, bool>) {
        return {ArgKind::Bool, {}};
    } else if constexpr (std::is_integral_v<B>) {
        // Every whole-number argument of the game is an amount or a price: never below zero.
        return {ArgKind::Int, {}, 0, static_cast<std::int64_t>(std::numeric_limits<B>::max())};
    } else if constexpr (std::is_floating_point_v<B>) {
        return {ArgKind::Float, {}};
    } else if constexpr (std::is_same_v<B, std::string>) {
        return {ArgKind::String, {}};
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        return {ArgKind::Object, {}};
    } else {
        static_assert(kIsEntry<T>, "an action's parameter the binder cannot read");
        return {ArgKind::Object, std::string(B::kTypeName)};
    }
}

// Where one argument waits between its reading and the call.
template <class T>
struct Slot {
    Bare<T> value{};
    bool read = false;
    bool Read(const std::vector<BindingArg>& args, std::size_t index) {
        using B = Bare<T>;
        if constexpr (std::is_same_v<B, bool>) {
            const bool* given = index < args.size() ? std::get_if<bool>(&args[index]) : nullptr;
            if (given) value = *given;
            read = given != nullptr;
        } else if constexpr (std::is_integral_v<B>) {
            value = static_cast<B>(ArgInt(args, index));
            read = true;
        } else if constexpr (std::is_floating_point_v<B>) {
            const double* given = index < args.size() ? std::get_if<double>(&args[index]) : nullptr;
            value = static_cast<B>(given ? *given : static_cast<double>(ArgInt(args, index)));
            read = true;
        } else if constexpr (std::is_same_v<B, std::string>) {
            value = ArgString(args, index);
            read = true;
        } else {
            value = ArgObject(args, index);
            read = true;
        }
        return read;
    }
    T Get(SceneObject&) { return value; }
};

template <class T>
    requires kIsEntry<T>
struct Slot<T> {
    Bare<T>* entry = nullptr;
    bool Read(const std::vector<BindingArg>& args, std::size_t index) {
        entry = ArgComponent<Bare<T>>(args, index);
        return entry != nullptr;
    }
    T Get(SceneObject&) { return *entry; }
};

template <>
struct Slot<SceneObject&> {
    bool Read(const std::vector<BindingArg>&, std::size_t) { return true; }
    SceneObject& Get(SceneObject& source) { return source; }
};

template <class... A>
inline constexpr std::size_t kArgsRead = [] {
    if constexpr (sizeof...(A) == 0) {
        return std::size_t{0};
    } else {
        return sizeof...(A) - (kIsSource<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>> ? 1 : 0);
    }
}();

template <class C, class... A, std::size_t... I>
void Call(C& receiver, void (C::*method)(A...), const std::vector<BindingArg>& args, SceneObject& source,
          std::index_sequence<I...>) {
    std::tuple<Slot<A>...> slots;
    const bool complete = (std::get<I>(slots).Read(args, I) && ... && true);
    if (!complete) return;
    (receiver.*method)(std::get<I>(slots).Get(source)...);
}

template <class... A, std::size_t... I>
std::vector<ParamDecl> Params(std::index_sequence<I...>) {
    return {ParamOf<std::tuple_element_t<I, std::tuple<A...>>>()...};
}

}  // namespace binder

template <class C, class... A>
ActionDecl Bind(void (C::*method)(A...)) {
    ActionDecl decl;
    decl.params = binder::Params<A...>(std::make_index_sequence<binder::kArgsRead<A...>>{});
    decl.call = [method](Component& receiver, const std::vector<BindingArg>& args, SceneObject& source) {
        binder::Call(static_cast<C&>(receiver), method, args, source, std::index_sequence_for<A...>{});
    };
    return decl;
}

}  // namespace lifelong
