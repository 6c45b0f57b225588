// The runner's paths to screen objects, resolved on a small screen built by hand.
#include "headless/ScenePath.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/StandardServices.h"

namespace lifelong {
namespace {

// A catalogue entry that answers to its content name.
class Fruit : public Component {
public:
    // The part before the colon in a catalogue path such as "%Fruit:Pear".
    static constexpr std::string_view kTypeName = "Fruit";
    explicit Fruit(std::string name) : name_(std::move(name)) {}
    std::string_view TypeName() const override { return kTypeName; }
    // The part after the colon in "%Fruit:Pear". The rows below give the object and its component
    // the same name, so the path and screen.Find("Pear") should meet at one object.
    std::string ContentName() const override { return name_; }

private:
    std::string name_;
};

Binding Click(std::string action, std::vector<BindingArg> args = {}) {
    Binding binding;
    binding.action = std::move(action);
    binding.args = std::move(args);
    return binding;
}

// Screen
//   Panels
//     FoodPanel
//       List
//         Apple (Fruit) / Name, Buy (click Eat($entry))
//         Pear  (Fruit) / Name, Buy (click Eat($entry))
//     ShopPanel (inactive)
//       Offer (click PurchaseMoney(50))
//   Tabs
//     FoodTab (click OpenPanel(FoodPanel);TabSelected(FoodTabImage))
//     ShopTab (click OpenPanel(ShopPanel))
//     LangTab (click ChooseLanguage("English"))
//     Offer (click PurchaseMoney(10))
//     Rate (click OpenURL("https://example.org/game"))
//   MoneyText
class ScenePathTest : public ::testing::Test {
protected:
    // Everything is built under a local root and handed to the screen at the end. The order of
    // AddChild calls matters, since the tests count on it for "#" indexes and for which of two
    // matches comes first.
    ScenePathTest() : screen(services, registry) {
        auto root = std::make_unique<SceneObject>("Screen");
        SceneObject& panels = root->AddChild(std::make_unique<SceneObject>("Panels"));
        SceneObject& foodPanel = panels.AddChild(std::make_unique<SceneObject>("FoodPanel"));
        SceneObject& list = foodPanel.AddChild(std::make_unique<SceneObject>("List"));
        // Name is added before Buy, so Buy is child 1 of its row and "%Fruit:Apple/#1" means
        // Apple's button.
        for (const char* name : {"Apple", "Pear"}) {
            SceneObject& entry = list.AddChild(std::make_unique<SceneObject>(name));
            entry.AddComponent(std::make_unique<Fruit>(name));
            entry.AddChild(std::make_unique<SceneObject>("Name"));
            SceneObject& buy = entry.AddChild(std::make_unique<SceneObject>("Buy"));
            // The argument points back at the button's own row. That is what sets the two Eat
            // buttons apart: ">Eat:Pear" has to pass over Apple's, which comes earlier in the
            // tree.
            buy.button = ButtonWidget{{Click("Eat", {ObjectRef{&entry}})}, true};
        }
        SceneObject& shopPanel = panels.AddChild(std::make_unique<SceneObject>("ShopPanel"));
        // Only the panel is switched off. Its Offer is hidden through its parent, so the tests
        // also cover a button that is not inactive itself.
        shopPanel.SetActive(false);
        shopPanel.AddChild(std::make_unique<SceneObject>("Offer")).button =
            ButtonWidget{{Click("PurchaseMoney", {std::int64_t{50}})}, true};
        SceneObject& tabs = root->AddChild(std::make_unique<SceneObject>("Tabs"));
        // Made before FoodTab because that tab's second binding needs its address. It is a sibling
        // of the tab, and child 0 of Tabs.
        SceneObject& foodTabImage = tabs.AddChild(std::make_unique<SceneObject>("FoodTabImage"));
        tabs.AddChild(std::make_unique<SceneObject>("FoodTab")).button = ButtonWidget{
            {Click("OpenPanel", {ObjectRef{&foodPanel}}), Click("TabSelected", {ObjectRef{&foodTabImage}})}, true};
        tabs.AddChild(std::make_unique<SceneObject>("ShopTab")).button =
            ButtonWidget{{Click("OpenPanel", {ObjectRef{&shopPanel}})}, true};
        tabs.AddChild(std::make_unique<SceneObject>("LangTab")).button =
            ButtonWidget{{Click("ChooseLanguage", {std::string("English")})}, true};
        // Shares its name and action with the hidden shop's Offer and differs in the amount, 10
        // against 50. Panels was added before Tabs, so the shop's Offer is first in tree order.
        tabs.AddChild(std::make_unique<SceneObject>("Offer")).button =
            ButtonWidget{{Click("PurchaseMoney", {std::int64_t{10}})}, true};
        tabs.AddChild(std::make_unique<SceneObject>("Rate")).button =
            ButtonWidget{{Click("OpenURL", {std::string("https://example.org/game")})}, true};
        SceneObject& moneyText = root->AddChild(std::make_unique<SceneObject>("MoneyText"));
        moneyText.AddChild(std::make_unique<SceneObject>("Icon"));
        // Moving the root passes on ownership without moving any object, so the pointers stored in
        // the bindings above stay good.
        screen.SetRoot(std::move(root));
    }

