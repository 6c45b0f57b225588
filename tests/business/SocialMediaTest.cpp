// Social media: what a post brings and shows (followers in its message, the counters grouped in
// the player's culture, the same money to money and income), the upload button's pause with
// each post's own wait, follower packs for gems, "influencer" from 5000 followers on, the
// counters held at the top of their range, saved counters kept across restarts and early posts,
// and pack content mistakes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/DrawsFrom.h"
#include "../support/GameFixture.h"
#include "../support/UnlockRecorder.h"
#include "business/FollowerPack.h"
#include "business/SocialMedia.h"
#include "content/ContentError.h"
#include "core/GameManager.h"
#include "platform/NumberCulture.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using test::UnlockRecorder;
using Sounds = std::vector<std::string>;

// This path also has to match the file that a ContentError reports, since the content test
// compares the two.
const char* const kPacks = "business/catalogue/followerpacks.json";
const std::string kUpload = "UploadPostButton";

// One post's draws, in the order the post makes them: followers, then money.
struct PostDraw {
    // From 20 to 399, since the upper bound of the draw is exclusive; the money below runs from 50
    // to 199 in the same way.
    int followers;
    int money;
};

// Repeats the post's draws on the stream the game uses for posts, so a test can know a post's
// result before it is made. The stream, the order and both ranges have to stay in step with
// SocialMedia; otherwise the forced posts below would bring other numbers than the tests expect.
// The call spends the draws of the source it is given.
PostDraw NextPost(Random& random) {
    Random& posts = random.Stream(SocialMedia::kRandomStream);
    const int followers = posts.Range(20, 400);
    return {followers, posts.Range(50, 200)};
}

// A random source whose next post brings exactly `followers`; the money it brings is in `draw`.
struct ForcedPost {
    // Still unspent: its first two draws on the post stream are the ones recorded in `draw`.
    Random random;
    PostDraw draw;
};

// Tries seeds from 1 upwards until one gives the wanted number of followers, so the same argument
// finds the same seed on each run. The search has no end of its own: `followers` must lie within
// 20 to 399, or the loop keeps running.
ForcedPost PostOf(int followers) {
    for (std::uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        const PostDraw draw = NextPost(probe);
        // The probe has already spent the two draws, so a new source is built from the same seed
        // and will repeat them for the game.
        if (draw.followers == followers) return {Random(seed), draw};
    }
}

std::vector<std::string> PackNames() { return test::EntryNames(kPacks); }
int PackAmount(const std::string& pack) { return test::ShippedEntry(kPacks, pack)["_amount"].get<int>(); }
int PackPrice(const std::string& pack) { return test::ShippedEntry(kPacks, pack)["_price"].get<int>(); }
std::string PackButton(const std::string& pack) { return "%FollowerPack:" + pack + "/FollowerButton"; }

// The runner's game with these saved counters, the social section open, the sounds forgotten.
void LoadAccount(RunnerGame& game, int followers, int posts, int income, std::vector<std::string> puts = {}) {
    // `puts` is taken by value, so a caller's own saved values, such as its gems, are kept and the
    // three counters are added behind them.
    puts.push_back("socialMedia_followers int " + std::to_string(followers));
    puts.push_back("socialMedia_post int " + std::to_string(posts));
    puts.push_back("socialMedia_income int " + std::to_string(income));
    game.Load(puts);
    game.Run("goto " + kUpload);
    // Reading the sounds also empties the list, so a later check sees just what the test's own
    // click played.
    game.Sounds();
}

// Looks the component up in the running scene at each call. Ask again after a restart instead of
// keeping the reference.
SocialMedia& Account(test::TestGame& game) { return game.First<SocialMedia>(); }

