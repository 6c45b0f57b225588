// The company: founding it with money or gems (the price first, then the name), the lock panel
// over it, the batch cycle with its sale values and button states, deliveries for gems, sales,
// upgrades with their achievement and their limit, and what a restart keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "../support/UnlockRecorder.h"
#include "business/CompanyManager.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/SceneObject.h"

namespace lifelong {
namespace {

using test::RunnerGame;
using test::UnlockRecorder;
using Unlocks = std::vector<std::string>;

// Plays the company through its buttons and checks what the player sees, what the player holds and
// what is stored. The helpers load a game on chosen saved values, open the company section and
// read the buttons back as one value; a test then clicks and compares. Tests that run through a
// table make a new game for each case, so no case sees the money or stock of another. Amounts are
// mostly set to exactly a price or one below it, so both sides of a limit are tried.
constexpr const char* kCashButton = "FoundWithMoneyButton";
constexpr const char* kGemButton = "FoundWithGemsButton";

CompanyManager& Company(test::TestGame& game) { return game.First<CompanyManager>(); }

// The price a founding button's own binding passes.
int FoundingPrice(test::TestGame& game, const char* button) {
    // Takes the first argument of the first click binding, which must be a 64-bit integer, or
    // std::get throws. It works before any load, so a test can save an amount measured from the
    // price.
    return static_cast<int>(std::get<std::int64_t>(game.At(button).button->click.front().args.front()));
}

// This reads only the text. Whether the popup is open is a separate question, asked of
// @errorObject.
std::string Popup(test::TestGame& game) { return game.At("@errorMessage").Text(); }

bool Interactable(test::TestGame& game, const std::string& path) { return game.At(path).button->interactable; }

// The buttons of the cycle, as the player finds them: buy, sell, deliver for gems, by video.
struct CycleButtons {
    // The order matters: Buttons and the three constants below fill these fields by position.
    bool buy, sell, deliverGem, deliverAd;
    friend bool operator==(const CycleButtons&, const CycleButtons&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CycleButtons. A failed comparison then names the four states.
void PrintTo(const CycleButtons& b, std::ostream* out) {
    *out << "buy=" << b.buy << " sell=" << b.sell << " gem=" << b.deliverGem << " ad=" << b.deliverAd;
}

CycleButtons Buttons(test::TestGame& game) {
    return {Interactable(game, "BuyProductsButton"), Interactable(game, "SellProductsButton"),
            Interactable(game, "DeliverGemButton"), Interactable(game, "DeliveryAd")};
}

// Founded, with no batch waiting and room in the store.
constexpr CycleButtons kIdle{true, true, false, false};
// A batch is paid for and not yet delivered: buying and selling are both closed until one of the
// two deliveries.
constexpr CycleButtons kAwaiting{false, false, true, true};
// The stock is at its limit, so only a sale is open.
constexpr CycleButtons kFull{false, true, false, false};

// A game loaded on these saved values, with the company section open.
void LoadCompany(RunnerGame& game, const std::vector<std::string>& puts) {
    game.Load(puts);
    game.Run("click >OpenPanel:BusinessPanel");
    // Takes the sounds made so far, so that a later check sees only those of the test's own
    // clicks.
    game.Sounds();
}

// A founded company on a saved game with this much money and these gems.
void LoadFounded(RunnerGame& game, float money, int gems, std::vector<std::string> puts = {}) {
    // The list is a copy, so the caller's own stays as it was. Having a company name saved is what
    // makes the game load as founded.
    puts.push_back("companyName string Acme");
    puts.push_back("money float " + std::to_string(money));
    puts.push_back("gem int " + std::to_string(gems));
    LoadCompany(game, puts);
}

// ---- Founding ----

TEST(CompanyFoundingTest, ThePriceIsCheckedFirstThenTheNameAndOnlyMoneyEarnsTheAchievement) {
    // Where two things are wrong at once, the expected message shows which check runs first: one
    // coin short and without a name, the player hears about the money. The achievement is expected
    // in the money case and not in the gem case, though both found the company.
    struct Case {
        const char* what;
        const char* button;
        int short_;  // how much less than the price the player has
        // An empty name means that nothing is typed into the input.
        const char* name;
        const char* message;
        bool founded;
        Unlocks unlocks;
    };
    const Case cases[] = {
        {"money", kCashButton, 0, "Acme", "CompanyUnlocked_LN", true, {"business_owner"}},
        {"too little money, no name", kCashButton, 1, "", "HaveNotEnoughMoney_LN", false, {}},
        {"money, no name", kCashButton, 0, "", "PleaseEnterValue_LN", false, {}},
        {"gems", kGemButton, 0, "Acme", "CompanyUnlocked_LN", true, {}},
        {"too few gems, no name", kGemButton, 1, "", "HaveNotEnoughGem_LN", false, {}},
        {"gems, no name", kGemButton, 0, "", "PleaseEnterValue_LN", false, {}},
        // The name an unfounded company carries would lock the company again at the next start.
        {"money, the unfounded company's name", kCashButton, 0, "My Company", "PleaseEnterValue_LN", false, {}},
        {"gems, the unfounded company's name", kGemButton, 0, "My Company", "PleaseEnterValue_LN", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnlockRecorder recorder;  // outlives the game, whose screen reports to it
        RunnerGame game;
        // Going through std::string compares the text; two const char* would compare addresses.
        const bool cash = std::string(c.button) == kCashButton;
        // Read before the load, because the saved amount depends on it.
        const int price = FoundingPrice(game, c.button);
        const int held = price - c.short_;
        LoadCompany(game, {cash ? "money float " + std::to_string(held) : "gem int " + std::to_string(held)});
        // Set after the load, so the recorder gets only what is unlocked from here on.
        game.Host().Platform().gameServices = &recorder;
        if (*c.name) game.Run(std::string("type @_companyNameInput ") + c.name);

        game.Click(c.button);
        EXPECT_EQ(Popup(game), test::MessageText(c.message));
        // The founded cases hold exactly the price, so nothing is left; a refusal must take
        // nothing.
        const int left = c.founded ? 0 : held;
        EXPECT_EQ(cash ? game.Manager().money : game.Manager().gem, left);
        // The key itself must be absent after a refusal, since a stored name would count as a
        // founding at the next start.
        EXPECT_EQ(game.Store().HasKey("companyName"), c.founded);
        if (c.founded) {
            EXPECT_EQ(game.StoredString("companyName"), c.name);
        }
        EXPECT_EQ(Company(game)._companyNameText->Text(), c.founded ? c.name : "My Company");
        // This holds for the two cases that type the unfounded company's name: a name was given,
        // but it is not a valid one.
        if (*c.name && !c.founded) {
            EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("InvalidValue_LN"));
        }
        // Founding clears the manager's pointer to the lock panel, and a refusal leaves it set.
        EXPECT_EQ(game.First<CompanyManager>()._companyLockPanel == nullptr, c.founded);
        EXPECT_EQ(recorder.TakeUnlocks(), c.unlocks);
        // Only the first sound is compared, so the click must come before any sound of the
        // outcome, founded or not.
        EXPECT_EQ(game.Sounds().front(), "effects click");
    }
}

TEST(CompanyFoundingTest, TheLockPanelBlocksTheCompanyButKeepsItsOwnInputAndButtons) {
    RunnerGame game;
    // Both balances are well filled, so that a refused click below comes from the panel and not
    // from an empty purse.
    LoadCompany(game, {"money float 100000000", "gem int 100"});
    SceneObject& lockPanel = game.At("CompanyLockPanel");
    for (const char* button : {"BuyProductsButton", "SellProductsButton", "UpgradeCompanyButton"}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(game.At(button).CoveredBy(), &lockPanel);
        // This asks the screen itself, which reports whether the click was taken.
        EXPECT_FALSE(game.GetScreen().Click(game.At(button)));
    }
    EXPECT_EQ(game.At("@_companyNameInput").CoveredBy(), nullptr);
    EXPECT_EQ(game.At(kCashButton).CoveredBy(), nullptr);
    EXPECT_EQ(game.At(kGemButton).CoveredBy(), nullptr);
    // The stored money is still the loaded amount, so none of the three clicks bought anything.
    EXPECT_EQ(game.StoredFloat("money"), 100000000.f);

    game.Run("type @_companyNameInput Acme");
    game.Click(kCashButton);
    // After the founding the same button is free again, without a restart.
    EXPECT_EQ(game.At("BuyProductsButton").CoveredBy(), nullptr);
}

// A tester's road: before a founding, the lock panel's input and buttons are reached by presses.
TEST(CompanyFoundingTest, TheRunnerReachesTheFoundingButtons) {
    RunnerGame game;
    // A plain load, without opening the company section: goto has to find the way there by itself.
    game.Load();
    for (const char* path : {">UnlockCompanyCash", ">UnlockCompanyGem", "@_companyNameInput"}) {
        SCOPED_TRACE(path);
        game.Run(std::string("goto ") + path);
        // Both are needed for a press to arrive: an object can be active and still lie under
        // another one.
        EXPECT_TRUE(game.At(path).ActiveInHierarchy());
        EXPECT_EQ(game.At(path).CoveredBy(), nullptr);
    }
}

// The name is the player's own text: markup shows as typed, and a name only like the unfounded
// company's is a company's name, still founded after a restart.
TEST(CompanyFoundingTest, TheTypedNameShowsAsTypedAndStaysFoundedAfterARestart) {
    // The second name differs from the unfounded one only in case and the third only begins with
    // it, so the refusal has to compare the whole text, case included.
    for (const char* name : {"<b>Acme</b>", "my company", "My Company Ltd"}) {
        SCOPED_TRACE(name);
        RunnerGame game;
        const int price = FoundingPrice(game, kCashButton);
        LoadCompany(game, {"money float " + std::to_string(price)});
        game.Run(std::string("type @_companyNameInput ") + name);
        game.Click(kCashButton);
        // With rich text off, the tags of the first name are shown as characters and not applied.
        EXPECT_FALSE(Company(game)._companyNameText->label->rich);
        EXPECT_EQ(Company(game)._companyNameText->Text(), name);

        game.Run("restart");
        // No values are put in here, so what is checked next is what the game saved by itself.
        LoadCompany(game, {});
        // After a restart the panel is still found in the scene, but switched off.
        EXPECT_FALSE(game.At("CompanyLockPanel").ActiveSelf());
        EXPECT_EQ(Company(game)._companyNameText->Text(), name);
    }
}

// ---- The batch cycle ----

TEST(CompanyCycleTest, FiveBatchesFillTheStoreAndAnUpgradeMakesRoomAgain) {
    RunnerGame game;
    const std::int32_t batch = Company(game)._buyPrice;
    // Enough for five batches and one upgrade and nothing more, so the balances below come out as
    // exactly the upgrade price and then zero.
    const float money = 5.f * static_cast<float>(batch) + static_cast<float>(CompanyManager::kUpgradePrice);
    LoadFounded(game, money, 5 * CompanyManager::kDeliveryGems);
    EXPECT_EQ(Buttons(game), kIdle);
    // The sale value grows faster than the stock: a full store pays more than five sales of one batch.
    const std::int32_t saleValues[] = {200100, 400400, 600900, 801600, 1002500};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        game.Click("BuyProductsButton");
        // Checked in every round: a delivery has to reopen the buy button, or the next purchase
        // would not go through.
        EXPECT_EQ(Buttons(game), kAwaiting);
        game.Click("DeliverGemButton");
        EXPECT_EQ(game.At("CompanyStockText").Text(), std::to_string(10 * (i + 1)) + "/50");
        // The value is stock * (stock + 20000): 10 * 20010 = 200100 for one batch and 50 * 20050 =
        // 1002500 for five, against 5 * 200100 = 1000500 when sold singly.
        EXPECT_EQ(game.StoredInt("productsSellPrice"), saleValues[i]);
        EXPECT_EQ(game.At("CompanySellPriceText").Text(), game.Manager().MoneyFormat(static_cast<float>(saleValues[i])));
    }
    // The fifth delivery brings 50/50, so buying stays closed although no batch is waiting.
    EXPECT_EQ(Buttons(game), kFull);
    EXPECT_EQ(game.Manager().money, static_cast<float>(CompanyManager::kUpgradePrice));
    EXPECT_EQ(game.Manager().gem, 0);

    game.Click("UpgradeCompanyButton");
    // The upgrade adds 50 to the limit and leaves the stock alone, which is what opens the buy
    // button again.
    EXPECT_EQ(game.At("CompanyStockText").Text(), "50/100");
    EXPECT_EQ(game.At("CompanyLevelText").Text(), test::MessageText("Level_LN") + " 2");
    EXPECT_EQ(Buttons(game), kIdle);
    EXPECT_EQ(game.Manager().money, 0.f);
    EXPECT_EQ(game.StoredInt("companyLevel"), 2);
    EXPECT_EQ(game.StoredInt("productsMaxStock"), 100);

    // Drops the sounds of the purchases and the upgrade, because the check after the sale compares
    // the whole list.
    game.Sounds();
    game.Click("SellProductsButton");
    // The balance was zero before the sale, so it now equals the sale value alone.
    EXPECT_EQ(game.Manager().money, 1002500.f);
    EXPECT_EQ(Popup(game), test::MessageText("ProductsSold_LN"));
    EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Great_LN"));
    EXPECT_EQ(game.At("CompanyStockText").Text(), "0/100");
    EXPECT_EQ(game.StoredInt("productsStock"), 0);
    // The value goes back to zero with the stock, so the same products cannot be paid for twice.
    EXPECT_EQ(game.StoredInt("productsSellPrice"), 0);
    EXPECT_EQ(game.Sounds(), std::vector<std::string>{"effects good"});  // a sale plays no click
}

TEST(CompanyCycleTest, ABatchCostsItsPriceAndIsRefusedWithLess) {
    // With 0 short the player holds exactly the price, which is enough; with 1 short the purchase
    // is refused.
    for (const float short_ : {0.f, 1.f}) {
        SCOPED_TRACE(short_);
        RunnerGame game;
        const float batch = static_cast<float>(Company(game)._buyPrice);
        const float money = batch - short_;
        LoadFounded(game, money, 0);
        game.Click("BuyProductsButton");
        const bool bought = money >= batch;
        EXPECT_EQ(game.Manager().money, bought ? 0.f : money);
        // A refusal leaves the cycle where it was, with the buy button still open for another try.
        EXPECT_EQ(Buttons(game), bought ? kAwaiting : kIdle);
        if (!bought) {
            EXPECT_EQ(Popup(game), test::MessageText("HaveNotEnoughMoney_LN"));
        }
    }
}

TEST(CompanyCycleTest, TwoGemsExactlyDeliverAndOneIsRefused) {
    for (const int gems : {CompanyManager::kDeliveryGems, CompanyManager::kDeliveryGems - 1}) {
        SCOPED_TRACE(gems);
        RunnerGame game;
            LoadFounded(game, static_cast<float>(Company(game)._buyPrice), gems);
        game.Click("BuyProductsButton");
        // Drops the sound of the purchase, so the first sound below belongs to the delivery.
        game.Sounds();
        game.Click("DeliverGemButton");
        const bool delivered = gems >= CompanyManager::kDeliveryGems;
        EXPECT_EQ(game.Manager().gem, delivered ? 0 : gems);
        EXPECT_EQ(game.At("CompanyStockText").Text(), delivered ? "10/50" : "0/50");
        // Without the gems the batch goes on waiting, and both ways of delivery stay open.
        EXPECT_EQ(Buttons(game), delivered ? kIdle : kAwaiting);
        EXPECT_EQ(game.Sounds().front(), "effects click");
        if (!delivered) {
            EXPECT_EQ(Popup(game), test::MessageText("HaveNotEnoughGem_LN"));
        }
    }
}

// The video's delivery costs nothing here: the video was its price.
TEST(CompanyCycleTest, ADeliveryOfAnyOtherTypeTakesNoGems) {
    RunnerGame game;
    LoadFounded(game, static_cast<float>(Company(game)._buyPrice), 0);
    game.Click("BuyProductsButton");
    // Called directly, as no video is played in the test. With no gems held, a gem price would
    // make this delivery fail.
    game.First<CompanyManager>().DeliverWith("Ad");
    EXPECT_EQ(game.At("CompanyStockText").Text(), "10/50");
    EXPECT_EQ(game.Manager().gem, 0);
    EXPECT_EQ(Buttons(game), kIdle);
}

TEST(CompanyCycleTest, SellingAnEmptyStoreAddsNothingAndStillSaysSo) {
    RunnerGame game;
    LoadFounded(game, 1234, 0);
    game.Click("SellProductsButton");
    // An empty store is worth 0 * 20000 = 0, so the balance stays at 1234 while the usual message
    // still appears.
    EXPECT_EQ(game.Manager().money, 1234.f);
    EXPECT_EQ(Popup(game), test::MessageText("ProductsSold_LN"));
    EXPECT_EQ(game.At("CompanySellPriceText").Text(), game.Manager().MoneyFormat(0));
}

// The player paid for the batch: a restart keeps it waiting for its delivery.
TEST(CompanyCycleTest, APaidBatchSurvivesARestart) {
    RunnerGame game;
    const float batch = static_cast<float>(Company(game)._buyPrice);
    // The two saved values belong together, 20 * 20020 = 400400, so the load has nothing to
    // correct.
    LoadFounded(game, batch, CompanyManager::kDeliveryGems, {"productsStock int 20", "productsSellPrice int 400400"});
    game.Click("BuyProductsButton");
    EXPECT_EQ(game.StoredInt("productsAwaitingDelivery"), 1);

    game.Run("restart");
    LoadCompany(game, {});
    EXPECT_EQ(Buttons(game), kAwaiting);
    // The batch is neither refunded nor charged again by the restart.
    EXPECT_EQ(game.Manager().money, 0.f);
    game.Click("DeliverGemButton");
    EXPECT_EQ(game.At("CompanyStockText").Text(), "30/50");
    // The mark is cleared by the delivery; if it stayed, the second restart would offer the same
    // batch once more.
    EXPECT_EQ(game.StoredInt("productsAwaitingDelivery"), 0);

    game.Run("restart");
    LoadCompany(game, {});
    EXPECT_EQ(Buttons(game), kIdle);
    // 20 + 10 = 30 products, worth 30 * 20030 = 600900.
    EXPECT_EQ(game.StoredInt("productsSellPrice"), CompanyManager::SaleValue(30));
}

// The buttons' states come from the saved state at every start: here the layout lays out the
// opposite state of each case.
TEST(CompanyCycleTest, TheButtonsStartFromTheSavedStateNotFromTheLayout) {
    for (const bool awaiting : {false, true}) {
        SCOPED_TRACE(awaiting);
        test::CustomGame game([&](test::ContentFiles& files) {
            for (const char* name : {"BuyProductsButton", "SellProductsButton", "DeliverGemButton", "DeliveryAd"}) {
                // The two delivery buttons are the names that begin with D. Without a waiting
                // batch they are laid out open and the other two closed; with one it is the other
                // way round, so a state left over from the layout fails either way.
                test::EditLayout(files, test::NamedObject(name),
                                 [&](test::ContentJson& o) { o["button"]["interactable"] = (name[0] == 'D') != awaiting; });
            }
        });
        // Both values must be in the store before Start, which reads them.
        game.Store().SetString("companyName", "Acme");
        game.Store().SetInt("productsAwaitingDelivery", awaiting ? 1 : 0);
        game.Start();
        game.Wait(3);
        EXPECT_EQ(Buttons(game), awaiting ? kAwaiting : kIdle);
    }
}

// An upgrade while a batch waits opens no second purchase: the one delivery brings one batch.
TEST(CompanyCycleTest, AnUpgradeWhileABatchWaitsKeepsTheBuyButtonLocked) {
    RunnerGame game;
    // Enough for one batch and one upgrade, so neither click is refused for its price.
    LoadFounded(game, static_cast<float>(Company(game)._buyPrice + CompanyManager::kUpgradePrice), 0);
    game.Click("BuyProductsButton");
    game.Click("UpgradeCompanyButton");
    // There is room for 100 now, and still the buy button stays closed: the waiting batch counts
    // before the free room.
    EXPECT_EQ(game.At("CompanyStockText").Text(), "0/100");
    EXPECT_EQ(Buttons(game), kAwaiting);
}

// A damaged save can neither wrap the 16-bit counts, nor leave the stock above its limit, nor
// make a sale take money or pay more than the stock is worth.
TEST(CompanyCycleTest, DamagedSavedCountsAreBroughtIntoRange) {
    // In the first case all four values are too low and rise to level 1, stock 0, limit 50 and
    // value 0. In the second the level stops at 32767 and stock and limit at 32750, a multiple of
    // 50, while the value 5 is kept, being below what the stock is worth. In the third the stock
    // is cut from 120 to its limit of 100 and the value to 100 * 20100 = 2010000.
    struct Case {
        int level, stock, maxStock, sellPrice;
        const char* shown;
        const char* levelShown;
        std::int16_t stockAfter;
        std::int32_t sellPriceAfter;
    };
    const Case cases[] = {
        {-4, -30, 7, -500, "0/50", " 1", 0, 0},
        {70000, 99999, 99999, 5, "32750/32750", " 32767", 32750, 5},
        {3, 120, 100, INT32_MAX, "100/100", " 3", 100, CompanyManager::SaleValue(100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        RunnerGame game;
        // Loaded without money, so the balance after the sale below is the sale value by itself.
        LoadFounded(game, 0, 0,
                    {"companyLevel int " + std::to_string(c.level), "productsStock int " + std::to_string(c.stock),
                     "productsMaxStock int " + std::to_string(c.maxStock),
                     "productsSellPrice int " + std::to_string(c.sellPrice)});
        EXPECT_EQ(game.At("CompanyStockText").Text(), c.shown);
        EXPECT_EQ(game.At("CompanyLevelText").Text(), test::MessageText("Level_LN") + c.levelShown);
        EXPECT_EQ(Company(game)._stock, c.stockAfter);
        EXPECT_EQ(Company(game)._sellPrice, c.sellPriceAfter);
        game.Click("SellProductsButton");
        // The sale pays the corrected value, not the saved one: nothing in the first case instead
        // of a loss of 500.
        EXPECT_EQ(game.Manager().money, static_cast<float>(c.sellPriceAfter));
    }
}

// ---- Upgrades ----

TEST(CompanyUpgradeTest, TheUpgradeIntoLevelTenAloneEarnsTheAchievement) {
    struct Case {
        int levelBefore;
        Unlocks unlocks;
    };
    // The levels just before, at and just after the step into level 10, so an achievement given
    // for every level from 10 on would fail the last case.
    for (const Case& c : {Case{8, {}}, Case{9, {"valuable_company"}}, Case{10, {}}}) {
        SCOPED_TRACE(c.levelBefore);
        UnlockRecorder recorder;
        RunnerGame game;
        LoadFounded(game, static_cast<float>(CompanyManager::kUpgradePrice), 0,
                    {"companyLevel int " + std::to_string(c.levelBefore)});
        // As the recorder is set after the load, an unlock made while a saved level is read would
        // not be seen here.
        game.Host().Platform().gameServices = &recorder;
        game.Click("UpgradeCompanyButton");
        EXPECT_EQ(game.StoredInt("companyLevel"), c.levelBefore + 1);
        EXPECT_EQ(recorder.TakeUnlocks(), c.unlocks);
    }
}

// The limit grows by 50 an upgrade, so the last one that fits goes from 32700 to 32750. The check
// after the loop covers the value of that store: 32750 * 52750 = 1727562500, below the 2147483647
// that 32 signed bits can hold.
TEST(CompanyUpgradeTest, AnUpgradeIsRefusedWithoutItsPriceOrPastTheLargestStock) {
    struct Case {
        const char* what;
        float money;
        int maxStock;
        const char* message;  // none when the upgrade goes through
    };
    const float price = static_cast<float>(CompanyManager::kUpgradePrice);
    const Case cases[] = {
        {"too little money", price - 1, 50, "HaveNotEnoughMoney_LN"},
        {"the last upgrade that fits", price, CompanyManager::kLargestMaxStock - 50, nullptr},
        {"at the largest stock", price, CompanyManager::kLargestMaxStock, "CompanyFull_LN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        LoadFounded(game, c.money, 0, {"productsMaxStock int " + std::to_string(c.maxStock)});
        game.Click("UpgradeCompanyButton");
        const bool upgraded = c.message == nullptr;
        // The player at the largest stock holds the full price, so the money kept there shows that
        // the limit is checked before anything is paid.
        EXPECT_EQ(game.Manager().money, upgraded ? 0.f : c.money);
        EXPECT_EQ(game.StoredInt("productsMaxStock"), upgraded ? c.maxStock + 50 : c.maxStock);
        EXPECT_EQ(game.At("@errorObject").ActiveSelf(), !upgraded);
        if (!upgraded) {
            EXPECT_EQ(Popup(game), test::MessageText(c.message));
        }
    }
    // The sale value of the largest store still fits its 32 bits.
    EXPECT_EQ(CompanyManager::SaleValue(CompanyManager::kLargestMaxStock),
              std::int64_t{CompanyManager::kLargestMaxStock} * (CompanyManager::kLargestMaxStock + 20000));
}


// ---- Content ----

constexpr int kContentBatchPrice = 777;

// The price is changed in the layout and the saved money set to the same 777. The label, the
// purchase and the empty balance afterwards must then all come from the content, as a price fixed
// in the code would show in one of them.
TEST(CompanyContentTest, TheBatchPriceIsTheContentsOwn) {
    constexpr int kPrice = kContentBatchPrice;
    test::CustomGame game([](test::ContentFiles& files) {
        test::EditLayout(files, test::ComponentOfType("CompanyManager"),
                         [](test::ContentJson& o) { o["_buyPrice"] = kContentBatchPrice; });
    });
    game.Store().SetString("companyName", "Acme");
    game.Store().SetFloat("money", kPrice);
    game.Start();
    game.Wait(3);
    EXPECT_EQ(game.At("CompanyBuyPriceText").Text(), game.Manager().MoneyFormat(kPrice));
    // Opens the section through the manager, as the helper that clicks its way there takes a
    // RunnerGame.
    game.Manager().OpenPanel(&game.At("BusinessPanel"));
    game.Click("BuyProductsButton");
    EXPECT_EQ(game.Manager().money, 0.f);
    EXPECT_EQ(Buttons(game), kAwaiting);
}

TEST(CompanyContentTest, AMissingViewOrANegativeBatchPriceStopsTheLoadNamingIt) {
    struct Case {
        const char* what;
        std::function<void(test::ContentFiles&)> edit;
        // The name the error must give: of the object for a missing view, of the component's own
        // field for a bad value or a lost reference.
        const char* field;
    };
    const Case cases[] = {
        {"no stock label",
         [](test::ContentFiles& files) {
             // Renaming is enough to make it missing, because views are looked up by name.
             test::EditLayout(files, test::NamedObject("CompanyStockText"), [](test::ContentJson& o) { o["name"] = "Stock"; });
         },
         "CompanyStockText"},
        {"a sell button without a button",
         [](test::ContentFiles& files) {
             // The object keeps its name and place and loses only its button part, so finding it
             // by name is not enough.
             test::EditLayout(files, test::NamedObject("SellProductsButton"), [](test::ContentJson& o) { o.erase("button"); });
         },
         "SellProductsButton"},
        {"a negative batch price",
         [](test::ContentFiles& files) {
             test::EditLayout(files, test::ComponentOfType("CompanyManager"), [](test::ContentJson& o) { o["_buyPrice"] = -1; });
         },
         "_buyPrice"},
        {"no lock panel over the company",
         [](test::ContentFiles& files) {
             // Only the component's reference goes; the panel object itself stays in the layout.
             test::EditLayout(files, test::ComponentOfType("CompanyManager"), [](test::ContentJson& o) { o.erase("_companyLockPanel"); });
         },
         "_companyLockPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CustomGame game(c.edit);
        const auto error = game.TryStart();
        // ASSERT leaves the test here, as the lines below read the error and there would be none.
        ASSERT_TRUE(error.has_value()) << "the mistake was taken";
        // The file expected is the one that holds the component, also when the mistake is in a
        // view that it needs.
        EXPECT_EQ(error->file, test::ShippedLayoutFileHolding("\"type\": \"CompanyManager\"")) << error->Message();
        EXPECT_EQ(error->field, c.field) << error->Message();
    }
}

}  // namespace
}  // namespace lifelong
