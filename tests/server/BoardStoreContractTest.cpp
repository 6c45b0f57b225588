// One contract for the boards' storage, run on SQLite and on a real PostgreSQL: the best score
// per install and board, the order and ranks (against a count made by hand over random boards),
// the neighbours, removal, texts kept byte for byte, and posts racing from several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <thread>

#include "BoardBackends.h"

namespace lifelong {
namespace {

constexpr const char* kRichest = "richest_players";
constexpr const char* kLevel = "highest_level";

// Each test runs once per back end on empty storage, so the tests can reuse the same small install
// numbers.
class BoardStoreContract : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // For PostgreSQL this drops the tables of the one shared database, so two of these tests
        // must not run against it at the same time.
        const auto database = BoardBackend::Database(GetParam());
        // Nothing means no database to be had, while the empty text SQLite gets is a valid answer.
        // Skipping in SetUp also keeps the test's body from running.
        if (!database) GTEST_SKIP() << "no PostgreSQL here (tools/with-postgres gives one)";
        folder_ = BoardBackend::FreshFolder();
        store_ = BoardBackend::Open(*database, folder_);
        ASSERT_TRUE(store_);
    }
    void TearDown() override {
        // Runs after a skipped SetUp too, when there is neither store nor folder. The store is
        // closed first, so that its files are no longer in use when the folder goes.
        store_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // An empty outcome means the storage failed, which is reported with its last error; the
    // default value lets the test go on to its other checks.
    PostOutcome Post(const std::string& board, std::uint64_t install, std::int64_t score, std::int64_t at = 1000,
                     const std::string& name = "Ada", const std::string& country = "Poland") {
        const auto outcome = store_->Post({board, InstallId(install), name, country, score, at});
        EXPECT_TRUE(outcome) << store_->LastError();
        return outcome.value_or(PostOutcome{});
    }
    // Two layers of optional: the outer one is empty when the storage fails, the inner one when
    // the install has no entry on the board. This helper wants both filled, so tests of a missing
    // install call the store directly.
    Standing StandingOf(const std::string& board, std::uint64_t install, int neighbours = 2) {
        const auto standing = store_->StandingOf(board, InstallId(install), neighbours);
        EXPECT_TRUE(standing && *standing) << "install " << install << " has no standing";
        return standing && *standing ? **standing : Standing{};
    }
    // Viewer 0 stands for nobody, which is why the tests number their installs from 1.
    std::vector<RankedEntry> Top(const std::string& board, int limit = 50, std::uint64_t viewer = 0) {
        const auto top = store_->Top(board, limit, viewer ? InstallId(viewer) : "");
        EXPECT_TRUE(top);
        return top.value_or(std::vector<RankedEntry>{});
    }

    std::filesystem::path folder_;
    std::unique_ptr<BoardStore> store_;
};

TEST_P(BoardStoreContract, KeepsTheBestScoreOfEachInstallAndBoardWithTheLatestNameAndCountry) {
    EXPECT_TRUE(Post(kRichest, 1, 500).improved);
    // The lower score changes nothing but the name and country, which follow the latest post;
    // `best` gives the kept 500, not the posted 300.
    const PostOutcome lower = Post(kRichest, 1, 300, 2000, "Ada Lovelace", "Portugal");
    EXPECT_FALSE(lower.improved);
    EXPECT_EQ(lower.best, 500);
    EXPECT_TRUE(Post(kLevel, 1, 7).improved);  // another board is another entry
    const std::vector<RankedEntry> top = Top(kRichest);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 500);
    EXPECT_EQ(top[0].name, "Ada Lovelace");
    EXPECT_EQ(top[0].country, "Portugal");
    EXPECT_EQ(Post(kRichest, 1, 501).best, 501);
    EXPECT_EQ(store_->Count(kRichest), 1);
    EXPECT_EQ(store_->Count(kLevel), 1);
}

