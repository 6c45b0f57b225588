// A goal's fields and the rules across them, its progress read from the keys it watches, and
// the lock over its place.
#include "goals/Goal.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/CoreKeys.h"
#include "core/Lock.h"
#include "goals/GoalWords.h"
#include "goals/GoalsKeys.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

bool IsGoalEvent(std::string_view event) {
    return std::find(std::begin(Goal::kEvents), std::end(Goal::kEvents), event) != std::end(Goal::kEvents);
}

std::string EventList() {
    std::string list;
    for (std::string_view event : Goal::kEvents) list += (list.empty() ? "" : ", ") + std::string(event);
    return list;
}

// Checks the fields that depend on what the key holds, which is known only after the key is found.
// A text is compared with _equals and a number with _reach, so filling the wrong one is reported
// instead of being ignored.
std::optional<FieldProblem> KeyProblem(const Goal& goal, const WatchedKeys& keys) {
    const bool text = keys.Type() == SavedType::String;
    const std::string key = "\"" + goal._key + "\"";
    if (text && goal._equals.empty()) {
        return FieldProblem{"_equals", key + " holds a text: say which text reaches the goal"};
    }
    if (!text && !goal._equals.empty()) {
        return FieldProblem{"_equals", key + " holds a number, which reaches the goal at \"_reach\""};
    }
    if (!keys.OfEveryEntry() && goal._count != 1) {
        return FieldProblem{"_count", "only a key of every entry (\"*\") counts entries"};
    }
    // The field's range keeps _count at 1 or more, so the cast cannot turn a negative number into
    // a huge one. Asking for 5 entries where 3 exist is refused, because no save could ever reach
    // it.
    if (keys.OfEveryEntry() && static_cast<std::size_t>(goal._count) > keys.Spellings().size()) {
        return FieldProblem{"_count", std::to_string(goal._count) + " entries asked for, and there are " +
                                          std::to_string(keys.Spellings().size())};
    }
    return std::nullopt;
}

// The key a goal reaches or watches rise, found and read the way its field asks.
std::optional<FieldProblem> WatchProblem(const Goal& goal) {
    // A goal reached by an event or an achievement has no key to look up, so a filled _of would
    // have no effect and is reported.
    if (goal._key.empty() && goal._rises.empty()) {
        if (goal._of.empty()) return std::nullopt;
        return FieldProblem{"_of", "names the kind of a key's entries, and the goal watches no key"};
    }
    // GoalProblem has already made sure that just one way is filled, so an empty _key means that
    // _rises is the one to look up.
    const bool rises = goal._key.empty();
    auto found = WatchedKeys::Find(goal.GetScreen(), rises ? goal._rises : goal._key, goal._of);
    if (auto* why = std::get_if<std::string>(&found)) return FieldProblem{rises ? "_rises" : "_key", *why};
    const WatchedKeys& keys = std::get<WatchedKeys>(found);
    if (!rises) return KeyProblem(goal, keys);
    // RoseSinceLastLook compares a single number with its former value, so a text or a key of
    // every entry has nothing it could compare.
    if (keys.Type() == SavedType::String || keys.OfEveryEntry()) {
        return FieldProblem{"_rises", "\"" + goal._rises + "\" must be one number to rise"};
    }
    return std::nullopt;
}

// Each language's words are one text, or one per form of its counted words.
std::optional<FieldProblem> TextProblem(const Goal& goal) {
    // Goes through every language, not just the one in use, so a wrong translation is found
    // whichever language the game runs in.
    for (const LanguageRow& row : kLanguages) {
        const std::size_t forms = TextForms(goal._text.In(row.language)).size();
        const std::size_t counted = GoalWordFormCount(row.language);
        // A text without "|" has one form and passes in every language, even one that counts with
        // three.
        if (forms != 1 && forms != counted) {
            return FieldProblem{"_text", std::string(row.name) + " counts with " + std::to_string(counted) +
                                             " forms, and the text has " + std::to_string(forms)};
        }
    }
    return std::nullopt;
}

