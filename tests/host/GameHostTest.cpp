// The host on the shipped game: a player who leaves the main screen alone costs the save nothing.
#include <gtest/gtest.h>

#include "../support/GameFixture.h"

namespace lifelong::test {
namespace {

std::uint64_t WritesOfBothStores(RunnerGame& game) { return game.Store().Writes() + game.Records().Writes(); }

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

    const std::uint64_t before = WritesOfBothStores(game);
    game.Wait(60);
    EXPECT_EQ(WritesOfBothStores(game) - before, 0u);
}

}  // namespace
}  // namespace lifelong::test
