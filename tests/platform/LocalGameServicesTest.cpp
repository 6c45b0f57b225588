// Our own game-services client: the best score of each life per leaderboard, a new row when
// the saved game starts a new life, the best 20 rows, first unlock dates of achievements, the
// table from game names to service identifiers, and what it hands to the screens.
#include "platform/LocalGameServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/MemoryStore.h"

namespace lifelong {
namespace {

using Unlocks = std::vector<std::pair<std::string, std::string>>;

// Remembers what the client asked the screens to show.
class RecordingDisplay : public GameServicesDisplay {
public:
    void ShowLeaderboardScreen(const std::vector<LeaderboardView>& shown) override { boards.push_back(shown); }
    void ShowAchievementScreen(const Unlocks& shown) override { achievementScreens.push_back(shown); }
    void AchievementUnlocked(const std::string& achievement) override { notices.push_back(achievement); }

    // One entry for each call, holding all the boards handed over in it: boards[0][1] is the
    // second board of the first call.
    std::vector<std::vector<LeaderboardView>> boards;
    std::vector<Unlocks> achievementScreens;
    std::vector<std::string> notices;
};

// A leaderboard row in one comparable piece.
struct Row {
    int life;
    std::string name;
    std::int64_t score;
    std::string date;
    bool current;
    // The defaulted comparison takes in every field, so a wrong date or current flag fails a test
    // just as a wrong score does.
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by the type of its argument and uses it to print rows in a failed
// comparison. It has to stay in the namespace of Row to be found.
void PrintTo(const Row& row, std::ostream* out) {
    *out << "{life " << row.life << ", \"" << row.name << "\", " << row.score << ", " << row.date
         << (row.current ? ", this life}" : "}");
}

class LocalGameServicesTest : public ::testing::Test {
protected:
    // A new life as the game makes it: the saved game cleared, with a new player's name.
    void NewLife(const std::string& name) {
        // Only the saved game is cleared. The records keep the earlier rows and the count of
        // lives, so the next report finds no life number and takes the next one.
        game_.DeleteAll();
        client_.SetPlayerName(name);
    }

    // Turns the client's rows into comparable ones and keeps their order, so an expected list
    // checks the ranking too.
    std::vector<Row> Rows(std::string_view board) const {
        std::vector<Row> rows;
        for (const LeaderboardRow& row : client_.Leaderboard(board)) {
            rows.push_back({row.life, row.playerName, row.score, row.date, row.current});
        }
        return rows;
    }

