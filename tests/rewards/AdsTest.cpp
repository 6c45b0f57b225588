// Rewarded videos and the bonus pop-up: each ad button's grant, the one that started the video
// being the one granted, skipped and unready videos, the falling bonus item and its money.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/DrawsFrom.h"
#include "../support/GameFixture.h"
#include "../support/Popup.h"
#include "business/SocialMediaKeys.h"
#include "core/Bar.h"
#include "platform/LocalRewardedVideos.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "rewards/AdManager.h"
#include "rewards/BonusObject.h"
#include "rewards/BonusController.h"

namespace lifelong {
namespace {

using test::RunnerGame;

// Seconds between two bonus items, kept as the tests' own number. The waits below are built on it,
// so if the game's interval changes, this must change with it.
constexpr double kBonusPeriod = 70;

using test::Popup;
using test::Shown;

bool PopupShown(test::TestGame& game) { return game.At("@errorObject").ActiveSelf(); }

SceneObject& Canvas(test::TestGame& game) { return game.At("@canvas"); }

// The bonus items falling now.
std::vector<BonusObject*> Items(test::TestGame& game) {
    // Looks at the canvas's direct children and keeps their order; tests take back() as the item
    // just created. The pointers are borrowed from the scene, so fetch a new list after a wait or
    // click that may remove an item.
    std::vector<BonusObject*> items;
    for (const auto& child : Canvas(game).Children()) {
        if (auto* item = child->GetComponent<BonusObject>()) items.push_back(item);
    }
    return items;
}

// Plays a whole video for `adName`, as its button would start it.
void WatchVideo(RunnerGame& game, const std::string& adName) {
    game.Run("ad show " + adName);
    game.Run("ad complete");
}

// ---- The grants ----

struct GrantCase {
    std::string adName;
    std::vector<std::string> puts;
    // Optional setup, run after the load in both the watched and the skipped game. Null means the
    // saved values are enough.
    std::function<void(RunnerGame&)> before;
    std::function<void(RunnerGame&)> granted;  // checks the boost is there
    // GoogleTest finds this by argument-dependent lookup and prints the ad name for a case, where
    // it would otherwise dump the struct's raw bytes.
    friend void PrintTo(const GrantCase& grant, std::ostream* out) { *out << grant.adName; }
};

const std::vector<GrantCase>& GrantCases() {
    // Built on the first call, so the table is ready when the suite below is instantiated,
    // whatever the order in which namespace-scope objects are initialised.
    static const std::vector<GrantCase> cases = {
        {"MaxHungerAd", {"hunger int 10"}, nullptr,
         [](RunnerGame& game) { EXPECT_EQ(game.NeedBar("hunger")._value, game.NeedBar("hunger")._maxValue); }},
        {"MaxHappinessAd", {"happiness int 10"}, nullptr,
         [](RunnerGame& game) {
             EXPECT_EQ(game.NeedBar("happiness")._value, game.NeedBar("happiness")._maxValue);
             EXPECT_EQ(Popup(game).message, test::MessageText("LoveAnimals_LN"));
         }},
        // The video is the booster's price: it starts with no gems at all, and none are taken.
        {"XPBooster", {"gem int 0"}, nullptr,
         [](RunnerGame& game) {
             EXPECT_EQ(game.Manager().xpBooster, 2);
             EXPECT_TRUE(game.At("@xpBoosterUI").ActiveSelf());
             EXPECT_EQ(game.Manager().GetGem(), 0);
         }},
        {"DeliveryAd", {"companyName string Acme", "productsAwaitingDelivery int 1", "gem int 0"}, nullptr,
         [](RunnerGame& game) {
             // The delivery needs a company and a waiting product, hence the saved values. The
             // count drops from 1 to 0 while the gems stay at 0, so the video stands in for the
             // gem price.
             EXPECT_EQ(game.StoredInt("productsAwaitingDelivery"), 0);
             EXPECT_EQ(game.Manager().GetGem(), 0);
         }},
        {"UploadPostAd", {}, nullptr,
         [](RunnerGame& game) {
             EXPECT_GT(kSocialMediaFollowers.Get(game.Store()), 0);
             EXPECT_EQ(Popup(game).header, test::MessageText("Congratulations_LN"));
         }},
        {"BonusAd", {"money float 1000"}, [](RunnerGame& game) { game.First<BonusController>().BonusObjectCreated(); },
         [](RunnerGame& game) {
             // bonusMoney keeps its amount after the payment, which is why it can be read here:
             // with a bonus of 150, the money must be 1150.
             EXPECT_FLOAT_EQ(game.Manager().GetMoney(), 1000 + game.First<BonusController>().bonusMoney);
             EXPECT_FALSE(game.At("@bonusAdButton").button->interactable);
         }},
    };
    return cases;
}

// Base for the TEST_P below, which runs under the prefix EveryAdName. The plain TESTs named
// AdGrantTest share the name but do not derive from this class.
class AdGrantTest : public ::testing::TestWithParam<GrantCase> {};

TEST_P(AdGrantTest, AWatchedVideoGrantsItsButtonsBoostAndASkippedOneNothing) {
    const GrantCase& grant = GetParam();
    {
        SCOPED_TRACE("watched");
        RunnerGame game;
        game.Load(grant.puts);
        // An empty std::function throws when called, so rows without a setup step must be passed
        // over.
        if (grant.before) grant.before(game);
        WatchVideo(game, grant.adName);
        grant.granted(game);
    }
    {
        SCOPED_TRACE("skipped");
        RunnerGame game;
        game.Load(grant.puts);
        if (grant.before) grant.before(game);
        // Taken after the setup step, because that step may itself change the bonus and its
        // button. What the skipped video must leave alone is the state just before it starts.
        const float money = game.Manager().GetMoney();
        const int gems = game.Manager().GetGem();
        const int hunger = game.NeedBar("hunger")._value;
        const int happiness = game.NeedBar("happiness")._value;
        const float bonus = game.First<BonusController>().bonusMoney;
        const bool bonusOpen = game.At("@bonusAdButton").button->interactable;
        game.Run("ad show " + grant.adName);
        game.Run("ad skip");
        const Shown shown = Popup(game);
        EXPECT_EQ(shown.header, test::MessageText("NotCompleted_LN"));
        EXPECT_EQ(shown.message, test::MessageText("RewardLost_LN"));
        EXPECT_EQ(shown.colour, game.Manager().red);
        EXPECT_EQ(game.Manager().GetMoney(), money);
        EXPECT_EQ(game.Manager().GetGem(), gems);
        EXPECT_EQ(game.NeedBar("hunger")._value, hunger);
        EXPECT_EQ(game.NeedBar("happiness")._value, happiness);
        // 1 is the value without a booster. No row starts with a booster or followers, so these
        // two checks can use fixed numbers instead of a snapshot.
        EXPECT_EQ(game.Manager().xpBooster, 1);
        EXPECT_EQ(kSocialMediaFollowers.Get(game.Store()), 0);
        EXPECT_EQ(game.First<BonusController>().bonusMoney, bonus);
        EXPECT_EQ(game.At("@bonusAdButton").button->interactable, bonusOpen);
    }
}

// The ad name becomes part of the test name, so a new row needs a unique name made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryAdName, AdGrantTest, ::testing::ValuesIn(GrantCases()),
                         [](const auto& info) { return info.param.adName; });

// The break covers the screen, but the selection may still have moved (the last button pressed
// before the video was shown another way): the boost is the one the video was shown for.
TEST(AdGrantTest, TheVideosOwnAdNameIsGrantedWhateverControlHoldsTheSelection) {
    RunnerGame game;
    game.Load({"hunger int 10"});
    game.Run("click >OpenPanel:FoodPanel");
    // The test proves something only if a control is selected and it is not the ad's own button.
    // The ASSERT also guards the dereference on the next line.
    ASSERT_NE(game.GetScreen().CurrentSelection(), nullptr);
    EXPECT_NE(game.GetScreen().CurrentSelection()->Name(), "MaxHungerAd");
    WatchVideo(game, "MaxHungerAd");
    EXPECT_EQ(game.NeedBar("hunger")._value, game.NeedBar("hunger")._maxValue);
}

// Such a video (the page's preview) had no reward, so closing it early loses nothing either.
TEST(AdGrantTest, AVideoForANameOutsideTheTableEndsSilentlyEitherWay) {
    for (const std::string ending : {"complete", "skip"}) {
        SCOPED_TRACE(ending);
        RunnerGame game;
        game.Load({"money float 500"});
        game.Run("ad show Preview");
        game.Run("ad " + ending);
        EXPECT_FALSE(PopupShown(game));
        EXPECT_EQ(game.Manager().GetMoney(), 500);
    }
}

TEST(AdGrantTest, ANameOutsideTheTableGrantsNothing) {
    // Near misses of a real name: wrong case, a trailing space, and the empty string. Names must
    // match exactly. GrantAd is called directly, so no video takes part.
    for (const std::string name : {"Preview", "maxhungerad", "MaxHungerAd ", ""}) {
        // The brackets make the trailing space and the empty name visible in a failure message.
        SCOPED_TRACE("[" + name + "]");
        RunnerGame game;
        game.Load({"hunger int 10", "money float 500"});
        game.Manager().GrantAd(name);
        EXPECT_EQ(game.NeedBar("hunger")._value, 10);
        EXPECT_EQ(game.Manager().GetMoney(), 500);
        EXPECT_FALSE(PopupShown(game));
    }
}

// While a booster runs the booster's own refusal answers, and the running one is kept.
TEST(AdGrantTest, TheBoosterVideoIsRefusedWhileABoosterRuns) {
    RunnerGame game;
    game.Load({"gem int 0"});
    WatchVideo(game, "XPBooster");
    // Closes the first grant's pop-up, so that the message read at the end belongs to the second
    // video.
    game.Run("click @errorObject/CloseButton");
    game.Wait(30);  // the next video is ready; the booster still runs
    WatchVideo(game, "XPBooster");
    EXPECT_EQ(game.Manager().xpBooster, 2);
    EXPECT_EQ(Popup(game).message, "Already, you have XP booster");
}

// ---- The ad buttons ----

TEST(AdButtonTest, EveryAdButtonIsShownAndStartsAVideoForItsOwnName) {
    RunnerGame game;
    game.Load({"companyName string Acme", "productsAwaitingDelivery int 1"});
    // The cast is unchecked. It holds as long as the test platform supplies LocalRewardedVideos;
    // with another implementation behind the pointer it would be undefined behaviour.
    auto& videos = static_cast<LocalRewardedVideos&>(*game.GetScreen().Platform().rewardedVideos);
    std::vector<std::string> seen;
    for (SceneObject* button : game.GetScreen().Buttons()) {
        // Buttons are picked by the action bound to their click, not by name, so a newly added ad
        // button is checked here too and fails if it has no grant.
        if (!BindingsCall(button->button->click, AdManager::kShowAction, nullptr)) continue;
        SCOPED_TRACE(button->Name());
        seen.push_back(button->Name());
        EXPECT_TRUE(button->ActiveSelf());
        EXPECT_TRUE(game.Manager().HasAdGrant(button->Name()));
        AdManager& ads = game.First<AdManager>();
        ads.ShowRewardedAds(*button);
        ASSERT_TRUE(videos.IsShowing());
        EXPECT_EQ(videos.ShowingPlacement(), button->Name());
        game.Run("ad skip");
        // The skipped video used up the one that was ready. Without this wait the next button in
        // the loop would find none, and the ASSERT above would stop the test.
        game.Wait(30);
    }
    // Keeps the loop from passing on too few matches: if the action's binding changed and no
    // button matched, `seen` would be empty and these checks would fail.
    for (const char* name : {"BonusAd", "MaxHungerAd", "XPBooster", "MaxHappinessAd", "DeliveryAd", "UploadPostAd"}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
    }
}

TEST(AdButtonTest, APressWhileNoVideoIsReadyDoesNothing) {
    RunnerGame game;
    game.Load({"hunger int 10"});
    // Uses up the ready video, and no time passes afterwards, so none is ready for the press. It
    // also fills the hunger bar, which is why the bar is set back to 10: a second grant would then
    // show.
    WatchVideo(game, "MaxHungerAd");
    game.NeedBar("hunger").SetBar(10);
    auto& videos = static_cast<LocalRewardedVideos&>(*game.GetScreen().Platform().rewardedVideos);
    game.First<AdManager>().ShowRewardedAds(game.At("Boost/BoostButtons/MaxHungerAd"));
    EXPECT_FALSE(videos.IsShowing());
    EXPECT_FALSE(PopupShown(game));
    EXPECT_EQ(game.NeedBar("hunger")._value, 10);
}

TEST(AdButtonTest, AHiddenAdManagerGrantsNothingForAVideoThatEnds) {
    RunnerGame game;
    game.Load({"hunger int 10"});
    game.Run("ad show MaxHungerAd");
    // Hidden between the start and the end of the video, so the start still works and it is the
    // ending that finds the manager inactive.
    game.First<AdManager>().Object().SetActive(false);
    game.Run("ad complete");
    EXPECT_EQ(game.NeedBar("hunger")._value, 10);
}

TEST(AdButtonTest, WithoutVideosTheAdButtonsStayHidden) {
    test::CustomGame game([](test::ContentFiles&) {});
    // The service has to be gone before Start(), since the buttons' visibility is settled while
    // the game starts. That is why this test builds its game in steps.
    game.Services().rewardedVideos = nullptr;
    game.Start();
    for (const char* path : {"Bonus/BonusAd", "Boost/BoostButtons/MaxHungerAd", "FreeHobbyRow/MaxHappinessAd", "DeliveryAd",
                             "UploadPostAd"}) {
        EXPECT_FALSE(game.At(path).ActiveSelf()) << path;
    }
}

// ---- The bonus item ----

TEST(BonusItemTest, FallsEverySeventySecondsAndLeavesAfterTen) {
    RunnerGame game;
    game.Load();
    // Loading may already have moved the clock, so that time is taken off. With the clock at 2 the
    // wait is 67 and ends at 69, a second before the item. The next waits reach 70.5 (falling),
    // 79.5 (still there), 80.5 (gone) and 140.5 (the second item).
    game.Wait(kBonusPeriod - game.GetScreen().Platform().scheduler->NowSeconds() - 1);
    EXPECT_TRUE(Items(game).empty());
    game.Wait(1.5);
    ASSERT_EQ(Items(game).size(), 1u);
    EXPECT_TRUE(Items(game).front()->Object().ActiveInHierarchy());
    game.Wait(BonusObject::kLifeSeconds - 1);
    EXPECT_EQ(Items(game).size(), 1u);
    game.Wait(1);
    EXPECT_TRUE(Items(game).empty());
    game.Wait(kBonusPeriod - BonusObject::kLifeSeconds);
    EXPECT_EQ(Items(game).size(), 1u);
}

TEST(BonusItemTest, StartsAtTheTopOfItsColumnThenSpinsAndFallsSteadily) {
    RunnerGame game;
    game.Load();
    for (int draw = 0; draw < 12; ++draw) {
        game.First<BonusController>().BonusObjectCreated();
        BonusObject& item = *Items(game).back();
        // No time passes between creating the item and reading its pose, so this is the exact
        // starting pose and can be compared without a tolerance.
        const BonusPose start = item.Pose();
        EXPECT_TRUE(start.x == -1 || start.x == 0 || start.x == 1) << start.x;
        EXPECT_EQ(item.Object().Style(), BonusObject::ColumnStyle(static_cast<int>(start.x)));
        EXPECT_EQ(start.y, BonusObject::kStartY);
        EXPECT_EQ(start.z, 0);
        EXPECT_EQ(start.rotation, 0);
    }
    // Two seconds is well inside the item's life, so the last one is still there. Position and
    // angle must both have moved by twice their speed per second; the small tolerance covers
    // rounding.
    game.Wait(2);
    const BonusPose later = Items(game).back()->Pose();
    EXPECT_NEAR(later.y, BonusObject::kStartY - 2 * BonusObject::kFallPerSecond, 1e-3);
    EXPECT_NEAR(later.rotation, 2 * BonusObject::kSpinDegreesPerSecond, 1e-3);
    // The page draws the motion with CSS: the game asks for no animation frames while it falls.
    EXPECT_FALSE(game.GetScreen().Platform().scheduler->HasFrameCalls());
}

TEST(BonusItemTest, AllThreeColumnsAreDrawn) {
    RunnerGame game;
    game.Load();
    std::vector<int> columns(3);
    for (int draw = 0; draw < 60; ++draw) {
        game.First<BonusController>().BonusObjectCreated();
        // Shifts the columns -1, 0 and 1 to the indexes 0, 1 and 2. If the columns are equally
        // likely, the chance that 60 draws miss a given one is (2/3)^60, far below one in a
        // billion.
        ++columns[static_cast<std::size_t>(Items(game).back()->Pose().x + 1)];
    }
    for (int count : columns) EXPECT_GT(count, 0);
}

TEST(BonusItemTest, ATapOpensAPanelAndRemovesTheItemAtOnce) {
    RunnerGame game;
    game.Load();
    game.First<BonusController>().BonusObjectCreated();
    // The click removes the object behind this reference, so it must not be used after the next
    // line.
    SceneObject& item = Items(game).front()->Object();
    ASSERT_TRUE(game.GetScreen().Click(item));
    EXPECT_TRUE(Items(game).empty());
    const bool bonus = game.At("Bonus").ActiveSelf();
    const bool boost = game.At("Boost").ActiveSelf();
    // Two bools that differ: exactly one of the panels is open. Which one is left to chance, so
    // the animator check follows whichever it was.
    EXPECT_NE(bonus, boost);
    EXPECT_EQ(game.At(bonus ? "Bonus" : "Boost").animator->state, "Open");
}

TEST(BonusItemTest, TheMoneyBonusOpensAboutThreeTimesAsOftenAsTheBoost) {
    RunnerGame game;
    game.Load();
    int bonus = 0, boost = 0;
    for (int tap = 0; tap < 800; ++tap) {
        // Both panels are closed before each tap; one left open from an earlier round would be
        // counted again.
        game.At("Bonus").SetActive(false);
        game.At("Boost").SetActive(false);
        game.First<BonusController>().BonusObjectCreated();
        ASSERT_TRUE(game.GetScreen().Click(Items(game).front()->Object()));
        bonus += game.At("Bonus").ActiveSelf();
        boost += game.At("Boost").ActiveSelf();
    }
    EXPECT_EQ(bonus + boost, 800);
    // The tolerance lets 560 to 640 money bonuses out of 800 pass. That is a little over three
    // standard deviations each way, so a change in the order of random draws can, rarely, fail
    // this test.
    EXPECT_NEAR(static_cast<double>(bonus) / 800, 0.75, 0.05);
}

// ---- The money bonus ----

struct AmountCase {
    float money;
    // A tenth and a quarter of the money, before the ceiling is applied. For 7 that is 0.7 to
    // 1.75; a debt of -500 gives 0, not a negative bonus.
    float least;
    float most;
};

TEST(BonusMoneyTest, LiesBetweenATenthAndAQuarterOfTheMoneyOfItsMoment) {
    const AmountCase cases[] = {{1000, 100, 250}, {0, 0, 0}, {7, 0.7f, 1.75f}, {2e6f, 2e5f, 5e5f}, {-500, 0, 0}};
    for (const AmountCase& amount : cases) {
        SCOPED_TRACE(amount.money);
        RunnerGame game;
        game.Load();
        game.Manager().SetMoney(amount.money);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // Fixed seeds make the draws repeatable. `random` is declared before `draws` and so is
            // destroyed after it, which matters because `draws` works with it.
            Random random(seed);
            test::DrawsFrom draws(game, random);
            game.First<BonusController>().BonusObjectCreated();
            const float bonus = game.First<BonusController>().bonusMoney;
            const float ceiling = game.First<BonusController>().Ceiling();
            // Both bounds are cut at the ceiling. When even a tenth of the money is above it, the
            // two bounds meet and the bonus must equal the ceiling.
            EXPECT_GE(bonus, std::min(amount.least, ceiling));
            EXPECT_LE(bonus, std::min(amount.most, ceiling));
            EXPECT_EQ(game.At("@bonusMoneyText").Text(), game.Manager().MoneyFormat(bonus));
            EXPECT_TRUE(game.At("@bonusAdButton").button->interactable);
        }
    }
}

