// One goal of the ladder, a catalogue entry: its words, its place on the screen (where "Show me"
// leads: a catalogue entry as "Kind:Name", or an object of the layout by its name) and what
// reaches it, one of:
//   "_key"          a saved value reaching "_reach" (numbers) or equal to "_equals" (texts); with
//                   "*" for the content name ("_of" names the kind), "_count" entries must do so
//   "_rises"        a saved number going up (a need bar filled: a meal, some fun, a nap)
//   "_event"        one of the game's events while a button inside its place is pressed
//                   (a shift as a Cook, a sale of the company)
//   "_achievement"  an achievement earned
// Its words may hold "{n}", its target, and a counted word's forms split by "|".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "goals/WatchedKeys.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

struct GoalProgress {
    std::int64_t reached = 0;
    std::int64_t target = 1;
};

class Goal : public Component {
public:
    static constexpr std::string_view kTypeName = "Goal";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);

    enum class Reached { ByKey, ByRise, ByEvent, ByAchievement };
    // The events a goal may name, as the content spells them.
    static constexpr std::string_view kEvents[] = {"ShiftWorked", "MoneyEarned", "TripTaken",     "HouseBought",
                                                   "Married",     "ChildBorn",   "CompanyFounded"};

    // Reads its done mark and finds its place and the keys it watches.
    void LoadDatas();

    Reached Way() const;
    bool Done() const { return done_; }
    void MarkDone();
    // What its keys say now; 0 of 1 for a goal reached by a rise, an event or an achievement.
    GoalProgress Progress() const;
    bool MetBySavedValues() const;
    // A rise of its watched number since the last look (the first look only remembers it).
    bool RoseSinceLastLook();
    // The event, pressed where the goal is done.
    bool ReachedBy(std::string_view event, const SceneObject* pressed) const;
    bool ReachedBy(std::string_view achievement) const {
        return Way() == Reached::ByAchievement && achievement == _achievement;
    }
    SceneObject* Place() const { return place_; }
    // The level of a lock over its place that the saved level has not reached, if there is one.
    std::optional<int> LockedUntil() const;
    // Its words in the game's language, agreeing with its target.
    std::string Words() const;

    std::string _name;
    DynamicText _text;
    std::string _place;
    std::string _key, _of, _equals, _rises, _event, _achievement;
    std::int32_t _reach = 1;
    std::int32_t _count = 1;

private:
    // The keys of `_key` or `_rises`, or why the content's spelling finds none.
    std::variant<WatchedKeys, std::string> FindKeys() const;
    // The object `_place` names, or why it names none.
    std::variant<SceneObject*, std::string> FindPlace() const;
    bool Meets(const std::string& spelling) const;

    SceneObject* place_ = nullptr;
    std::optional<WatchedKeys> keys_;
    std::optional<double> lastLook_;
    bool done_ = false;
};

}  // namespace lifelong