    // The two stores and the date come before the client that is built on them. Members are made
    // in this order and destroyed in reverse, so client_ has to stay last.
    MemoryStore records_;
    MemoryStore game_;
    std::string today_ = "2026-12-23";
    // The date is read through the fixture at each call, so assigning today_ moves the client to
    // another day without making a new one.
    LocalGameServices client_{records_, game_, [this] { return today_; }};
};

// On the 23rd the best is 100. The 50 and the second 100 of the 24th change nothing, and 101 on
// the 25th replaces score and date together.
TEST_F(LocalGameServicesTest, KeepsTheBestScoreOfALifeWithItsDate) {
    client_.SetPlayerName("Ada");
    client_.ReportScore("richest_players", 100);
    today_ = "2026-12-24";
    client_.ReportScore("richest_players", 50);
    client_.ReportScore("richest_players", 100);  // a tie keeps the first date
    EXPECT_EQ(Rows("richest_players"), (std::vector<Row>{{1, "Ada", 100, "2026-12-23", true}}));
    today_ = "2026-12-25";
    client_.ReportScore("richest_players", 101);
    EXPECT_EQ(Rows("richest_players"), (std::vector<Row>{{1, "Ada", 101, "2026-12-25", true}}));
    // Each leaderboard keeps its own best.
    client_.ReportScore("highest_level", 3);
    EXPECT_EQ(Rows("highest_level"), (std::vector<Row>{{1, "Ada", 3, "2026-12-25", true}}));
    EXPECT_EQ(Rows("richest_players").front().score, 101);
}

// A best that began at 0 would lose the first score of -1, and one that took the smallest number
// for "no score yet" would lose kMin. The first report has to count whatever its value.
TEST_F(LocalGameServicesTest, ScoresAtTheEndsOfTheRangeAndBelowZeroAreKept) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t scores[] = {0, -1, kMin, kMax};
    for (std::int64_t score : scores) {
        SCOPED_TRACE(score);
        // Each score gets empty stores so that it is the first of its life. In shared ones -1
        // would lose to the 0 before it.
        MemoryStore records, game;
        LocalGameServices client(records, game, [] { return std::string("2026-01-01"); });
        client.ReportScore("richest_players", score);
        ASSERT_EQ(client.Leaderboard("richest_players").size(), 1u);
        EXPECT_EQ(client.Leaderboard("richest_players")[0].score, score);
        // A first score below zero is still this life's best until a better one comes.
        const std::int64_t better = score == kMax ? score : score + 1;
        // For kMax the second report repeats the same score, because adding one would overflow a
        // signed number. The other scores go up by one and must be replaced.
        client.ReportScore("richest_players", better);
        EXPECT_EQ(client.Leaderboard("richest_players")[0].score, better);
    }
}

// Life 1 keeps its 500 and its name but is no longer current. Life 2 starts with its own best, so
// 300 is kept although the player once had more.
TEST_F(LocalGameServicesTest, ClearedSavedGameIsANewLifeAndTheOldRowsStay) {
    client_.SetPlayerName("Ada");
    client_.ReportScore("richest_players", 500);
    NewLife("Ada Jr");
    today_ = "2027-01-02";
    client_.ReportScore("richest_players", 300);
    EXPECT_EQ(Rows("richest_players"), (std::vector<Row>{{1, "Ada", 500, "2026-12-23", false},
                                                         {2, "Ada Jr", 300, "2027-01-02", true}}));
    // The new life's number is in the saved game, so a restart goes on with it.
    EXPECT_EQ(kServicesLife.Get(game_), 2);
    // A second client on the same two stores plays the restart. It reads life 2 from the saved
    // game, so 900 replaces that life's 300 instead of adding a third row, and life 2 moves above
    // the 500 of life 1.
    LocalGameServices reopened(records_, game_, [] { return std::string("2027-01-03"); });
    reopened.ReportScore("richest_players", 900);
    EXPECT_EQ(reopened.Leaderboard("richest_players").size(), 2u);
    EXPECT_EQ(reopened.Leaderboard("richest_players")[0].life, 2);
    EXPECT_EQ(reopened.Leaderboard("richest_players")[0].score, 900);
}

// Name and score are updated apart: the report of 5 leaves the best at 10 but still writes the new
// name. A life that has been given no name is listed as "Unknown Player".
TEST_F(LocalGameServicesTest, RowCarriesTheNameTheLifeHadAtItsLastReport) {
    client_.ReportScore("richest_players", 10);
    EXPECT_EQ(client_.Leaderboard("richest_players")[0].playerName, "Unknown Player");
    client_.SetPlayerName("Grace");
    client_.ReportScore("richest_players", 5);  // not a better score, but the life has a name now
    EXPECT_EQ(client_.Leaderboard("richest_players")[0].playerName, "Grace");
    EXPECT_EQ(client_.Leaderboard("richest_players")[0].score, 10);
}

// A saved number is taken up only if it lies from 1 to the count of lives in the records. Any
// other number gives way to the count plus one: 9 with 4 lives becomes 5, -1 with 2 lives becomes
// 3, and 3 with no lives becomes 1.
TEST_F(LocalGameServicesTest, LifeNumberTheRecordsDoNotKnowStartsANewLife) {
    struct Case {
        const char* name;
        std::int32_t savedLife;  // what the saved game says
        std::int32_t lives;      // what the records say
        int expectedLife;
    };
    const Case cases[] = {
        {"records lost, save kept", 3, 0, 1},
        {"save from a life beyond the records", 9, 4, 5},
        {"no number", 0, 2, 3},
        {"a negative number", -1, 2, 3},
        {"a known life", 2, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore records, game;
        // With no lives the key is left out altogether, as in a store whose records are gone.
        if (c.lives > 0) records.SetInt("lives", c.lives);
        kServicesLife.Set(game, c.savedLife);
        LocalGameServices client(records, game, [] { return std::string("2026-01-01"); });
        client.ReportScore("highest_level", 4);
        const auto rows = client.Leaderboard("highest_level");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].life, c.expectedLife);
        EXPECT_TRUE(rows[0].current);
        EXPECT_EQ(kServicesLife.Get(game), c.expectedLife);
        // The count follows a new life upward but is not pulled down by a known one: a saved 9
        // with 4 lives leaves 5, and life 2 of 4 leaves 4.
        EXPECT_EQ(records.GetInt("lives", 0), std::max(c.lives, c.expectedLife));
    }
}

// Twenty-five lives are five more than a board shows, and the tie at 100 falls inside the shown
// part, so the cut and the order of ties are both seen.
TEST_F(LocalGameServicesTest, BoardShowsTheBestTwentyLivesBestFirstEarlierLifeOnTies) {
    // 25 lives worth ten times their number, but lives 21 and 22 tie with life 10.
    for (int life = 1; life <= 25; ++life) {
        NewLife("Player " + std::to_string(life));
        const std::int64_t score = life == 21 || life == 22 ? 100 : life * 10;
        client_.ReportScore("richest_players", score);
    }
    const auto rows = client_.Leaderboard("richest_players");
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0].life, 25);
    EXPECT_TRUE(rows[0].current);
    EXPECT_EQ(rows[0].playerName, "Player 25");
    // Neighbours must fall in score, or hold the same score with the earlier life first. Only the
    // top row may be current, since the last life made is also the best.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i - 1].score > rows[i].score ||
                    (rows[i - 1].score == rows[i].score && rows[i - 1].life < rows[i].life))
            << "row " << i;
        EXPECT_FALSE(rows[i].current);
    }
    // 25 to 23 and 20 to 11, then the three lives at 100 by life, then 9 down to 6.
    EXPECT_EQ(rows[12].life, 11);
    // Three rows (25 to 23) and ten rows (20 to 11) come first, so the tie starts at index 13. It
    // ends at 15, which leaves four places for lives 9 to 6, and lives 5 to 1 drop off.
    EXPECT_EQ(rows[13].life, 10);
    EXPECT_EQ(rows[14].life, 21);
    EXPECT_EQ(rows[15].life, 22);
    EXPECT_EQ(rows[16].life, 9);
    EXPECT_EQ(rows[19].life, 6);
}

