// What the goals' tests share: the shipped ladder read from its catalogue, the runner path of a
// goal's place, a life started with some goals already reached, and the card's views.
#pragma once

#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "goals/Goal.h"
#include "goals/GoalsController.h"

namespace lifelong::test {

inline constexpr const char* kGoals = "goals/catalogue/goals.json";

// The shipped goals, in the ladder's order.
inline std::vector<std::string> GoalNames() { return EntryNames(kGoals); }

inline std::string GoalField(const std::string& goal, const std::string& field) {
    const ContentJson& entry = ShippedEntry(kGoals, goal);
    return entry.contains(field) ? entry.at(field).get<std::string>() : std::string();
}

// "Job:Cook" is the runner's "%Job:Cook"; a layout object is named as it is.
inline std::string PlacePath(const std::string& goal) {
    const std::string place = GoalField(goal, "_place");
    return place.find(':') == std::string::npos ? place : "%" + place;
}

inline std::string DoneKey(const std::string& goal) { return "goal_" + goal; }

// A saved value as the store holds it (a key may have spaces: "Driving Licence_value").
struct Saved {
    std::string key;
    StoredValue value;
};
using SavedValues = std::vector<Saved>;

// Every goal of the ladder before `goal`, as saved marks.
inline SavedValues ReachedBefore(const std::string& goal) {
    SavedValues marks;
    for (const std::string& name : GoalNames()) {
        if (name == goal) break;
        marks.push_back({DoneKey(name), std::int32_t{1}});
    }
    return marks;
}

inline void Write(KeyValueStore& store, const SavedValues& values) {
    for (const Saved& saved : values) {
        if (const auto* number = std::get_if<std::int32_t>(&saved.value)) store.SetInt(saved.key, *number);
        if (const auto* real = std::get_if<float>(&saved.value)) store.SetFloat(saved.key, *real);
        if (const auto* text = std::get_if<std::string>(&saved.value)) store.SetString(saved.key, *text);
    }
}

// A named player's life on the main screen, from these saved values.
inline void StartLife(RunnerGame& game, const SavedValues& values = {}) {
    game.Store().SetString("playerName", "Ada");
    Write(game.Store(), values);
    game.Reload();
    game.Load();
}

inline GoalsController& Card(TestGame& game) { return game.First<GoalsController>(); }

inline const Goal& GoalNamed(TestGame& game, const std::string& name) {
    return *game.At("%Goal:" + name).GetComponent<Goal>();
}

// The goal the card shows, by name; "" once every goal is reached.
inline std::string CardGoal(TestGame& game) {
    const Goal* current = Card(game).Current();
    return current ? current->ContentName() : std::string();
}

// A press where a player would make it: the road there, then the press.
inline void Press(RunnerGame& game, const std::string& path) {
    game.Run("goto " + path);
    game.Run("click " + path);
}

// Long enough for the card to look at the saved game again.
inline void Look(TestGame& game) { game.Wait(GoalsController::kLookSeconds); }

}  // namespace lifelong::test
