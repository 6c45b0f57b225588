// Records: "lives" (how many lives so far), "life.<n>.name", "board.<id>.<n>" = "<score> <date>",
// "achievement.<id>" = date of the first unlock.
#include "platform/LocalGameServices.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>

namespace lifelong {

namespace {

// Succeeds only when the number uses up the whole text: "12" parses, while "12x", " 12", "+12" and
// an empty text fail, as does a number too large for T. On failure `value` keeps what it held.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Both stores are held by reference, so they must outlive this object.
LocalGameServices::LocalGameServices(KeyValueStore& records, KeyValueStore& game, std::function<std::string()> today)
    : records_(records), game_(game), today_(std::move(today)) {}

// Adds to what earlier calls loaded: a name given again takes the new identifier but keeps its
// place among the leaderboards.
void LocalGameServices::SetIdentifiers(const std::string& table) {
    auto trim = [](std::string text) {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
        while (!text.empty() && text.front() == ' ') text.erase(text.begin());
        return text;
    };
    bool inLeaderboards = false;
    std::size_t start = 0;
    while (start < table.size()) {
        std::size_t end = table.find('\n', start);
        // The last line may lack its newline; it then runs to the end of the table.
        if (end == std::string::npos) end = table.size();
        const std::string line = trim(table.substr(start, end - start));
        const std::size_t equals = line.find('=');
        if (!line.empty() && line[0] == '[') {
            inLeaderboards = line == kLeaderboardsSection;
        } else if (equals != std::string::npos && !line.empty() && line[0] != '#') {
            const std::string name = trim(line.substr(0, equals));
            // Split at the first '=' only, so an identifier may itself contain one.
            ids_[name] = trim(line.substr(equals + 1));
            if (inLeaderboards && std::find(leaderboards_.begin(), leaderboards_.end(), name) == leaderboards_.end()) {
                leaderboards_.push_back(name);
            }
        }
        start = end + 1;
    }
}

// Record keys are built from the result, so giving a name another identifier leaves its earlier
// records under the old key.
std::string LocalGameServices::Id(std::string_view name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? std::string(name) : it->second;
}

// The saved game carries the number of its life; when the saved game has been cleared
// (a new life) the number is gone and the next one is given.
int LocalGameServices::CurrentLife() {
    int life = kServicesLife.Get(game_);
    // A number above "lives" was never given by these records, so it is replaced too: with "lives"
    // at 3, a saved 5 becomes 4.
    if (life <= 0 || life > records_.GetInt("lives", 0)) {
        life = records_.GetInt("lives", 0) + 1;
        records_.SetInt("lives", life);
        kServicesLife.Set(game_, life);
    }
    // Done on each score report, so a renamed player's row follows the latest name; the store
    // drops the write when the name is unchanged.
    records_.SetString("life." + std::to_string(life) + ".name", playerName_);
    return life;
}

void LocalGameServices::ReportScore(std::string_view leaderboard, std::int64_t score) {
    const int life = CurrentLife();
    const std::string key = "board." + Id(leaderboard) + "." + std::to_string(life);
    const std::string saved = records_.GetString(key, "");
    std::int64_t best = 0;
    // A missing record reads as empty and fails to parse, so a life's first score is recorded even
    // when it is zero or negative.
    const bool hasBest = ParseWhole(std::string_view(saved).substr(0, saved.find(' ')), best);
    // An equal score keeps the earlier date: after "500 <date>", another 500 changes nothing, and
    // 501 replaces both parts.
    if (hasBest && best >= score) return;
    records_.SetString(key, std::to_string(score) + " " + today_());
}

void LocalGameServices::UnlockAchievement(std::string_view achievement) {
    const std::string key = "achievement." + Id(achievement);
    if (records_.HasKey(key)) return;  // repeated unlocks are expected and change nothing
    records_.SetString(key, today_());
    if (display_) display_->AchievementUnlocked(std::string(achievement));
}

void LocalGameServices::ShowLeaderboards() {
    if (!display_) return;
    std::vector<LeaderboardView> boards;
    for (const std::string& name : leaderboards_) boards.push_back({name, Leaderboard(name)});
    display_->ShowLeaderboardScreen(boards);
}

void LocalGameServices::ShowAchievements() {
    if (display_) display_->ShowAchievementScreen(Unlocked());
}

std::vector<LeaderboardRow> LocalGameServices::Leaderboard(std::string_view leaderboard) const {
    const std::string prefix = "board." + Id(leaderboard) + ".";
    // Read directly rather than through CurrentLife, which could give out a new number: looking at
    // a board must not start a life.
    const int current = kServicesLife.Get(game_);
    std::vector<LeaderboardRow> rows;
    for (const StoreEntry& entry : records_.Entries()) {
        // The prefix ends in a dot, so board "a" does not pick up the records of board "ab".
        if (entry.key.compare(0, prefix.size(), prefix) != 0) continue;
        const auto* text = std::get_if<std::string>(&entry.value);
        if (!text) continue;
        LeaderboardRow row;
        const std::string lifeText = entry.key.substr(prefix.size());
        // Only whole numbers: "board.<id>.1x" or another board's "board.<id>.2.5" is not a life's row.
        if (!ParseWhole(lifeText, row.life)) continue;
        // Without a space the whole text is the score and the date stays empty.
        const std::size_t space = text->find(' ');
        if (!ParseWhole(std::string_view(*text).substr(0, space), row.score)) continue;
        row.date = space == std::string::npos ? "" : text->substr(space + 1);
        row.playerName = records_.GetString("life." + lifeText + ".name", kUnnamed);
        row.current = row.life == current;
        rows.push_back(std::move(row));
    }
    // Entries come in text order, where life 10 precedes life 2; this puts the highest score first
    // and, between equal scores, the earlier life.
    std::stable_sort(rows.begin(), rows.end(), [](const LeaderboardRow& a, const LeaderboardRow& b) {
        return a.score != b.score ? a.score > b.score : a.life < b.life;
    });
    // Cut only after sorting, so the best rows stay; the current life may not be among them.
    if (rows.size() > 20) rows.resize(20);
    return rows;
}

std::string LocalGameServices::UnlockedOn(std::string_view achievement) const {
    return records_.GetString("achievement." + Id(achievement), "");
}

std::vector<std::pair<std::string, std::string>> LocalGameServices::Unlocked() const {
    // Every unlock record, named through the table; a name without a line is its own identifier.
    std::map<std::string, std::string, std::less<>> names;
    // `emplace` keeps the first name for an identifier, so when two names share one, the
    // alphabetically first is shown.
    for (const auto& [name, id] : ids_) names.emplace(id, name);
    const std::string prefix = "achievement.";
    std::vector<std::pair<std::string, std::string>> unlocked;
    for (const StoreEntry& entry : records_.Entries()) {
        if (entry.key.compare(0, prefix.size(), prefix) != 0) continue;
        const auto* date = std::get_if<std::string>(&entry.value);
        // An empty date counts as locked, in keeping with UnlockedOn.
        if (!date || date->empty()) continue;
        const std::string id = entry.key.substr(prefix.size());
        const auto named = names.find(id);
        unlocked.emplace_back(named == names.end() ? id : named->second, *date);
    }
    // Entries arrive ordered by identifier, so they are sorted again by the names put in their
    // place.
    std::sort(unlocked.begin(), unlocked.end());
    return unlocked;
}

}  // namespace lifelong
