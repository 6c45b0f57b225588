// What one subsystem tells the others through the core: small facts of the game, each a type.
// A row subscribes to the ones it cares about (`On<ShiftWorked>(&LifeStory::ShiftWorked)`);
// whoever publishes knows nothing of who listens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AchievementCounter.h"
#include "platform/KeyValueStore.h"

namespace lifelong {

// The player earned money: any rise of the money, by any action.
struct MoneyEarned {
    float amount = 0;
};

struct LevelReached {
    std::int32_t level = 0;
};

struct ShiftWorked {};
struct TripTaken {};

struct HouseBought {
    std::string_view name;
};

struct Married {};
struct ChildBorn {};
struct CompanyFounded {};

// The account's followers now: at its first load and after every gain.
struct FollowersChanged {
    std::int64_t followers = 0;
};

// The profile's name, once it is read at the start and whenever the player names themselves;
// `chosen` is false while the player has not named themselves (`name` is then the stand-in).
struct PlayerNamed {
    std::string_view name;
    bool chosen = true;
    std::string_view country{};  // as the profile shows it; may be empty
};

// An achievement an event of the game earns, by its name in the identifier table.
struct AchievementEarned {
    std::string_view name;
};

// A counter of the game has just reached `value`; the content's achievements decide what it earns.
struct CountReached {
    AchievementCounter counter = AchievementCounter::Level;
    std::int64_t value = 0;
};

// The keys a new life keeps from the old one, written after the old life's keys are gone.
class CarriedKeys {
public:
    void Int(std::string_view key, std::int32_t value) {
        writes_.emplace_back([key = std::string(key), value](KeyValueStore& store) { store.SetInt(key, value); });
    }
    void Float(std::string_view key, float value) {
        writes_.emplace_back([key = std::string(key), value](KeyValueStore& store) { store.SetFloat(key, value); });
    }
    void String(std::string_view key, std::string_view value) {
        writes_.emplace_back([key = std::string(key), value = std::string(value)](KeyValueStore& store) {
            store.SetString(key, value);
        });
    }
    void WriteTo(KeyValueStore& store) const {
        for (const auto& write : writes_) write(store);
    }

private:
    std::vector<std::function<void(KeyValueStore&)>> writes_;
};

// Who the player goes on as in a new life as one of their children.
struct Heir {
    std::string name;
    std::int32_t picture = 0;  // the child's picture number, which the grown-up picture shares
};

// A new life is about to begin: the old life's keys are wiped once every subscriber has said
// what it carries over. `heir` is the child the player goes on as, or none for a life from nothing.
struct NewLifeStarts {
    const Heir* heir = nullptr;
    CarriedKeys* carried = nullptr;
};

}  // namespace lifelong