TEST_P(BoardStoreContract, OrdersByScoreThenByWhoReachedItFirstAndEqualScoresShareARank) {
    Post(kRichest, 1, 100, 1000);
    Post(kRichest, 2, 300, 2000);
    Post(kRichest, 3, 300, 1500);  // reached 300 before install 2
    Post(kRichest, 4, 50, 900);
    const std::vector<RankedEntry> top = Top(kRichest, 50, 2);
    ASSERT_EQ(top.size(), 4u);
    // A rank is one more than the number of higher scores: two entries share 1, the next has two
    // above it and gets 3, then 4.
    const std::vector<std::pair<std::int64_t, std::int64_t>> rankAndScore = {{1, 300}, {1, 300}, {3, 100}, {4, 50}};
    for (std::size_t i = 0; i < top.size(); ++i) {
        EXPECT_EQ(top[i].rank, rankAndScore[i].first) << i;
        EXPECT_EQ(top[i].score, rankAndScore[i].second) << i;
    }
    EXPECT_FALSE(top[0].own);
    EXPECT_TRUE(top[1].own);  // install 2, second of the two at 300
    EXPECT_EQ(Top(kRichest, 2).size(), 2u);
}

TEST_P(BoardStoreContract, AStandingHasTheRankTheCountAndTheNearestEntriesEachSide) {
    // Install n scores n times 10, so install 4 with 40 has 50, 60 and 70 above it and ranks
    // fourth of seven. With two neighbours a side, the 70 is left out.
    for (std::uint64_t install = 1; install <= 7; ++install) Post(kLevel, install, static_cast<std::int64_t>(install) * 10);
    const Standing middle = StandingOf(kLevel, 4);
    EXPECT_EQ(middle.entry.rank, 4);
    EXPECT_EQ(middle.entry.score, 40);
    EXPECT_TRUE(middle.entry.own);
    EXPECT_EQ(middle.of, 7);
    ASSERT_EQ(middle.above.size(), 2u);
    EXPECT_EQ(middle.above[0].score, 60);  // nearest last
    EXPECT_EQ(middle.above[0].rank, 2);
    EXPECT_EQ(middle.above[1].score, 50);
    ASSERT_EQ(middle.below.size(), 2u);
    EXPECT_EQ(middle.below[0].score, 30);  // nearest first
    EXPECT_EQ(middle.below[0].rank, 5);
    const Standing first = StandingOf(kLevel, 7);
    EXPECT_EQ(first.entry.rank, 1);
    EXPECT_TRUE(first.above.empty());
    const auto nobody = store_->StandingOf(kLevel, InstallId(99), 2);
    ASSERT_TRUE(nobody);
    EXPECT_FALSE(*nobody);
}

