// The game's side of the game services: the wealth report's whole-number score, signing in at
// start, the buttons of the services' screens, the leaderboard and achievement screens our
// local client draws, and the notice of a first unlock.
#include "rewards/GameServicesManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"

namespace lifelong {
namespace {

using test::RunnerGame;

// A services client that writes down what the game asked of it.
class RecordingClient : public GameServices {
public:
    bool IsRuntimeInitialised() const override { return runtime; }
    // Sets the flag at once, so the next IsRuntimeInitialised answers true and a later start with
    // this same client finds the runtime already up.
    void InitialiseRuntime() override {
        calls.push_back("runtime");
        runtime = true;
    }
    bool IsInitialised() const override { return signedIn; }
    // Answers within the call. The attempt is logged even when signInWorks is false, so `calls`
    // tells that the game tried and `signedIn` tells how it ended.
    void Initialise() override {
        calls.push_back("sign-in");
        signedIn = signInWorks;
    }
    // Scores and unlocks go to lists of their own, so that `calls` can be compared as an exact
    // sequence whatever the game reports while it runs.
    void ReportScore(std::string_view board, std::int64_t score) override { scores.emplace_back(board, score); }
    void UnlockAchievement(std::string_view achievement) override { unlocks.emplace_back(achievement); }
    void ShowLeaderboards() override { calls.push_back("leaderboards"); }
    void ShowAchievements() override { calls.push_back("achievements"); }