// A fortune's share would double it every few minutes: one bonus pays at most the content's
// ceiling for each level, and the share below it still holds.
TEST(BonusMoneyTest, OneBonusPaysAtMostTheCeilingOfThePlayersLevel) {
    RunnerGame game;
    game.Load({"level int 7"});
    BonusController& bonus = game.First<BonusController>();
    ASSERT_GT(bonus.ceilingPerLevel, 0) << "the shipped bonus has a ceiling";
    const float ceiling = static_cast<float>(bonus.ceilingPerLevel) * 7;
    EXPECT_EQ(bonus.Ceiling(), ceiling);
    // A tenth of this is 100 million, so the smallest possible share is cut too and every seed
    // gives the same amount. This holds while the ceiling at level 7 stays below that.
    game.Manager().SetMoney(1e9);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Random random(seed);
        test::DrawsFrom draws(game, random);
        bonus.BonusObjectCreated();
        EXPECT_EQ(bonus.bonusMoney, ceiling);
    }
    // Read as a double on purpose: near 1e9 neighbouring floats are 64 apart, so a difference
    // taken in float could miss the exact payment.
    const double before = game.Manager().money;
    bonus.BonusCollected();
    EXPECT_EQ(game.Manager().money - before, ceiling);
    game.Manager().SetMoney(ceiling);  // a quarter of it lies below the ceiling
    bonus.BonusObjectCreated();
    EXPECT_LE(bonus.bonusMoney, ceiling * 0.25f);
    EXPECT_GE(bonus.bonusMoney, ceiling * 0.1f);
}