// Returns the first problem found. The order matters: WatchProblem relies on the count of ways
// having been checked before it.
std::optional<FieldProblem> GoalProblem(const Goal& goal, const std::variant<SceneObject*, std::string>& place) {
    if (auto* why = std::get_if<std::string>(&place)) return FieldProblem{"_place", *why};
    // Each filled field adds 1, so both a goal with no way (0) and one with _key and _event
    // together (2) are refused.
    const int ways = !goal._key.empty() + !goal._rises.empty() + !goal._event.empty() + !goal._achievement.empty();
    if (ways != 1) {
        return FieldProblem{"_key", "a goal is reached one way: one of _key, _rises, _event and _achievement"};
    }
    if (!goal._event.empty() && !IsGoalEvent(goal._event)) {
        return FieldProblem{"_event", "no event \"" + goal._event + "\" reaches a goal; these do: " + EventList()};
    }
    if (auto problem = WatchProblem(goal)) return problem;
    return TextProblem(goal);
}

}  // namespace

void Goal::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Goal>(); });
    using G = Goal;
    // The lower bound of 1 on _reach and _count is relied on elsewhere: Progress clamps between 0
    // and _reach, and a target of 0 would count as met from the start.
    type.fields = {
        StringField("_name", &G::_name),
        TextsField("_text", &G::_text),
        StringField("_place", &G::_place),
        StringField("_key", &G::_key, false),
        StringField("_of", &G::_of, false),
        StringField("_equals", &G::_equals, false),
        IntField("_reach", &G::_reach, 1, INT32_MAX, false),
        IntField("_count", &G::_count, 1, INT32_MAX, false),
        StringField("_rises", &G::_rises, false),
        StringField("_event", &G::_event, false),
        NamedField("_achievement", &G::_achievement, NamedIn::Achievement, false),
    };
    type.check = [](const Component& c) {
        const Goal& goal = static_cast<const Goal&>(c);
        // FindPlace is private, so it is called here, inside a member of Goal, and its result is
        // handed to the free function.
        return GoalProblem(goal, goal.FindPlace());
    };
}

// An entry's name is its kind's to keep apart; where two share one, the first is the place.
std::variant<SceneObject*, std::string> Goal::FindPlace() const {
    Screen& screen = GetScreen();
    const std::size_t colon = _place.find(':');
    // Without a colon the name is that of a layout object and must be unique, as nothing would
    // tell two of them apart.
    if (colon == std::string::npos) {
        const std::span<SceneObject* const> named = screen.AllNamed(_place);
        if (named.size() == 1) return named.front();
        if (named.empty()) return "no object named " + _place;
        return std::to_string(named.size()) + " objects are named " + _place;
    }
    // Only the first colon splits, so a name may hold more of them: "A:B:C" is the kind "A" and
    // the name "B:C".
    const std::string kind = _place.substr(0, colon), name = _place.substr(colon + 1);
    for (const Component* entry : screen.ComponentsOfType(kind)) {
        if (entry->ContentName() == name) return &entry->Object();
    }
    return "no " + kind + " named " + name;
}

// Prefers _key to _rises, as Way does. Call it only when one of the two is filled.
std::variant<WatchedKeys, std::string> Goal::FindKeys() const {
    return WatchedKeys::Find(GetScreen(), _key.empty() ? _rises : _key, _of);
}

// Can run again on the same goal: each private field is set anew, so nothing from an earlier load
// remains. A place or key that is not found leaves its field empty instead of failing, and the
// methods below allow for that.
void Goal::LoadDatas() {
    // Only a saved 1 means done, which is the value MarkDone writes.
    done_ = kGoalDone.Get(*Platform().store, _name) == 1;
    auto place = FindPlace();
    place_ = std::holds_alternative<SceneObject*>(place) ? std::get<SceneObject*>(place) : nullptr;
    keys_.reset();
    // Forgetting the last look keeps a difference between two loads from counting as a rise.
    lastLook_.reset();
    if (_key.empty() && _rises.empty()) return;
    auto found = FindKeys();
    if (auto* keys = std::get_if<WatchedKeys>(&found)) keys_ = std::move(*keys);
}

// The first filled field decides. ByAchievement is also the answer when none is filled, a case
// that GoalProblem refuses.
Goal::Reached Goal::Way() const {
    if (!_key.empty()) return Reached::ByKey;
    if (!_rises.empty()) return Reached::ByRise;
    if (!_event.empty()) return Reached::ByEvent;
    return Reached::ByAchievement;
}

// Sets both the flag that Done answers from and the saved mark that the next LoadDatas reads. The
// mark is saved under _name, so renaming a goal loses it.
void Goal::MarkDone() {
    done_ = true;
    kGoalDone.Set(*Platform().store, _name, 1);
}