    // The object the path leads to, or a failure naming the error.
    SceneObject* Resolve(std::string_view path) {
        // The result holds either an error text or an object. Testing for the text first means the
        // std::get at the end cannot throw.
        auto result = ResolveScenePath(screen, path);
        if (auto* error = std::get_if<std::string>(&result)) {
            ADD_FAILURE() << path << ": " << *error;
            return nullptr;
        }
        return std::get<SceneObject*>(result);
    }

    // The mirror of Resolve, for paths that must fail. A path that does resolve is recorded as a
    // failure, and the empty string returned then matches none of the expected texts either.
    std::string ErrorOf(std::string_view path) {
        auto result = ResolveScenePath(screen, path);
        if (auto* object = std::get_if<SceneObject*>(&result)) {
            ADD_FAILURE() << path << " resolved to " << (*object ? (*object)->Name() : "null");
            return {};
        }
        return std::get<std::string>(result);
    }

    // Members are built in the order they are declared, so registry and services must stay above
    // screen, whose constructor takes them both.
    ComponentRegistry registry;
    StandardServices services;
    Screen screen;
};

TEST_F(ScenePathTest, ChildSegmentsByNameAndIndex) {
    EXPECT_EQ(Resolve("/Panels/FoodPanel/List"), screen.Find("List"));
    // Indexes count from 0: Apple is #0 and Pear #1.
    EXPECT_EQ(Resolve("/Panels/FoodPanel/List/#1"), screen.Find("Pear"));
    EXPECT_EQ(Resolve("/Panels/FoodPanel/List/#0/Buy"), screen.Find("Apple")->Child("Buy"));
    EXPECT_EQ(Resolve("/#2"), screen.Find("MoneyText"));
}

TEST_F(ScenePathTest, DescendantSegmentsSearchBelowTheCurrentObject) {
    EXPECT_EQ(Resolve("//Pear"), screen.Find("Pear"));
    // The second search starts at Pear. From the root, the first Buy in tree order would be
    // Apple's.
    EXPECT_EQ(Resolve("//Pear//Buy"), screen.Find("Pear")->Child("Buy"));
    EXPECT_EQ(Resolve("/Tabs//Offer"), screen.Find("Tabs")->Child("Offer"));
    EXPECT_EQ(Resolve("//Offer"), screen.Find("ShopPanel")->Child("Offer"));  // first in tree order, shown or not
}

TEST_F(ScenePathTest, ABareNameAtTheStartSearchesTheWholeScreen) {
    EXPECT_EQ(Resolve("Pear/Buy"), screen.Find("Pear")->Child("Buy"));
    // A bare name can match the root itself, not just the objects below it.
    EXPECT_EQ(Resolve("Screen"), &screen.Root());
    EXPECT_EQ(Resolve("MoneyText/Icon"), screen.Find("Icon"));
}

TEST_F(ScenePathTest, ActionSegmentsFindAnActiveButtonCallingIt) {
    // TabSelected is the second of FoodTab's two bindings, so a button has to be matched on more
    // than its first call.
    EXPECT_EQ(Resolve(">TabSelected"), screen.Find("FoodTab"));
    // An object argument is written as the object's name. FoodTab also calls OpenPanel and comes
    // first, but with FoodPanel.
    EXPECT_EQ(Resolve(">OpenPanel:ShopPanel"), screen.Find("ShopTab"));
    EXPECT_EQ(Resolve(">OpenPanel:FoodPanel"), screen.Find("FoodTab"));
    EXPECT_EQ(Resolve(">PurchaseMoney"), screen.Find("Tabs")->Child("Offer"));  // the hidden shop's is skipped
    EXPECT_EQ(Resolve(">PurchaseMoney:10"), screen.Find("Tabs")->Child("Offer"));
    EXPECT_EQ(Resolve(">ChooseLanguage:\"English\""), screen.Find("LangTab"));
    // The slashes inside the quotes belong to the argument and must not start new segments.
    EXPECT_EQ(Resolve(">OpenURL:\"https://example.org/game\""), screen.Find("Rate"));
    EXPECT_EQ(Resolve("//Pear>Eat"), screen.Find("Pear")->Child("Buy"));
    EXPECT_EQ(Resolve("//List>Eat:Pear"), screen.Find("Pear")->Child("Buy"));
}

// The road to a hidden button starts from the first one in tree order, shown or not.
TEST_F(ScenePathTest, ActionSegmentsMayFindAHiddenButtonForTheRoadToIt) {
    // Returns the raw result so that a test can read either outcome; std::get throws, and so fails
    // the test, if the other one came back.
    auto any = [&](std::string_view path) { return ResolveScenePath(screen, path, ButtonSearch::ShownOrHidden); };
    EXPECT_EQ(std::get<SceneObject*>(any(">PurchaseMoney")), screen.Find("ShopPanel")->Child("Offer"));
    EXPECT_EQ(std::get<SceneObject*>(any(">PurchaseMoney:10")), screen.Find("Tabs")->Child("Offer"));
    EXPECT_EQ(std::get<SceneObject*>(any(">OpenPanel:ShopPanel")), screen.Find("ShopTab"));
    // With hidden buttons allowed, the error says "no button" where the default search says "no
    // active button".
    EXPECT_EQ(std::get<std::string>(any(">Fly")), "no button calling Fly below Screen");
}

TEST_F(ScenePathTest, ThePathOfEveryObjectLeadsBackToIt) {
    SceneObject& list = *screen.Find("List");
    // Two siblings now share a name, so the name alone cannot give each of them a path of its own.
    list.AddChild(std::make_unique<SceneObject>("Apple"));  // a second row of the same name
    // Names that are empty, or that hold the path's own signs: an index, a field, a catalogue
    // entry, a slash, quotes, an action and spaces. Written out bare, they could be read as
    // something else.
    for (const char* awkward : {"", "#1", "@x", "%y", "a/b", "say \"hi\"", "x>y", "Golden Wheat Bakery"}) {
        list.AddChild(std::make_unique<SceneObject>(awkward));
    }
    std::vector<SceneObject*> all;
    // A std::function, because the lambda has to call itself by name. Parents are collected before
    // their children.
    std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
        all.push_back(&object);
        for (const auto& child : object.Children()) collect(*child);
    };
    collect(screen.Root());
    for (SceneObject* object : all) {
        const std::string path = ScenePathOf(*object);
        SCOPED_TRACE(path);
        EXPECT_EQ(Resolve(path), object);
    }
    // The root's name is left out of the path, and plain names go unquoted.
    EXPECT_EQ(ScenePathOf(*screen.Find("ShopPanel")->Child("Offer")), "/Panels/ShopPanel/Offer");
}

TEST_F(ScenePathTest, ContinuesAfterAnActionSegment) {
    SceneObject* buy = screen.Find("Pear")->Child("Buy");
    buy->AddChild(std::make_unique<SceneObject>("Label"));
    // The slash ends the action's argument, and the path goes on from the button that was found.
    EXPECT_EQ(Resolve(">Eat:Pear/Label"), buy->Child("Label"));
}

TEST_F(ScenePathTest, CatalogueEntriesByTypeAndContentName) {
    EXPECT_EQ(Resolve("%Fruit:Pear"), screen.Find("Pear"));
    EXPECT_EQ(Resolve("%Fruit:Apple/#1"), screen.Find("Apple")->Child("Buy"));
    EXPECT_EQ(Resolve("%Fruit:Apple>Eat"), screen.Find("Apple")->Child("Buy"));
}

// A name with spaces or slashes is quoted, in every kind of segment, and a command's path ends
// at the first space outside quotes.
TEST_F(ScenePathTest, QuotedNamesMayHoldSpacesAndSlashes) {
    SceneObject& list = *screen.Find("List");
    for (const char* name : {"Golden Wheat Bakery", "Fish/Chips"}) {
        SceneObject& entry = list.AddChild(std::make_unique<SceneObject>(name));
        entry.AddComponent(std::make_unique<Fruit>(name));
        entry.AddChild(std::make_unique<SceneObject>("Buy"));
    }
    SceneObject* bakery = screen.Find("Golden Wheat Bakery");
    EXPECT_EQ(Resolve("%Fruit:\"Golden Wheat Bakery\""), bakery);
    EXPECT_EQ(Resolve("%Fruit:\"Golden Wheat Bakery\"/Buy"), bakery->Child("Buy"));
    EXPECT_EQ(Resolve("%Fruit:\"Fish/Chips\"/Buy"), screen.Find("Fish/Chips")->Child("Buy"));
    EXPECT_EQ(Resolve("\"Golden Wheat Bakery\"/Buy"), bakery->Child("Buy"));
    EXPECT_EQ(Resolve("//\"Golden Wheat Bakery\""), bakery);
    EXPECT_EQ(Resolve("/Panels/FoodPanel/List/\"Golden Wheat Bakery\"/Buy"), bakery->Child("Buy"));
    EXPECT_EQ(ScenePathOf(*bakery), "/Panels/FoodPanel/List/\"Golden Wheat Bakery\"");
    // A whole path in quotes, as older scripts wrote it.
    EXPECT_EQ(Resolve("\"%Fruit:Golden Wheat Bakery/Buy\""), bakery->Child("Buy"));

    struct Split {
        const char* line;
        const char* path;
        const char* rest;
    };
    // Only the first space outside quotes divides the line, and it is dropped: "BetValueText 10
    // 20" gives "BetValueText" and "10 20". With no such space the rest is empty, and quotes are
    // kept on both sides.
    for (const Split& c : {Split{"%Fruit:\"Golden Wheat Bakery\"/Buy 3", "%Fruit:\"Golden Wheat Bakery\"/Buy", "3"},
                           Split{"BetValueText 10 20", "BetValueText", "10 20"},
                           Split{">ChooseLanguage:\"Spanish\"", ">ChooseLanguage:\"Spanish\"", ""},
                           Split{"\"a b\" \"c d\"", "\"a b\"", "\"c d\""}}) {
        EXPECT_EQ(SplitPath(c.line), (std::pair<std::string, std::string>{c.path, c.rest})) << c.line;
    }
}

// A controller is a type the screen has one of; `@field` reads the fields of every controller.
TEST_F(ScenePathTest, FieldsOfTheGameController) {
    // The fixture adds no controller, so this test brings its own; without one, "@moneyText" is an
    // error, as the bad paths below expect.
    registry.Add(std::string(GameManager::kTypeName), [] { return std::make_unique<GameManager>(); }).single = true;
    auto& manager = static_cast<GameManager&>(screen.Root().AddComponent(std::make_unique<GameManager>()));
    manager.BindObject("moneyText", screen.Find("MoneyText"));
    EXPECT_EQ(Resolve("@moneyText"), screen.Find("MoneyText"));
    EXPECT_EQ(Resolve("@moneyText/Icon"), screen.Find("Icon"));
    EXPECT_EQ(ErrorOf("@gemText"), "no field @gemText");

    SceneObject* pear = screen.Find("Pear");
    // The field stays bound after the object is destroyed, so the path must report the removal and
    // not hand out the object.
    manager.BindObject("lastFood", pear);
    screen.Destroy(*pear);
    EXPECT_EQ(ErrorOf("@lastFood"), "Pear has been removed from the screen");
    // The error names Buy, not Pear: the path is still followed through the removed row, and the
    // object it ends at is the one reported.
    EXPECT_EQ(ErrorOf("@lastFood/Buy"), "Buy has been removed from the screen");
}

struct BadPath {
    const char* path;
    const char* error;
};

// GoogleTest finds this by argument lookup and shows the path in its messages, where it would
// otherwise print the struct's raw bytes.
void PrintTo(const BadPath& c, std::ostream* out) { *out << c.path; }

// Each bad path runs as a test of its own, on a freshly built screen.
class BadScenePathTest : public ScenePathTest, public ::testing::WithParamInterface<BadPath> {};

TEST_P(BadScenePathTest, GivesAnErrorText) { EXPECT_EQ(ErrorOf(GetParam().path), GetParam().error); }

// An index must be digits and nothing else, so "#-1" and "#1x" are bad, while "#7" is well formed
// but past Screen's three children. ">PurchaseMoney:50" fails because the one button with that
// amount sits in the inactive ShopPanel.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadScenePathTest,
    ::testing::Values(BadPath{"", "empty path"},
                      BadPath{"/Nothing", "no child Nothing of Screen"},
                      BadPath{"/Panels/Pear", "no child Pear of Panels"},
                      BadPath{"/#7", "no child #7 of Screen"},
                      BadPath{"/#x", "bad index #x"},
                      BadPath{"/#", "bad index #"},
                      BadPath{"/#-1", "bad index #-1"},
                      BadPath{"/#1x", "bad index #1x"},
                      BadPath{"//Ghost", "nothing named Ghost below Screen"},
                      BadPath{"/Tabs//Pear", "nothing named Pear below Tabs"},
                      BadPath{"Ghost", "nothing named Ghost"},
                      BadPath{">Fly", "no active button calling Fly below Screen"},
                      BadPath{">PurchaseMoney:50", "no active button calling PurchaseMoney:50 below Screen"},
                      BadPath{"/Tabs>Eat", "no active button calling Eat below Tabs"},
                      BadPath{"%Fruit:Plum", "no catalogue entry %Fruit:Plum"},
                      BadPath{"%Fruit", "no catalogue entry %Fruit"},
                      BadPath{"@moneyText", "no field @moneyText"}));

}  // namespace
}  // namespace lifelong