// Runs one forced post of 210 followers per culture and compares the message, the window's header,
// the sounds and the three counters with the texts expected for it.
TEST(UploadPostTest, MessageGivesFollowersInPlainDigitsAndTheLabelsGroupThemAsTheCultureDoes) {
    struct Case {
        const char* culture;
        const char* followers;  // 4800 and the post's 210
        const char* posts;      // 1233 and this one
    };
    // The last two cultures group with a no-break space, bytes C2 A0 in UTF-8. The literals are
    // split after it because a hex escape takes in every hex digit that follows: written in one
    // piece, "\xA0010" would be read as a single escape that is too large for a char.
    const Case cases[] = {
        {"en-US", "5,010", "1,234"},
        {"tr-TR", "5.010", "1.234"},
        {"pt-BR", "5.010", "1.234"},
        {"ru-RU", "5\xC2\xA0" "010", "1\xC2\xA0" "234"},
        {"pl-PL", "5\xC2\xA0" "010", "1\xC2\xA0" "234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        RunnerGame game;
        // Set before the account is loaded, so the saved counters are already shown in this
        // culture.
        game.GetScreen().Platform().culture = NumberCulture::FromTag(c.culture);
        LoadAccount(game, 4800, 1233, 0);
        ForcedPost forced = PostOf(210);
        // Has to be in place before the click, as the post makes its draws during it. `forced` is
        // declared first and therefore outlives this object.
        const test::DrawsFrom draws(game, forced.random);
        game.Click(kUpload);

        GameManager& manager = game.Manager();
        const std::string money = manager.MoneyFormat(static_cast<float>(forced.draw.money));
        EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("YouWin_LN") + "\n<color=#1FAB42>210 followers</color>" +
                                                       " + <color=#1FAB42>" + money + "</color>");
        EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Congratulations_LN"));
        EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.green);
        EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects good"}));
        EXPECT_EQ(game.At("FollowersCount").Text(), c.followers);
        EXPECT_EQ(game.At("PostCount").Text(), c.posts);
        // The income started at 0, so the label shows exactly this post's money.
        EXPECT_EQ(game.At("IncomeCount").Text(), money);
    }
}

// Leaves the draws to the game and checks each post by the difference it makes, so the numbers may
// vary within their ranges while money, income, the labels and the store must still agree.
TEST(UploadPostTest, EachPostAddsOnePostAndTheSameMoneyToMoneyAndIncome) {
    RunnerGame game;
    LoadAccount(game, 0, 0, 0);
    GameManager& manager = game.Manager();
    SocialMedia& account = Account(game);
    for (int post = 1; post <= 5; ++post) {
        SCOPED_TRACE(post);
        const float moneyBefore = manager.GetMoney();
        const std::int32_t incomeBefore = account._income;
        const std::int32_t followersBefore = account._followers;
        game.Click(kUpload);
        // The post's money is read off the income counter, and the player's money must then have
        // grown by the same amount.
        const std::int32_t gained = account._income - incomeBefore;
        EXPECT_GE(gained, 50);
        EXPECT_LT(gained, 200);
        // The sum is formed in float here as well, which lets the two sides be compared exactly.
        EXPECT_EQ(manager.GetMoney(), moneyBefore + static_cast<float>(gained));
        EXPECT_EQ(game.StoredFloat("money"), manager.GetMoney());
        EXPECT_GE(account._followers - followersBefore, 20);
        EXPECT_LT(account._followers - followersBefore, 400);
        EXPECT_EQ(account._post, post);
        EXPECT_EQ(game.StoredInt("socialMedia_post"), post);
        EXPECT_EQ(game.StoredInt("socialMedia_income"), account._income);
        EXPECT_EQ(game.StoredInt("socialMedia_followers"), account._followers);
        EXPECT_EQ(game.At("IncomeCount").Text(), manager.MoneyFormat(static_cast<float>(account._income)));
        game.Run("click //CloseButton");
        // Sits out the button's ten-second rest; without it the next round's click would bring no
        // post and the count would fall behind `post`.
        game.Wait(10);
    }
}