// A score is kept as text under "board.", the identifier, a dot and the life. The rows below break
// that form one way at a time: no score in the text, empty text, a number instead of text, a life
// that is not a whole number, and a longer identifier that starts with the same letters.
TEST_F(LocalGameServicesTest, RecordsThatAreNotALifesScoreAreLeftOutAndReplaced) {
    client_.SetIdentifiers("richest_players=CgkIrich");
    // Life 1 has to be a known life here. Otherwise the report below would open life 3 and leave
    // the bad record of life 1 in place.
    kServicesLife.Set(game_, 1);
    records_.SetInt("lives", 2);
    records_.SetString("board.CgkIrich.1", "not a score");
    records_.SetString("board.CgkIrich.2", "");
    records_.SetInt("board.CgkIrich.3", 70);
    records_.SetString("board.CgkIrich.x", "40 2026-01-01");
    records_.SetString("board.CgkIrich.1junk", "50 2026-01-01");
    records_.SetString("board.CgkIrich.2.5", "60 2026-01-01");
    records_.SetString("board.CgkIrichest.4", "80 2026-01-01");
    EXPECT_TRUE(client_.Leaderboard("richest_players").empty());
    // The unreadable record of life 1 does not count as an earlier best, so even a score of 7
    // replaces it.
    client_.ReportScore("richest_players", 7);
    EXPECT_EQ(Rows("richest_players"), (std::vector<Row>{{1, "Unknown Player", 7, "2026-12-23", true}}));
}