// Scores spread over every byte of the count tree, with ties, moved and removed at random: each
// rank is what counting the board by hand gives.
TEST_P(BoardStoreContract, RanksAreThoseOfCountingTheBoardByHand) {
    // A fixed seed gives the same posts on both back ends and on every run, so a failure can be
    // repeated.
    std::mt19937_64 random(7);
    std::map<std::uint64_t, std::int64_t> best;
    auto draw = [&random]() -> std::int64_t {
        switch (random() % 4) {
        case 0: return static_cast<std::int64_t>(random() % 5);  // ties at the bottom
        case 1: return static_cast<std::int64_t>(random() % 70'000);
        case 2: return static_cast<std::int64_t>(random() % (std::int64_t{1} << 40));
        default: return static_cast<std::int64_t>(random() >> 2);  // up to the top bytes
        }
    };
    // Twice as many posts as installs, so installs come up again, sometimes with a lower score
    // that must not count.
    for (int i = 0; i < 240; ++i) {
        const std::uint64_t install = 1 + random() % 120;
        const std::int64_t score = draw();
        Post(kRichest, install, score, 1000 + i);
        // The right side is evaluated before the left, so `count` sees whether the install was
        // there before this post.
        best[install] = std::max(best.count(install) ? best[install] : score, score);
    }
    for (std::uint64_t install = 1; install <= 120; install += 7) {
        // Installs the draw never picked have no entry and are passed over. The others posted to
        // one board only, so each removal takes exactly one entry.
        if (!best.erase(install)) continue;
        EXPECT_EQ(store_->RemoveInstall(InstallId(install)), 1);
    }
    EXPECT_EQ(store_->Count(kRichest), static_cast<std::int64_t>(best.size()));
    for (const auto& [install, score] : best) {
        // Counts strictly higher scores, so ties get the same rank here as in the store.
        const auto higher = std::count_if(best.begin(), best.end(), [&](const auto& other) { return other.second > score; });
        EXPECT_EQ(StandingOf(kRichest, install).entry.rank, higher + 1) << "install " << install << " score " << score;
    }
}

TEST_P(BoardStoreContract, RemovingAnInstallTakesItsEntriesFromEveryBoardAndItsFirstPost) {
    Post(kRichest, 1, 900, 5000);
    Post(kLevel, 1, 9, 5000);
    Post(kRichest, 2, 100, 6000);
    Post(kRichest, 1, 950, 9000);
    // The first post's time stays 5000 although the same install posted again at 9000.
    EXPECT_EQ(store_->FirstPostOf(InstallId(1)), std::optional<std::int64_t>(5000));
    // The result is the number of entries removed, one from each of two boards. Install 2 then
    // moves up from second to first, so the ranks have to forget the removed score too.
    EXPECT_EQ(store_->RemoveInstall(InstallId(1)), 2);
    EXPECT_EQ(store_->Count(kRichest), 1);
    EXPECT_EQ(store_->Count(kLevel), 0);
    EXPECT_EQ(StandingOf(kRichest, 2).entry.rank, 1);
    const auto firstPost = store_->FirstPostOf(InstallId(1));
    ASSERT_TRUE(firstPost);
    EXPECT_FALSE(*firstPost);
    EXPECT_EQ(store_->RemoveInstall(InstallId(1)), 0);
}

TEST_P(BoardStoreContract, TextsComeBackByteForByte) {
    const std::vector<std::string> names = {"Robert'); DROP TABLE board_entries;--", "<b>bold</b> & \"quoted\"",
                                            "Zoë 😀 Ünal", "$1 ?1 %s \\N", "Łukasz Żółć"};
    // Falling scores keep the entries in the order of the list. The countries are the same texts
    // in reverse, so swapping the name and country columns would show.
    for (std::size_t i = 0; i < names.size(); ++i) {
        Post(kRichest, i + 1, static_cast<std::int64_t>(100 - i), 1000, names[i], names[names.size() - 1 - i]);
    }
    const std::vector<RankedEntry> top = Top(kRichest);
    ASSERT_EQ(top.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(top[i].name, names[i]);
        EXPECT_EQ(top[i].country, names[names.size() - 1 - i]);
    }
}

// Eight threads post for the same installs at once: each ends with its highest score, counted once.
TEST_P(BoardStoreContract, RacingPostsKeepTheHighestAndCountEachInstallOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // `t` is captured by value, since the loop goes on changing it while the threads run. Open
        // asks for four sessions by default, so the eight threads outnumber them.
        threads.emplace_back([this, t] {
            for (int i = 0; i < 40; ++i) {
                const std::uint64_t install = 1 + static_cast<std::uint64_t>(i % 10);
                const auto outcome =
                    store_->Post({kRichest, InstallId(install), "Racer", "", std::int64_t{t} * 1000 + i, 1000 + i});
                EXPECT_TRUE(outcome) << store_->LastError();
            }
        });
    }
    // All threads end before the board is read and before TearDown closes the store they use.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(store_->Count(kRichest), 10);
    for (std::uint64_t install = 1; install <= 10; ++install) {
        const Standing standing = StandingOf(kRichest, install);
        // The best comes from the last thread, t = 7, in its last round over the installs, i = 30
        // to 39. Install 4 is reached at i = 33 and so ends with 7033. The 320 posts leave only
        // ten entries.
        EXPECT_EQ(standing.entry.score, 7000 + 30 + static_cast<std::int64_t>(install - 1)) << install;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, BoardStoreContract,
                         testing::Values(std::string(BoardBackend::kSqlite), std::string(BoardBackend::kPostgres)),
                         BackendName);

}  // namespace
}  // namespace lifelong
