// The host on the shipped game: a player who leaves the main screen alone costs the save nothing
// but the market's moving prices and the life story's sample of each minute.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "platform/StandardServices.h"
#include "platform/TurnWriter.h"
#include "business/CompanyStock.h"
#include "business/Cryptocurrency.h"
#include "content/ContentReading.h"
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

// A turn with its object ids counted from its screen's first object, since every object of the
// process takes the next id.
std::string NumberedFrom(const std::string& turn, std::uint32_t firstId) {
    static const std::regex kIdField("\"(id|parent)\":([0-9]+)");
    std::string out;
    auto last = turn.cbegin();
    for (std::sregex_iterator it(turn.begin(), turn.end(), kIdField), end; it != end; ++it) {
        const std::smatch& match = *it;
        out.append(last, match[0].first);
        const std::uint32_t id = static_cast<std::uint32_t>(std::stoul(match[2].str()));
        out += "\"" + match[1].str() + "\":" + std::to_string(id >= firstId ? id - firstId : id);
        last = match[0].second;
    }
    return out.append(last, turn.cend());
}

// The shipped game started on fresh services, in one call or as the page does, its screen built
// a part at a time and then started: the first turn it writes and what it saved.
struct FirstTurn {
    std::string turn;
    std::vector<StoreEntry> saved;
};

FirstTurn StartShipped(const Content& content, bool inParts) {
    StandardServices services;
    services.UseTexts(content.Resources());
    GameHost host(services, content);
    if (inParts) {
        host.BeginBuild();
        int parts = 1;
        while (host.BuildStep()) ++parts;
        EXPECT_GT(parts, 3) << "the layout's root and its children, the catalogues, the checks";
        EXPECT_FALSE(host.BuildError().has_value());
        host.StartScreen();
    } else {
        EXPECT_FALSE(host.Start().has_value());
    }
    Screen& screen = host.GetScreen();
    const auto next = services.scheduler->SecondsToNextTimer();
    const std::string turn =
        WriteTurn(screen, screen.Changes().Take(), next ? *next * 1000.0 : -1.0, services.scheduler->HasFrameCalls());
    return {NumberedFrom(turn, screen.Root().Id()), services.store->Entries()};
}

TEST(GameHostTest, AStartInPartsWritesTheSameFirstTurnAsOneCall) {
    std::string error;
    auto source = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, error);
    ASSERT_TRUE(source) << error;
    auto parsed = Content::Parse(*source);
    ASSERT_TRUE(std::holds_alternative<Content>(parsed));
    const Content& content = std::get<Content>(parsed);
    // The page reads the content a file at a time.
    ContentReading reading(*source);
    int files = 1;
    while (reading.Step()) ++files;
    EXPECT_GT(files, 10) << "a step for each JSON file";
    auto readInSteps = reading.Finish();
    ASSERT_TRUE(std::holds_alternative<Content>(readInSteps));

    const FirstTurn once = StartShipped(content, false);
    const FirstTurn parts = StartShipped(std::get<Content>(readInSteps), true);
    EXPECT_GT(once.turn.size(), 100000u) << "the first turn creates the whole screen";
    EXPECT_EQ(parts.turn, once.turn);
    EXPECT_TRUE(ChangedKeys(once.saved, parts.saved).empty());
}

}  // namespace
}  // namespace lifelong::test