// Follows waits that overlap. The first post is at 0 s and the second at 5 s; the button opens at
// 10 s, when the first wait ends. A third post at 12 s closes it again, yet it opens at 15 s, when
// the second post's wait ends, and not at 22 s. A wait is therefore neither cancelled nor extended
// by a later post.
TEST(UploadPostTest, UploadButtonRestsTenSecondsAndEveryPostStartsItsOwnWait) {
    RunnerGame game;
    LoadAccount(game, 0, 0, 0);
    SceneObject& button = game.At(kUpload);
    // Reads the button's state afresh at each call, so the same check serves every point of the
    // timeline.
    auto open = [&button] { return button.button->interactable; };
    game.Click(kUpload);
    game.Run("click //CloseButton");
    EXPECT_FALSE(open());
    EXPECT_FALSE(game.Host().Click(button)) << "a resting button takes no press";
    EXPECT_EQ(Account(game)._post, 1);
    game.Wait(5);
    // A rewarded post does not wait for the button; it rests the button again, on a wait of its own.
    game.First<SocialMedia>().UploadPost();
    game.Run("click //CloseButton");
    EXPECT_EQ(Account(game)._post, 2);
    EXPECT_FALSE(open());
    // 5 + 4.95 = 9.95 s after the first post, just before its wait is over; the next 0.05 s
    // complete it.
    game.Wait(4.95);
    EXPECT_FALSE(open());
    game.Wait(0.05);
    EXPECT_TRUE(open()) << "the first post's wait ends first";
    game.Wait(2);
    game.Click(kUpload);
    game.Run("click //CloseButton");
    EXPECT_FALSE(open());
    // 12 + 3 = 15 s on the timeline, ten seconds after the rewarded post but just three after the
    // latest one.
    game.Wait(3);
    EXPECT_TRUE(open()) << "the rewarded post's wait ends 10 s after it";
}

TEST(FollowerPackTest, RowShowsTheFollowersGroupedAndTheGemPrice) {
    RunnerGame game;
    game.Load();
    // Walks the shipped catalogue by name, so a pack added to the content is checked without a
    // change here.
    for (const std::string& pack : PackNames()) {
        SCOPED_TRACE(pack);
        const std::string row = "%FollowerPack:" + pack;
        EXPECT_EQ(game.At(row + "/FollowerPackText/FollowerAmount").Text(),
                  game.GetScreen().Platform().culture.GroupDigits(std::to_string(PackAmount(pack))));
        EXPECT_EQ(game.At(row + "/FollowerButton/FollowerPrice").Text(), game.Manager().GemFormat(PackPrice(pack)));
    }
}

TEST(FollowerPackTest, GemsEqualToThePriceBuyItAndFewerAreRefused) {
    const std::vector<std::string> packs = PackNames();
    // Stops the test before front() and back() are used on a list that might be empty, and keeps
    // the two packs apart.
    ASSERT_GE(packs.size(), 4u);
    struct Case {
        const char* what;
        // Added to the price to get the starting gems: with a price of 5, an extra of 7 starts the
        // player with 12 and leaves 7 after buying. The lowest int is a marker for no gems at all
        // and is not added.
        int extraGems;  // over the price
        bool bought;
    };
    const Case cases[] = {{"exactly the price leaves no gems", 0, true},
                          {"one gem short", -1, false},
                          {"no gems at all", std::numeric_limits<int>::min(), false},
                          {"more than enough", 7, true}};
    for (const std::string& pack : {packs.front(), packs.back()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(pack + ": " + c.what);
            const int price = PackPrice(pack);
            const int gems = c.extraGems == std::numeric_limits<int>::min() ? 0 : price + c.extraGems;
            RunnerGame game;
            // A fresh game per case, so neither gems nor followers carry over from an earlier
            // purchase.
            LoadAccount(game, 100, 3, 40, {"gem int " + std::to_string(gems)});
            game.Click(PackButton(pack));
            const int followers = c.bought ? 100 + PackAmount(pack) : 100;
            EXPECT_EQ(game.Manager().GetGem(), c.bought ? gems - price : gems);
            // The saved value is checked beside the live one: a purchase must be stored, and a
            // refusal must leave the store as it was.
            EXPECT_EQ(game.StoredInt("gem"), c.bought ? gems - price : gems);
            EXPECT_EQ(Account(game)._followers, followers);
            EXPECT_EQ(game.StoredInt("socialMedia_followers"), c.bought ? followers : 100);
            EXPECT_EQ(Account(game)._post, 3) << "a pack is not a post";
            EXPECT_EQ(Account(game)._income, 40);
            if (c.bought) {
                const std::string amount = game.GetScreen().Platform().culture.GroupDigits(std::to_string(PackAmount(pack)));
                EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("YouBought_LN") + " " + amount + " followers");
                EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Congratulations_LN"));
                EXPECT_EQ(game.At("@errorHeaderColor").image->color, game.Manager().green);
                EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects good"}));
            } else {
                EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("HaveNotEnoughGem_LN"));
                EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Warning_LN"));
                EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
            }
        }
    }
}