TEST(BonusMoneyTest, ANewItemReplacesAnUncollectedBonusFromTheMoneyOfThatMoment) {
    RunnerGame game;
    game.Load({"money float 1000"});
    game.Wait(kBonusPeriod - game.GetScreen().Platform().scheduler->NowSeconds() + 0.5);
    EXPECT_GE(game.First<BonusController>().bonusMoney, std::min(100.f, game.First<BonusController>().Ceiling()));
    game.Manager().SetMoney(40000);
    // A full period later the next item has fallen. A bonus kept from the first would be at most
    // 250, below the 4000 now expected unless the ceiling is lower still.
    game.Wait(kBonusPeriod);
    const float ceiling = game.First<BonusController>().Ceiling();
    EXPECT_GE(game.First<BonusController>().bonusMoney, std::min(4000.f, ceiling));
    EXPECT_LE(game.First<BonusController>().bonusMoney, std::min(10000.f, ceiling));
}

TEST(BonusMoneyTest, CollectingPaysOnceWithTheWinMessageAndClosesTheButton) {
    RunnerGame game;
    game.Load({"money float 1000"});
    game.First<BonusController>().BonusObjectCreated();
    // Saved before collecting, so the payment and the message are compared with the amount that
    // was on offer.
    const float bonus = game.First<BonusController>().bonusMoney;
    game.First<BonusController>().BonusCollected();
    EXPECT_FLOAT_EQ(game.Manager().GetMoney(), 1000 + bonus);
    const Shown shown = Popup(game);
    EXPECT_EQ(shown.message, test::MessageText("YouWin_LN") + " " + game.Manager().MoneyFormat(bonus));
    EXPECT_EQ(shown.header, test::MessageText("Great_LN"));
    EXPECT_EQ(shown.colour, game.Manager().green);
    EXPECT_FALSE(game.At("@bonusAdButton").button->interactable);
    // The closed button is what stops a second payment from the panel: Click reports false for it.
    EXPECT_FALSE(game.GetScreen().Click(game.At("@bonusAdButton")));
}