    bool runtime = false;
    bool signedIn = false;
    // Has to be set before UseClient, because the sign-in happens during the load there.
    bool signInWorks = true;
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    std::vector<std::string> unlocks;
};

// The runner's game on `client` from its first load on.
void UseClient(RunnerGame& game, GameServices* client) {
    // The pointer goes in before the reload, since the game signs in as it starts. The platform
    // holds a plain pointer, so the tests declare the client before the game and it is destroyed
    // after it.
    game.Host().Platform().gameServices = client;
    game.Reload();
    game.Wait(3);
}

// Pins the conversion from float to 64-bit integer: the fraction is dropped, values out of range
// stop at the nearest limit, and NaN gives 0. A bare cast would be undefined behaviour for the
// last six cases, apart from -2^63.
TEST(WealthReportTest, MoneyIsReportedAsAWholeNumberTowardZero) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // This is 2^63 - 1, which no float can hold; converted to float it rounds up to 2^63. A range
    // check therefore has to treat 2^63 itself as too large, while -2^63 is exact and still fits.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        float money;
        std::int64_t score;
    };
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before
    // the game sees it. Just below 2^63 floats lie 2^39 apart, which makes the largest one that
    // fits 2^63 - 2^39 = 9223371487098961920.
    const Case cases[] = {
        {1234.99f, 1234},
        {0.0f, 0},
        {-0.0f, 0},
        {0.99f, 0},
        {-0.99f, 0},
        {-1234.99f, -1234},
        {16777217.0f, 16777216},
        {1e10f, 10000000000},
        {4611686018427387904.0f, 4611686018427387904},  // 2^62, exactly a float
        {9223371487098961920.0f, 9223371487098961920},  // the largest float below 2^63 fits
        {-9223372036854775808.0f, kMin},                 // -2^63, exactly a float
        {9223372036854775808.0f, kMax},                  // 2^63 does not fit
        {std::numeric_limits<float>::max(), kMax},
        {std::numeric_limits<float>::lowest(), kMin},
        {inf, kMax},
        {-inf, kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    RecordingClient client;
    RunnerGame game;
    UseClient(game, &client);
    GameServicesManager& services = game.First<GameServicesManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        // Drops what the start or the case before reported; the comparison below wants exactly one
        // report, on the money board.
        client.scores.clear();
        services.SubmitRichestPlayers(c.money);
        EXPECT_EQ(client.scores, (std::vector<std::pair<std::string, std::int64_t>>{{"richest_players", c.score}}));
    }
}

// The test submits nothing itself: the one report has to come from the game within ten seconds of
// the reload. The exact comparison also rules out a second report or one for another board.
TEST(WealthReportTest, SavedMoneyThatIsNotANumberReachesTheBoardAsZero) {
    RecordingClient client;
    RunnerGame game;
    // Written before the reload, so that the game starts from the stored NaN.
    game.Store().SetFloat("money", std::numeric_limits<float>::quiet_NaN());
    game.Host().Platform().gameServices = &client;
    game.Reload();
    game.Wait(10);
    EXPECT_EQ(client.scores, (std::vector<std::pair<std::string, std::int64_t>>{{"richest_players", 0}}));
}

TEST(GameServicesStartTest, StartInitialisesTheRuntimeThenSignsInOnce) {
    RecordingClient fresh;
    // The rewarded videos may have started the runtime already.
    RecordingClient runtimeUp;
    // With the runtime already up, the game must skip that step and go straight to the sign-in.
    runtimeUp.runtime = true;
    RunnerGame game;
    UseClient(game, &fresh);
    EXPECT_EQ(fresh.calls, (std::vector<std::string>{"runtime", "sign-in"}));
    // The same client is still signed in after this reload, so neither step is repeated and the
    // log stays at two calls.
    game.Reload();
    game.Wait(3);
    EXPECT_EQ(fresh.calls.size(), 2u);

    // The same game now meets a client that is signed out. It signs in again, so the decision
    // rests on what the client answers and not on a sign-in the game remembers.
    UseClient(game, &runtimeUp);
    EXPECT_EQ(runtimeUp.calls, (std::vector<std::string>{"sign-in"}));
}

// A failed sign-in leaves IsInitialised false. The clicks must then neither open a screen nor try
// the sign-in again, so the log ends with the one attempt made at the start.
TEST(GameServicesStartTest, ServicesScreensOpenOnlyForASignedInPlayer) {
    for (bool signInWorks : {false, true}) {
        SCOPED_TRACE(signInWorks ? "signed in" : "sign-in failed");
        RecordingClient client;
        client.signInWorks = signInWorks;
        RunnerGame game;
        UseClient(game, &client);
        game.Run("click >OpenPanel:ProfilePanel");
        game.Click("//LeaderboardsButton");
        game.Click("//AchievementsButton");
        const std::vector<std::string> expected =
            signInWorks ? std::vector<std::string>{"runtime", "sign-in", "leaderboards", "achievements"}
                        : std::vector<std::string>{"runtime", "sign-in"};
        EXPECT_EQ(client.calls, expected);
    }
}

// A null client is a supported state: each call that would reach the services has to do nothing,
// and play goes on. The direct calls come first, then the same from within the game through a
// level gained.
TEST(GameServicesStartTest, GameWithoutAClientPlaysOnAndReportsNothing) {
    RunnerGame game;
    UseClient(game, nullptr);
    game.Run("click >OpenPanel:ProfilePanel");
    game.Click("//LeaderboardsButton");
    game.Click("//AchievementsButton");
    GameServicesManager& services = game.First<GameServicesManager>();
    services.SubmitRichestPlayers(5);
    services.SubmitHighestLevels(5);
    services.UnlockAchievement("rookie");
    // The saved 2999 XP and the SetXP(1) after the reload bring the player to level 2, so gaining
    // a level is also played through without a client.
    game.Store().SetInt("xp", 2999);
    game.Reload();
    game.Wait(3);
    game.Manager().SetXP(1);
    game.Wait(10);
    EXPECT_EQ(game.Manager().level, 2);
    // The tests below that install no client get the game's local one, which draws these screens
    // and the notice. A null client must not fall back to it, so all three stay hidden and nothing
    // is written out.
    EXPECT_FALSE(game.At("LeaderboardScreen").ActiveSelf());
    EXPECT_FALSE(game.At("AchievementsScreen").ActiveSelf());
    EXPECT_FALSE(game.At("AchievementToast").ActiveSelf());
    EXPECT_EQ(game.Output("services"), "");
}

// ---- Our client's screens ----

std::string LevelCaption(int level, const char* code = "en") {
    // The word comes from the shipped content, so a reworded translation does not break the tests;
    // only the order, word then number, is fixed here.
    return test::MessageText("Level_LN", code) + " " + std::to_string(level);
}

// An achievement's title in a language code, as the achievements content names it.
std::string AchievementTitle(const char* achievement, const char* code = "en") {
    return test::ShippedEntry("rewards/catalogue/achievements.json", achievement)["_title"][code].get<std::string>();
}

// The notice of an unlock: the content's words for it and the achievement's title.
std::string Notice(const std::string& title, const char* code = "en") {
    return test::MessageText("AchievementUnlocked_LN", code) + " " + title;
}

// Checks the shape of a date, four digits, two and two with dashes between, and not its value, so
// the tests do not depend on which day is shown. The length is tested first, which keeps the
// indexes within the text.
bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// One leaderboard row as the player sees it, read back from the scene. The defaulted comparison
// covers all four fields and lets whole lists be compared at once.
struct ShownRow {
    std::string rank, name, score;
    bool current;
    bool operator==(const ShownRow&) const = default;
};

// GoogleTest finds this by the argument's namespace and uses it when lists differ; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const ShownRow& row, std::ostream* out) {
    *out << "{" << row.rank << " \"" << row.name << "\" " << row.score << (row.current ? " current}" : "}");
}