// Each case makes three gains: a post of 20 followers, a pack, then a post with whatever it draws.
// The first unlocks depending on the starting count, while the later two must each send the unlock
// again, although the account is already past the mark.
TEST(InfluencerTest, SentFromFiveThousandFollowersOnByEveryLaterPostOrPack) {
    const std::string pack = PackNames().front();
    struct Case {
        const char* what;
        int followers;
        std::vector<std::string> afterPost;  // a post of 20 followers
    };
    const Case cases[] = {
        {"4979 + 20 stays short by one", 4979, {}},
        {"4980 + 20 reaches the mark exactly", 4980, {"influencer"}},
        {"4990 + 20 passes it", 4990, {"influencer"}},
        {"an account past the mark earns it again", 9000, {"influencer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the game, which is given a pointer to it, so the recorder is destroyed
        // after the game.
        UnlockRecorder recorder;
        CustomGame game([](test::ContentFiles&) {});
        game.Store().SetInt("socialMedia_followers", c.followers);
        // Enough for exactly one pack, the single purchase of each case.
        game.Store().SetInt("gem", PackPrice(pack));
        game.Start();
        game.Host().Platform().gameServices = &recorder;
        game.Wait(3);
        ForcedPost forced = PostOf(20);
        const test::DrawsFrom draws(game, forced.random);
        game.First<SocialMedia>().UploadPost();
        EXPECT_EQ(Account(game)._followers, c.followers + 20);
        // Taking the unlocks also clears them, so each check sees just what happened since the one
        // before.
        EXPECT_EQ(recorder.TakeUnlocks(), c.afterPost);
        // The pack takes every account of these past the mark.
        game.First<SocialMedia>().BuyFollowers(*game.At("%FollowerPack:" + pack).GetComponent<FollowerPack>());
        EXPECT_EQ(recorder.TakeUnlocks(), std::vector<std::string>{"influencer"});
        game.Wait(10);
        game.First<SocialMedia>().UploadPost();
        EXPECT_EQ(recorder.TakeUnlocks(), std::vector<std::string>{"influencer"});
    }
}

TEST(SocialCountersTest, StopAtTheTopOfTheirRangeInsteadOfWrapping) {
    constexpr int kIntMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        int followers, posts, income;
        // -1 can serve as the marker because no expected counter in these cases is negative.
        int followersAfter, postsAfter, incomeAfter;  // -1: grows by the post's own draw
    };
    // The post counter ends at 65535, the largest 16-bit value: 65534 goes up to it and 65535
    // stays there. Followers and income end at the 32-bit maximum, and with 5 left below it both
    // 20 followers and at least 50 money would run over.
    const Case cases[] = {
        {"one post below the post counter's top", 0, 65534, 0, -1, 65535, -1},
        {"the post counter at its top", 0, 65535, 0, -1, 65535, -1},
        {"followers and income at the top of 32 bits", kIntMax - 5, 10, kIntMax - 5, kIntMax, 11, kIntMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        LoadAccount(game, c.followers, c.posts, c.income);
        // 20 is the fewest followers a post can bring, and it already exceeds the 5 that are left
        // in the last case.
        ForcedPost forced = PostOf(20);
        const test::DrawsFrom draws(game, forced.random);
        game.Click(kUpload);
        const SocialMedia& account = Account(game);
        const int followers = c.followersAfter < 0 ? c.followers + 20 : c.followersAfter;
        const int income = c.incomeAfter < 0 ? c.income + forced.draw.money : c.incomeAfter;
        EXPECT_EQ(account._followers, followers);
        EXPECT_EQ(account._post, c.postsAfter);
        EXPECT_EQ(account._income, income);
        // The store must hold the limited values too, or a restart would bring back different
        // counters.
        EXPECT_EQ(game.StoredInt("socialMedia_followers"), followers);
        EXPECT_EQ(game.StoredInt("socialMedia_post"), c.postsAfter);
        EXPECT_EQ(game.StoredInt("socialMedia_income"), income);
        EXPECT_EQ(game.At("PostCount").Text(), game.GetScreen().Platform().culture.GroupDigits(std::to_string(c.postsAfter)));
    }
}

// Writes the counters straight into the store before the start and makes a post while the section
// is still hidden. A post that began from zero instead of the saved values would show up in the
// checks that follow.
TEST(SocialCountersTest, SavedCountersSurviveARestartAndAPostBeforeTheSectionWasEverShown) {
    CustomGame game([](test::ContentFiles&) {});
    game.Store().SetInt("socialMedia_followers", 1200);
    game.Store().SetInt("socialMedia_post", 7);
    game.Store().SetInt("socialMedia_income", 900);
    game.Start();
    game.Wait(3);
    // A precondition of the test: with the section already open, the post below would prove
    // nothing about early posts.
    ASSERT_FALSE(game.At("SocialSection").ActiveInHierarchy());
    // The rewarded post's road: no press, the section never opened.
    game.First<SocialMedia>().UploadPost();
    const SocialMedia& account = Account(game);
    // The draws are not forced here, so just the smallest gain is certain: 20 followers, and 50
    // money further down.
    EXPECT_GE(account._followers, 1200 + 20);
    EXPECT_EQ(account._post, 8);
    EXPECT_GE(account._income, 900 + 50);
    // Copied as plain numbers, because `account` refers to the component of the run that the
    // restart ends.
    const std::int32_t followers = account._followers;
    const std::int32_t income = account._income;

    game.Restart();
    game.Wait(3);
    EXPECT_EQ(Account(game)._followers, followers);
    EXPECT_EQ(Account(game)._post, 8);
    EXPECT_EQ(Account(game)._income, income);
    EXPECT_EQ(game.At("FollowersCount").Text(), game.GetScreen().Platform().culture.GroupDigits(std::to_string(followers)));
    EXPECT_EQ(game.At("PostCount").Text(), "8");
    EXPECT_EQ(game.At("IncomeCount").Text(), game.Manager().MoneyFormat(static_cast<float>(income)));
}

// The saved int is limited when it is read, not cut to its low 16 bits: cutting would turn 70000
// into 4464 and -3 into 65533.
TEST(SocialCountersTest, ASavedPostCountOutsideSixteenBitsReadsAtTheNearestEnd) {
    struct Case {
        int saved;
        int shown;
    };
    for (const Case& c : {Case{70000, 65535}, Case{-3, 0}}) {
        SCOPED_TRACE(c.saved);
        RunnerGame game;
        LoadAccount(game, 0, c.saved, 0);
        EXPECT_EQ(Account(game)._post, c.shown);
    }
}

TEST(FollowerPackContentTest, MistakesNameTheFileAndTheField) {
    const std::string pack = PackNames().front();
    struct Case {
        const char* what;
        const char* field;
        // Held as JSON and not as an int, so the string "5" can stand in the same table as the
        // numbers.
        test::ContentJson value;
    };
    // The upper cases lie one past a type's range: 32768 follows the largest signed 16-bit value,
    // and 256 the largest byte.
    const Case cases[] = {
        {"no followers", "_amount", 0},
        {"more followers than a pack holds", "_amount", 32768},
        {"a free pack", "_price", 0},
        {"a price past a byte", "_price", 256},
        {"a price that is not a number", "_price", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomGame game([&](test::ContentFiles& files) {
            // Starts from a valid shipped entry and spoils one field, so the reported field can be
            // traced to that change alone.
            test::ContentJson entry = test::ShippedEntry(kPacks, pack);
            entry[c.field] = c.value;
            // The spoiled entry becomes the whole catalogue, which leaves no other pack to cause
            // or hide an error.
            test::SetEntries(files, kPacks, test::ContentJson::array({entry}));
        });
        const std::optional<ContentError> error = game.TryStart();
        // Ends the test if the start succeeded, since the lines below read the error out of the
        // optional.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->file, kPacks) << error->Message();
        EXPECT_EQ(error->field, c.field) << error->Message();
    }
}

// Points the manager's reference at a different object of the layout. The start must fail and name
// the manager's field that holds the reference, not the object it leads to.
TEST(SocialContentTest, TheUploadButtonMustBeAButton) {
    CustomGame game([](test::ContentFiles& files) {
        test::EditLayout(files, test::ComponentOfType("GameManager"),
                         [](test::ContentJson& manager) { manager["uploadPostButton"] = "UploadPostHint"; });
    });
    const std::optional<ContentError> error = game.TryStart();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->field, "uploadPostButton") << error->Message();
}

}  // namespace
}  // namespace lifelong
