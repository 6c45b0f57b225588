// The road of navigation presses, searched on a small screen built by hand: panels opened by
// buttons, a view shown by another button, a lock, a pop-up and a row button the game shows.
#include "headless/Navigator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/StandardServices.h"

namespace lifelong {
namespace {

// A controller that holds a pop-up by a content field, and a row that holds its own button as
// a part, as the game's components do.
class Dialogs : public Component {
public:
    static constexpr std::string_view kTypeName = "Dialogs";
    std::string_view TypeName() const override { return kTypeName; }
    SceneObject* popup = nullptr;
};

class Room : public Component {
public:
    static constexpr std::string_view kTypeName = "Room";
    std::string_view TypeName() const override { return kTypeName; }
    SceneObject* selectButton = nullptr;
};

Binding Call(std::string action, SceneObject* argument = nullptr, std::string target = "GameManager") {
    Binding binding;
    binding.target = std::move(target);
    binding.action = std::move(action);
    // Built in place: GCC 12 at -O2 warns that a moved-from temporary variant "may be used
    // uninitialised", which it cannot be.
    if (argument) binding.args.emplace_back(std::in_place_type<ObjectRef>, ObjectRef{argument});
    return binding;
}

SceneObject& Add(SceneObject& parent, const char* name, bool active = true) {
    SceneObject& child = parent.AddChild(std::make_unique<SceneObject>(name));
    child.SetActive(active);
    return child;
}

SceneObject& AddButton(SceneObject& parent, const char* name, std::vector<Binding> click) {
    SceneObject& button = Add(parent, name);
    button.button = ButtonWidget{std::move(click), true};
    return button;
}

// Screen (GameManager with HomePanel open; Dialogs holding Popup)
//   Panels
//     HomePanel:   ToShop (OpenPanel ShopPanel)
//     ShopPanel*:  RoomsButton (Show Rooms), Rooms* / Bedroom (Room) / BuyButton, SelectButton*,
//                  Row / Lock (covers), RowButton; CloseRooms (Hide Rooms); Cellar* / Wine
//     SecretPanel*: Secret               (only a buying button opens it)
//     AtticPanel*:  Box                  (only a button of DeadPanel opens it)
//     DeadPanel*:   ToAttic (OpenPanel AtticPanel), ToCellar (Show Cellar)
//   Tabs: HomeTab (OpenPanel HomePanel; TabSelected HomeTabImage), HomeTabImage,
//         BuyAndOpen (OpenPanel SecretPanel; PurchaseMoney)
//   Popup*: Close (Hide Popup)
// (* hidden)
class NavigatorTest : public ::testing::Test {
protected:
    NavigatorTest() : screen(services, registry) {
        registry.Add("Dialogs", [] { return std::make_unique<Dialogs>(); }).fields = {ObjectField("popup", &Dialogs::popup)};
        registry.Add("Room", [] { return std::make_unique<Room>(); }).parts = {
            PartField("SelectButton", &Room::selectButton)};

        auto root = std::make_unique<SceneObject>("Screen");
        SceneObject& panels = Add(*root, "Panels");
        home = &Add(panels, "HomePanel");
        shop = &Add(panels, "ShopPanel", false);
        SceneObject& secret = Add(panels, "SecretPanel", false);
        SceneObject& attic = Add(panels, "AtticPanel", false);
        SceneObject& dead = Add(panels, "DeadPanel", false);
        AddButton(*home, "ToShop", {Call("OpenPanel", shop)});

        SceneObject& rooms = Add(*shop, "Rooms", false);
        AddButton(*shop, "RoomsButton", {Call("Show", &rooms, "ScreenControls")});
        SceneObject& bedroom = Add(rooms, "Bedroom");
        bedroom.AddComponent(std::make_unique<Room>());
        AddButton(bedroom, "BuyButton", {Call("Buy", &bedroom)});
        AddButton(bedroom, "SelectButton", {Call("Choose", &bedroom)}).SetActive(false);
        SceneObject& row = Add(*shop, "Row");
        Add(row, "Lock").SetCoversSiblings(true);
        AddButton(row, "RowButton", {Call("Buy", &row)});
        AddButton(*shop, "CloseRooms", {Call("Hide", &rooms, "ScreenControls")});
        SceneObject& cellar = Add(*shop, "Cellar", false);
        Add(cellar, "Wine");

        Add(secret, "Secret");
        Add(attic, "Box");
        AddButton(dead, "ToAttic", {Call("OpenPanel", &attic)});
        AddButton(dead, "ToCellar", {Call("Show", &cellar, "ScreenControls")});

        SceneObject& tabs = Add(*root, "Tabs");
        homeTab = &AddButton(tabs, "HomeTab", {Call("OpenPanel", home)});
        homeTab->button->click.push_back(Call("TabSelected", &Add(tabs, "HomeTabImage")));
        AddButton(tabs, "BuyAndOpen", {Call("OpenPanel", &secret), Call("PurchaseMoney")});

        SceneObject& popup = Add(*root, "Popup", false);
        AddButton(popup, "Close", {Call("Hide", &popup, "ScreenControls")});

        manager = static_cast<GameManager*>(&root->AddComponent(std::make_unique<GameManager>()));
        manager->visiblePanel = home;
        auto& dialogs = static_cast<Dialogs&>(root->AddComponent(std::make_unique<Dialogs>()));
        dialogs.popup = &popup;
        dialogs.BindObject("popup", &popup);
        screen.SetRoot(std::move(root));
    }