// Reads a list by child position: rank, name, score, date. The date is checked here and left out
// of the result, so the expected rows need not name a day.
std::vector<ShownRow> ShownRows(SceneObject& list) {
    std::vector<ShownRow> rows;
    for (const auto& row : list.Children()) {
        EXPECT_TRUE(row->ActiveSelf());
        EXPECT_TRUE(IsDate(row->Child(3)->Text())) << row->Child(3)->Text();
        const Color colour = row->image->color;
        // Only white and the highlight colour are allowed. The `current` flag below is simply "not
        // white", so without this check a wrong colour would pass as the mark of this life.
        EXPECT_TRUE(colour == Color::White() || colour == (Color{255, 209, 102, 255}));
        // A plain 0 could also be read as a null pointer, which 1, 2 and 3 cannot; the typed zero
        // makes it plainly an index.
        rows.push_back({row->Child(std::size_t{0})->Text(), row->Child(1)->Text(), row->Child(2)->Text(),
                        colour != Color::White()});
    }
    return rows;
}

// Two lives: Ada's, then Bea's, who is playing now.
void PlayTwoLives(RunnerGame& game) {
    game.Load({"playerName string Ada"});
    GameServicesManager& first = game.First<GameServicesManager>();
    // Ada is the richer and Bea reaches the higher level, so the two boards come out in opposite
    // orders and a list drawn from the wrong board is noticed.
    first.SubmitRichestPlayers(5000);
    first.SubmitHighestLevels(7);
    // The wipe ends Ada's life, but her scores have to outlast it: the screen tests expect both
    // names on each board.
    game.Run("wipe");
    game.Load({"playerName string Bea"});
    // Looked up again, because the load after the wipe starts another game; the manager from Ada's
    // life is not used past this point.
    GameServicesManager& second = game.First<GameServicesManager>();
    second.SubmitRichestPlayers(1234.5f);
    second.SubmitHighestLevels(12);
}

TEST(LeaderboardScreenTest, RowsShowRankNameScoreAndMarkThisLife) {
    RunnerGame game;
    PlayTwoLives(game);
    game.Run("click >OpenPanel:ProfilePanel");
    game.Click("//LeaderboardsButton");
    EXPECT_TRUE(game.At("LeaderboardScreen").ActiveSelf());
    // This life is marked twice, by the star before the name and by the row's colour. Bea's 1234.5
    // appears as 1,234: the fraction is dropped, not rounded, and thousands are separated.
    EXPECT_EQ(ShownRows(game.At("RichestList")), (std::vector<ShownRow>{{"1", "Ada", "<sprite=1> 5,000", false},
                                                                       {"2", "★ Bea", "<sprite=1> 1,234", true}}));
    EXPECT_EQ(ShownRows(game.At("LevelList")),
              (std::vector<ShownRow>{{"1", "★ Bea", LevelCaption(12), true}, {"2", "Ada", LevelCaption(7), false}}));
    EXPECT_EQ(game.At("RichestList").Child(std::size_t{0})->Name(), "Row1");
    EXPECT_EQ(game.At("LevelList").Child(1)->Name(), "Row2");
    // The rows are copies: the template stays hidden and blank.
    SceneObject& rowTemplate = game.At("LeaderboardRowTemplate");
    EXPECT_FALSE(rowTemplate.ActiveInHierarchy());
    EXPECT_EQ(rowTemplate.Child(1)->Text(), "");

    // Opening the screen again draws the rows again instead of adding to them.
    game.Click("LeaderboardClose");
    // Sent while the screen is closed, so only a fresh draw can show it. The 13 replaces Bea's 12
    // instead of adding a third row.
    game.First<GameServicesManager>().SubmitHighestLevels(13);
    game.Click("//LeaderboardsButton");
    EXPECT_EQ(game.At("RichestList").ChildCount(), 2u);
    EXPECT_EQ(ShownRows(game.At("LevelList")),
              (std::vector<ShownRow>{{"1", "★ Bea", LevelCaption(13), true}, {"2", "Ada", LevelCaption(7), false}}));
}

