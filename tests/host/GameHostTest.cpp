// The host on the shipped game: a player who leaves the main screen alone costs the save nothing
// but the market's moving prices and the life story's sample of each minute.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "business/CompanyStock.h"
#include "business/Cryptocurrency.h"
#include "player/LifeStoryKeys.h"

namespace lifelong::test {
namespace {

std::uint64_t WritesOfBothStores(RunnerGame& game) { return game.Store().Writes() + game.Records().Writes(); }

// The bare names of the share and coin rows, under which their prices are saved.
std::set<std::string> MarketPriceKeys(RunnerGame& game) {
    std::set<std::string> keys;
    for (const MarketEntry* entry : game.GetScreen().All<CompanyStock>()) keys.insert(entry->_name);
    for (const MarketEntry* entry : game.GetScreen().All<Cryptocurrency>()) keys.insert(entry->_name);
    return keys;
}

// The keys added, removed or given another value between two listings of a store.
std::vector<std::string> ChangedKeys(const std::vector<StoreEntry>& before, const std::vector<StoreEntry>& after) {
    std::map<std::string, const StoredValue*> was, is;
    for (const StoreEntry& entry : before) was[entry.key] = &entry.value;
    for (const StoreEntry& entry : after) is[entry.key] = &entry.value;
    std::vector<std::string> changed;
    for (const auto& [key, value] : is) {
        auto old = was.find(key);
        if (old == was.end() || !SameStoredValue(*old->second, *value)) changed.push_back(key);
    }
    for (const auto& [key, value] : was) {
        if (!is.count(key)) changed.push_back(key);
    }
    return changed;
}

bool HasKeyStartingWith(const KeyValueStore& store, std::string_view prefix) {
    for (const StoreEntry& entry : store.Entries()) {
        if (entry.key.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

TEST(GameHostTest, AnIdleMinuteOnTheMainScreenWritesNothing) {
    RunnerGame game;
    game.Load();
    game.Run("type @nameInput Ada");
    game.Run("select @countriesDropdown 1");
    game.Run("click >StartGame");
    // Long enough for the first wealth report, which records a new life's first score.
    game.Wait(10);
    ASSERT_FALSE(game.At("@startPanel").ActiveInHierarchy());
    ASSERT_TRUE(HasKeyStartingWith(game.Records(), "board."));

    // The market's prices step every 5 s and are saved as they move; nothing else is written
    // but the minute's sample (its hour's key and the count of minutes), and a price that stays
    // where it was writes nothing.
    const std::set<std::string> prices = MarketPriceKeys(game);
    std::set<std::string> story = {std::string(kStoryMinutes.name)};
    for (const SavedString& block : kStoryBlocks) story.insert(std::string(block.name));
    int storyWrites = 0;
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE("price step " + std::to_string(step + 1));
        const std::vector<StoreEntry> saved = game.Store().Entries();
        const std::uint64_t before = WritesOfBothStores(game);
        game.Wait(5);
        const std::vector<std::string> changed = ChangedKeys(saved, game.Store().Entries());
        EXPECT_EQ(WritesOfBothStores(game) - before, changed.size());
        for (const std::string& key : changed) {
            if (story.count(key)) ++storyWrites;
            else EXPECT_TRUE(prices.count(key)) << key << " was written";
        }
    }
    EXPECT_EQ(storyWrites, 2) << "one sample in the minute";
}

}  // namespace
}  // namespace lifelong::test