// Needs keys_ to be set, which Progress checks before calling. A number with no value does not
// meet the goal, and one exactly at _reach does.
bool Goal::Meets(const std::string& spelling) const {
    const KeyValueStore& store = *Platform().store;
    if (keys_->Type() == SavedType::String) return keys_->Text(store, spelling) == _equals;
    const std::optional<double> value = keys_->Number(store, spelling);
    return value && *value >= _reach;
}

GoalProgress Goal::Progress() const {
    if (Way() != Reached::ByKey || !keys_) return {0, 1};
    if (keys_->OfEveryEntry()) {
        // Counts the entries that meet the goal one by one; their values are not added up. With
        // _count 5 and 7 entries meeting it, the result is capped to 5 of 5.
        const auto meeting = std::count_if(keys_->Spellings().begin(), keys_->Spellings().end(),
                                           [this](const std::string& spelling) { return Meets(spelling); });
        return {std::min<std::int64_t>(meeting, _count), _count};
    }
    const std::string& spelling = keys_->Spellings().front();
    if (keys_->Type() == SavedType::String) return {Meets(spelling) ? 1 : 0, 1};
    // A damaged value (not a number, below nothing) shows as no progress.
    const std::optional<double> value = keys_->Number(*Platform().store, spelling);
    // The finite test has to come first, because converting a NaN to an integer is undefined. With
    // _reach 100, a saved 250 shows as 100 and a saved -3 as 0.
    const double reached = value && std::isfinite(*value) ? std::clamp(*value, 0.0, static_cast<double>(_reach)) : 0.0;
    // The fraction is cut off, not rounded: 99.9 of 100 shows as 99 and is not yet reached.
    return {static_cast<std::int64_t>(reached), _reach};
}

bool Goal::MetBySavedValues() const {
    const GoalProgress progress = Progress();
    // Progress caps what is reached at the target, so this holds exactly when the two are equal,
    // and a goal counts as met just when its shown progress is full.
    return Way() == Reached::ByKey && keys_ && progress.reached >= progress.target;
}

// Each call uses up the rise it reports: a second call with the number unchanged returns false.
// Call it once per look and share the answer.
bool Goal::RoseSinceLastLook() {
    if (Way() != Reached::ByRise || !keys_) return false;
    const std::optional<double> now = keys_->Number(*Platform().store, keys_->Spellings().front());
    const bool rose = now && lastLook_ && *now > *lastLook_;
    // Remembered after a fall as well, so a rise is measured from the latest value and not from
    // the highest: looks at 40, 30 and 35 report a rise at 35. A missing value clears the memory,
    // and the look after it only remembers again.
    lastLook_ = now;
    return rose;
}

bool Goal::ReachedBy(std::string_view event, const SceneObject* pressed) const {
    if (Way() != Reached::ByEvent || event != _event) return false;
    // Starts at the pressed object itself, so the place may be the button or anything around it.
    // With nothing pressed, or with no place found, the loop ends without a match.
    for (const SceneObject* o = pressed; o; o = o->Parent()) {
        if (o == place_) return true;
    }
    return false;
}

// A lock covers its siblings: the place is locked by one among its own children or those of
// any object it lies in, until the saved level reaches the lock's. Read from the level saved,
// not from the lock's overlay, the card says the same before the start-up load lifts it.
std::optional<int> Goal::LockedUntil() const {
    const std::int32_t level = kLevel.Get(*Platform().store);
    // Climbs from the place outwards and returns the first lock still closed, so the nearest one
    // is named even if one further out asks for a higher level. At level 3 a lock of 5 returns 5,
    // while a lock of 3 is open. Without a place there is no lock.
    for (const SceneObject* o = place_; o; o = o->Parent()) {
        for (const auto& child : o->Children()) {
            const Lock* lock = child->GetComponent<Lock>();
            if (lock && lock->unlockLevel > level) return lock->unlockLevel;
        }
    }
    return std::nullopt;
}

std::string Goal::Words() const {
    const Services& services = Platform();
    // The words agree with the target and not with what is reached so far, so they stay the same
    // while the goal progresses. For a goal without a key the target is 1.
    return CountedWords(_text.GetText(), services.language, Progress().target, services.culture);
}

}  // namespace lifelong