TEST(LeaderboardScreenTest, LevelsSpeakThePlayersLanguage) {
    RunnerGame game("Turkish");
    PlayTwoLives(game);
    game.Run("click >OpenPanel:ProfilePanel");
    game.Click("//LeaderboardsButton");
    // The top row is Bea's with level 12, and its third text is the score, so this is the Turkish
    // word followed by 12.
    EXPECT_EQ(game.At("LevelList").Child(std::size_t{0})->Child(2)->Text(), LevelCaption(12, "tr"));
}

// Only rookie is unlocked, which leaves pro as the locked row to compare with. Running in two
// languages shows that the titles and the word for locked both follow the player's language.
TEST(AchievementScreenTest, UnlockedRowsShowTheirDateAndLockedOnesAreFaded) {
    const std::pair<const char*, const char*> languages[] = {{"English", "en"}, {"Turkish", "tr"}};
    for (const auto& [language, code] : languages) {
        SCOPED_TRACE(language);
        RunnerGame game(language);
        game.Load();
        game.First<GameServicesManager>().UnlockAchievement("rookie");
        game.Run("click >OpenPanel:ProfilePanel");
        game.Click("//AchievementsButton");
        EXPECT_TRUE(game.At("AchievementsScreen").ActiveSelf());
        SceneObject& rookie = game.At("//AchievementList/rookie");
        EXPECT_EQ(rookie.Child(std::size_t{0})->image->color, Color::White());
        EXPECT_TRUE(IsDate(rookie.Child(3)->Text())) << rookie.Child(3)->Text();
        SceneObject& pro = game.At("//AchievementList/pro");
        // The tint stays white and only the opacity drops, to 70 of 255 or about 27 percent.
        EXPECT_EQ(pro.Child(std::size_t{0})->image->color, (Color{255, 255, 255, 70}));
        EXPECT_EQ(pro.Child(3)->Text(), test::MessageText("Locked_LN", code));
        EXPECT_EQ(rookie.Child(1)->Text(), AchievementTitle("rookie", code));
    }
}

TEST(AchievementNoticeTest, FirstUnlockShowsANoticeForThreeSeconds) {
    RunnerGame game;
    game.Load();
    SceneObject& toast = game.At("AchievementToast");
    GameServicesManager& services = game.First<GameServicesManager>();
    services.UnlockAchievement("rookie");
    // Checked with no wait in between: the notice is up as soon as UnlockAchievement returns.
    EXPECT_TRUE(toast.ActiveSelf());
    EXPECT_EQ(game.At("ToastText").Text(), Notice(AchievementTitle("rookie")));
    // The two waits bracket the limit: still shown at 2.95 s, gone at 3 s.
    game.Wait(2.95);
    EXPECT_TRUE(toast.ActiveSelf());
    game.Wait(0.05);
    EXPECT_FALSE(toast.ActiveSelf());

    // Unlocking it again is no news.
    services.UnlockAchievement("rookie");
    EXPECT_FALSE(toast.ActiveSelf());
}