    // The road's presses by name, or why there is none.
    std::string RoadTo(std::string_view name) {
        SceneObject* target = screen.Find(name);
        if (!target) return "no " + std::string(name);
        const Navigator navigator(screen);
        auto road = navigator.RoadTo(*target);
        if (!road) return "none: " + navigator.WhyNoRoad(*target);
        std::string names;
        for (const SceneObject* press : *road) names += (names.empty() ? "" : " ") + press->Name();
        return names;
    }

    ComponentRegistry registry;
    StandardServices services;
    Screen screen;
    GameManager* manager = nullptr;
    SceneObject* home = nullptr;
    SceneObject* shop = nullptr;
    SceneObject* homeTab = nullptr;
};

struct RoadCase {
    const char* target;
    const char* road;  // the presses, or "none: " and why
};

void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.target; }

class NavigatorRoadTest : public NavigatorTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(NavigatorRoadTest, FromTheHomePanel) { EXPECT_EQ(RoadTo(GetParam().target), GetParam().road); }

INSTANTIATE_TEST_SUITE_P(
    Roads, NavigatorRoadTest,
    ::testing::Values(RoadCase{"ToShop", ""},
                      RoadCase{"ShopPanel", "ToShop"},
                      RoadCase{"BuyButton", "ToShop RoomsButton"},
                      RoadCase{"CloseRooms", "ToShop"},
                      RoadCase{"RowButton", "none: RowButton is covered by Lock and no press uncovers it"},
                      RoadCase{"Secret", "none: SecretPanel is hidden and no press shows it"},
                      RoadCase{"Box", "none: no press that shows AtticPanel can be reached from this screen"},
                      RoadCase{"Wine", "none: no press that shows Cellar can be reached from this screen"},
                      RoadCase{"Close", "none: Popup is shown only by the game (Dialogs.popup), never by a press"},
                      RoadCase{"SelectButton",
                               "none: SelectButton is shown only by the game (Room.SelectButton), never by a press"}));

// Opening a panel closes the one open, as the game controller does: the way home from the
// shop is the home tab, and a road through the shop leaves the home panel behind.
TEST_F(NavigatorTest, OpeningAPanelClosesTheOpenOne) {
    EXPECT_EQ(RoadTo("RoomsButton"), "ToShop");
    shop->SetActive(true);
    home->SetActive(false);
    manager->visiblePanel = shop;
    EXPECT_EQ(RoadTo("ToShop"), "HomeTab");
    EXPECT_EQ(RoadTo("ToAttic"), "none: DeadPanel is hidden and no press shows it");
}

TEST_F(NavigatorTest, AButtonThatTakesNoPressOrIsCoveredIsNoStep) {
    shop->SetActive(true);
    home->SetActive(false);
    manager->visiblePanel = shop;
    homeTab->SetInteractable(false);
    EXPECT_EQ(RoadTo("ToShop"), "none: no press that shows HomePanel can be reached from this screen");
    homeTab->SetInteractable(true);
    Add(*homeTab->Parent(), "TabsLock").SetCoversSiblings(true);
    EXPECT_EQ(RoadTo("ToShop"), "none: no press that shows HomePanel can be reached from this screen");
}

// Views that each show on their own make a stop for every mix of them; the search ends with a
// message long before it would try them all.
TEST_F(NavigatorTest, ASearchThatWouldNeverEndGivesUpAndSaysSo) {
    for (int view = 0; view < 20; ++view) {
        SceneObject& shown = Add(*home, "View", false);
        AddButton(*home, "ShowView", {Call("Show", &shown, "ScreenControls")});
    }
    EXPECT_EQ(RoadTo("Box"), "none: the search gave up after 20000 distinct screens");
}

}  // namespace
}  // namespace lifelong