TEST_F(LocalGameServicesTest, IdentifierTableNamesTheRecordsOfEachGameName) {
    // A line is split at its first equals sign, so polyglot gets "Cgk=Ipoly". Blanks and the
    // carriage return around name and identifier are dropped, and lines that are empty, start with
    // # or have no equals sign are passed over.
    client_.SetIdentifiers(
        "# services configuration\n"
        "richest_players = CgkIrich\r\n"
        "\n"
        "  rookie=CgkIrookie  \n"
        "no equals sign here\n"
        "#pro=CgkIcommented\n"
        "polyglot=Cgk=Ipoly");  // the last line has no line break
    client_.ReportScore("richest_players", 5);
    client_.ReportScore("highest_level", 2);
    client_.UnlockAchievement("rookie");
    client_.UnlockAchievement("pro");
    client_.UnlockAchievement("polyglot");
    // A name without a line of its own is its own identifier, which gives the keys for
    // highest_level and pro. The key of an achievement has no life at its end.
    for (const char* key : {"board.CgkIrich.1", "board.highest_level.1", "achievement.CgkIrookie", "achievement.pro",
                            "achievement.Cgk=Ipoly"}) {
        EXPECT_TRUE(records_.HasKey(key)) << key;
    }
    EXPECT_EQ(records_.GetString("board.CgkIrich.1", ""), "5 2026-12-23");
    EXPECT_EQ(Rows("richest_players").size(), 1u);
    EXPECT_EQ(Rows("highest_level").size(), 1u);
    EXPECT_EQ(client_.UnlockedOn("rookie"), "2026-12-23");
    EXPECT_EQ(client_.UnlockedOn("pro"), "2026-12-23");
}

// The record itself decides whether an unlock is new: the second one, months later, finds the
// first date and neither changes it nor notifies the display.
TEST_F(LocalGameServicesTest, AchievementKeepsItsFirstUnlockDateAndIsAnnouncedOnce) {
    RecordingDisplay display;
    client_.SetDisplay(&display);
    client_.SetIdentifiers("rookie=CgkIrookie\npolyglot=CgkIpoly\nlegend=CgkIlegend");
    EXPECT_EQ(client_.UnlockedOn("rookie"), "");
    client_.UnlockAchievement("rookie");
    today_ = "2027-05-01";
    client_.UnlockAchievement("rookie");
    client_.UnlockAchievement("polyglot");
    client_.UnlockAchievement("polyglot");
    // The display is told the game's names, not the identifiers that the records use.
    EXPECT_EQ(display.notices, (std::vector<std::string>{"rookie", "polyglot"}));
    EXPECT_EQ(client_.UnlockedOn("rookie"), "2026-12-23");
    // The list comes in alphabetical order, neither in the order of unlocking nor in that of the
    // table, and legend is absent because nothing unlocked it.
    EXPECT_EQ(client_.Unlocked(), (Unlocks{{"polyglot", "2027-05-01"}, {"rookie", "2026-12-23"}}));
    // Records belong to the player, not to one life.
    NewLife("Ada Jr");
    client_.UnlockAchievement("rookie");
    EXPECT_EQ(display.notices.size(), 2u);
    EXPECT_EQ(client_.UnlockedOn("rookie"), "2026-12-23");
}