// The second unlock comes at 2 s and takes over the notice. The first one's time would run out at
// 3 s and must not close it: it is still up at 4.95 s and closes at 5 s, three seconds after the
// second unlock.
TEST(AchievementNoticeTest, SecondUnlockDuringANoticeShowsItsOwnThreeSeconds) {
    RunnerGame game;
    game.Load();
    SceneObject& toast = game.At("AchievementToast");
    GameServicesManager& services = game.First<GameServicesManager>();
    services.UnlockAchievement("rookie");
    game.Wait(2);
    services.UnlockAchievement("polyglot");
    EXPECT_EQ(game.At("ToastText").Text(), Notice(AchievementTitle("polyglot")));
    game.Wait(2.95);
    EXPECT_TRUE(toast.ActiveSelf());
    game.Wait(0.05);
    EXPECT_FALSE(toast.ActiveSelf());
}

TEST(AchievementNoticeTest, NoticeNamesTheAchievementInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* achievement;
        std::string shown;
    };
    // The expected words are built from the content in the case's language. The last achievement
    // has no title there, so its own name stands in the notice.
    const Case cases[] = {
        {"Turkish", "rookie", Notice(AchievementTitle("rookie", "tr"), "tr")},
        {"Spanish", "polyglot", Notice(AchievementTitle("polyglot", "es"), "es")},
        // A name the achievements screen does not list is shown as it is.
        {"English", "mystery_prize", Notice("mystery_prize")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.achievement);
        RunnerGame game(c.language);
        game.Load();
        game.First<GameServicesManager>().UnlockAchievement(c.achievement);
        EXPECT_EQ(game.At("ToastText").Text(), c.shown);
    }
}

TEST(AchievementNoticeTest, RebuiltScreenShowsTheNextNotice) {
    RunnerGame game;
    game.Load();
    // The reload builds the screen again. The notice has to appear on the new toast, so both the
    // manager and the toast are looked up after it.
    game.Reload();
    game.Wait(3);
    game.First<GameServicesManager>().UnlockAchievement("legend");
    EXPECT_TRUE(game.At("AchievementToast").ActiveSelf());
    EXPECT_EQ(game.At("ToastText").Text(), Notice(AchievementTitle("legend")));
}

// The prompt falls due 92 s into a game; one due while the player is still making their
// character waits for the life to start, and opens then.
TEST(RatingPromptTest, APromptDueDuringCharacterCreationWaitsForTheLife) {
    struct Case {
        const char* what;
        bool named;
        double createAfter;  // seconds into the game the player starts the life; 0 for never
        bool shownAt92, shownAtEnd;
    };
    const Case cases[] = {
        {"a named player", true, 0, true, true},
        {"still making a character", false, 0, false, false},
        {"a character made after the prompt fell due", false, 120, false, true},
        {"a character made before", false, 30, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        // A stored name puts the player straight into a life; without one the game stays at
        // character creation until `create` is run.
        game.Load(c.named ? std::vector<std::string>{"playerName string Ada"} : std::vector<std::string>{});
        const auto create = [&] {
            game.Run("type @nameInput Ada");
            game.Run("select @countriesDropdown 1");
            game.Run("click >StartGame");
        };
        // `now` keeps the seconds played so far, so that each wait can be given as a moment of the
        // game minus `now`.
        double now = 2;  // Load lets the loading screen finish
        // The character made at 30 s waits 28 s first, then 62.5 s more up to the check. The
        // prompt is still due at 92 s, so its time runs from the start of the game and not from
        // the start of the life.
        if (c.createAfter > 0 && c.createAfter < 92) {
            game.Wait(c.createAfter - now);
            create();
            now = c.createAfter;
        }
        // Half a second past the due time, so the check does not hang on the exact moment.
        game.Wait(92.5 - now);
        EXPECT_EQ(game.At("@ratePanel").ActiveSelf(), c.shownAt92);
        // For the character made at 120 s the prompt is still hidden at 92.5 s; 27.5 s later the
        // life starts, and the prompt has five seconds to open. A createAfter of 0 never gets
        // here, so that player stays without a life.
        if (c.createAfter >= 92) {
            game.Wait(c.createAfter - 92.5);
            create();
        }
        game.Wait(5);
        EXPECT_EQ(game.At("@ratePanel").ActiveSelf(), c.shownAtEnd);
    }
}

}  // namespace
}  // namespace lifelong