TEST(BonusMoneyTest, WithNoMoneyTheBonusIsNothingButStillSaysSo) {
    RunnerGame game;
    game.Load({"money float 0"});
    game.First<BonusController>().BonusObjectCreated();
    EXPECT_EQ(game.First<BonusController>().bonusMoney, 0);
    // A bonus of nothing still goes through the whole grant: the money stays at 0, and the winning
    // message shows a formatted zero.
    WatchVideo(game, "BonusAd");
    EXPECT_EQ(game.Manager().GetMoney(), 0);
    EXPECT_EQ(Popup(game).message, test::MessageText("YouWin_LN") + " " + game.Manager().MoneyFormat(0));
}

// The whole road: the item falls, a tap opens the money panel, its button plays the video.
TEST(BonusMoneyTest, TheMoneyPanelsButtonPlaysTheVideoThatPaysTheBonus) {
    RunnerGame game;
    game.Load({"money float 1000"});
    game.Wait(kBonusPeriod + 0.5);
    // A tap may open the boost panel instead, so the test tries again. At about one boost in four
    // taps, twenty in a row is practically impossible, and the ASSERT after the loop catches it.
    for (int tries = 0; tries < 20 && !game.At("Bonus").ActiveSelf(); ++tries) {
        game.At("Boost").SetActive(false);
        // The first round taps the item that fell by itself. The tap removes it, so later rounds
        // have to create their own.
        if (Items(game).empty()) game.First<BonusController>().BonusObjectCreated();
        ASSERT_TRUE(game.GetScreen().Click(Items(game).front()->Object()));
    }
    ASSERT_TRUE(game.At("Bonus").ActiveSelf());
    // Read after the loop, because each item created there sets a new bonus.
    const float bonus = game.First<BonusController>().bonusMoney;
    game.Run("click Bonus/BonusAd");
    game.Run("ad complete");
    EXPECT_FLOAT_EQ(game.Manager().GetMoney(), 1000 + bonus);
}

}  // namespace
}  // namespace lifelong