// Listing goes back from the identifier in the record to the game's name. Where no line matches,
// the identifier is itself the name, so traveler must not be dropped.
TEST_F(LocalGameServicesTest, AchievementWithoutAnIdentifierLineIsListedByItsOwnName) {
    client_.SetIdentifiers("rookie=CgkIrookie");
    client_.UnlockAchievement("traveler");
    client_.UnlockAchievement("rookie");
    EXPECT_EQ(client_.UnlockedOn("traveler"), "2026-12-23");
    EXPECT_EQ(client_.Unlocked(), (Unlocks{{"rookie", "2026-12-23"}, {"traveler", "2026-12-23"}}));

    // The same has to hold for a client that was given no table at all.
    MemoryStore records, game;
    LocalGameServices untabled(records, game, [] { return std::string("2026-02-02"); });
    untabled.UnlockAchievement("pro");
    EXPECT_EQ(untabled.Unlocked(), (Unlocks{{"pro", "2026-02-02"}}));
}

// Section lines may have blanks or a carriage return around them, and the sections may come in
// either order. Names outside a section are no leaderboards, a repeated name is listed once, and b
// stays before a because the table says so.
TEST_F(LocalGameServicesTest, TheLeaderboardsAreTheNamesUnderTheirSectionInTableOrder) {
    struct Case {
        const char* name;
        const char* table;
        std::vector<std::string> boards;
    };
    const Case cases[] = {
        {"two sections", "[leaderboards]\nb=1\na=2\n[achievements]\nrookie=3\n", {"b", "a"}},
        {"achievements first", "[achievements]\nrookie=3\n [leaderboards] \r\nwealth=1\n", {"wealth"}},
        {"no sections", "richest_players=1\nrookie=2", {}},
        {"a name given twice", "[leaderboards]\na=1\na=2\n", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore records, game;
        LocalGameServices client(records, game, [] { return std::string("2026-12-23"); });
        client.SetIdentifiers(c.table);
        EXPECT_EQ(client.Leaderboards(), c.boards);
    }
}

TEST_F(LocalGameServicesTest, ScreensGetBothBoardsAndTheUnlockedAchievements) {
    // The sections matter here: without the leaderboards heading the client would have no boards
    // to hand over.
    client_.SetIdentifiers("[leaderboards]\nrichest_players=CgkIrich\nhighest_level=CgkIlevel\n[achievements]\nrookie=CgkIrookie");
    // Without screens nothing is shown and nothing breaks.
    client_.ShowLeaderboards();
    client_.ShowAchievements();
    client_.UnlockAchievement("rookie");

    RecordingDisplay display;
    client_.SetDisplay(&display);
    client_.SetPlayerName("Ada");
    client_.ReportScore("highest_level", 12);
    client_.ShowLeaderboards();
    client_.ShowAchievements();
    ASSERT_EQ(display.boards.size(), 1u);
    // A board without scores is handed over too, with no rows, so the display gets both boards in
    // table order after a single report.
    ASSERT_EQ(display.boards[0].size(), 2u);
    EXPECT_EQ(display.boards[0][0].name, "richest_players");
    EXPECT_TRUE(display.boards[0][0].rows.empty());
    EXPECT_EQ(display.boards[0][1].name, "highest_level");
    ASSERT_EQ(display.boards[0][1].rows.size(), 1u);
    EXPECT_EQ(display.boards[0][1].rows[0].score, 12);
    EXPECT_EQ(display.boards[0][1].rows[0].playerName, "Ada");
    EXPECT_EQ(display.achievementScreens, (std::vector<Unlocks>{{{"rookie", "2026-12-23"}}}));
    // The unlock before the screens were there is recorded, but was never announced.
    EXPECT_TRUE(display.notices.empty());

    // Null takes the display away again. The calls that follow must leave its counts as they were,
    // and legend is unlocked with nobody to tell.
    client_.SetDisplay(nullptr);
    client_.ShowLeaderboards();
    client_.UnlockAchievement("legend");
    EXPECT_EQ(display.boards.size(), 1u);
    EXPECT_TRUE(display.notices.empty());
}

}  // namespace
}  // namespace lifelong
