// One subsystem of the game as the core sees it, in one row: its component types, the
// controller that answers its actions, its steps of the start-up load, the rewarded videos it
// grants, the events it listens to, the achievements it earns by name and the keys it saves.
// Rows are written with designated initialisers; `savedKeys` has no default, so a row that
// forgets it does not compile (a row that saves nothing says `NoSavedKeys`).
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/ActionBinder.h"
#include "platform/ComponentType.h"
#include "platform/SavedKey.h"
#include "platform/Screen.h"

namespace lifelong {

// Where a load step runs: a coarse stage, or right after another step named by `after`.
enum class LoadStage {
    Early,       // before any catalogue: what the start panel and the loading screen need
    Catalogues,  // every catalogue and the state built from it
    Late,        // once everything else is loaded
};

struct LoadStep {
    std::string_view name{};
    LoadStage stage = LoadStage::Catalogues;
    std::string_view after{};  // another step's name; empty: in the stage, in the order of the rows
    std::function<void(Screen&)> run{};
};

struct RowAction {
    std::string_view name;  // as the content calls it: "call": "Adopt"
    ActionDecl decl;
};

// A rewarded video's grant: what the video named `adName` (its button's name) gives when watched.
struct AdGrant {
    std::string_view adName;
    std::function<void(Screen&)> grant;
};

using EventKey = const void*;
template <class Event>
inline constexpr char kEventTag = 0;
template <class Event>
constexpr EventKey KeyOf() {
    return &kEventTag<Event>;
}

struct Subscription {
    EventKey event = nullptr;
    std::function<void(Screen&, const void*)> deliver;
};

// The keys a row saves, from its `*Keys.h`: no default, so no row leaves them out by mistake.
class SavedKeyList {
public:
    SavedKeyList(std::span<const SavedKeyDecl> keys) : keys_(keys) {}  // NOLINT: a row writes the span itself
    std::span<const SavedKeyDecl> Keys() const { return keys_; }

private:
    std::span<const SavedKeyDecl> keys_;
};

inline constexpr std::span<const SavedKeyDecl> NoSavedKeys{};

struct Subsystem {
    std::string_view name{};
    void (*registerTypes)(ComponentRegistry& registry) = nullptr;
    std::string_view controller{};  // the type that answers `actions`, one on the screen
    std::vector<RowAction> actions{};
    std::vector<LoadStep> loadSteps{};
    std::vector<AdGrant> adGrants{};
    std::vector<Subscription> subscriptions{};
    std::vector<std::string_view> achievements{};  // the achievements its events earn by name
    SavedKeyList savedKeys;
};

// ---- writing rows ----

// "The C on the screen: method()", for a load step or a grant.
template <class C>
std::function<void(Screen&)> RunOn(void (C::*method)()) {
    return [method](Screen& screen) {
        if (C* controller = screen.First<C>()) (controller->*method)();
    };
}

// "Every T on the screen, shown or hidden, in tree order: LoadDatas()".
template <class T>
std::function<void(Screen&)> LoadEvery() {
    return [](Screen& screen) {
        for (T* each : screen.All<T>()) each->LoadDatas();
    };
}

template <class Event, class C>
Subscription On(void (C::*method)(const Event&)) {
    return {KeyOf<Event>(), [method](Screen& screen, const void* event) {
                if (C* listener = screen.First<C>()) (listener->*method)(*static_cast<const Event*>(event));
            }};
}

template <class C>
AdGrant Grant(std::string_view adName, void (C::*method)()) {
    return {adName, RunOn(method)};
}

}  // namespace lifelong
