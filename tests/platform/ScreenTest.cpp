// The screen: its object tree, template copies, the change list for the renderer, the click
// road from a button to a component action, and removing objects.
#include "platform/Screen.h"
#include "platform/StandardServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace lifelong {
namespace {

// Counts the calls it gets; copies itself into template copies.
class Tally : public Component {
public:
    // Bindings, the registry and the tree walks below all match on this string, so the name a test
    // puts in a binding's target and the name a component reports cannot drift apart.
    static constexpr std::string_view kTypeName = "Tally";
    std::string_view TypeName() const override { return kTypeName; }
    // The copy takes hits and sources along, so a copied tally starts from its template's count
    // and not from zero.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Tally>(*this); }
    // Runs for every tally that dies, those in a fixture's teardown included. The count therefore
    // only grows over a run, and a test has to compare it with a reading taken beforehand.
    ~Tally() override { ++Freed(); }
    // Writes down the object's name and not the component, so the order in which the tree was
    // loaded can be compared with a plain list of strings.
    void FirstLoad() override { LoadOrder().push_back(Object().Name()); }

    // Tallies whose memory has gone, so a test can tell a removed object kept from one freed.
    static int& Freed() {
        static int count = 0;
        return count;
    }

    // One list serves the whole run, and every test that starts a screen with tallies adds to it.
    // A test that reads the order must clear it before calling Start.
    static std::vector<std::string>& LoadOrder() {
        static std::vector<std::string> order;
        return order;
    }
    // Every Hit of every Tally, so a test can count calls on a tally it must not touch.
    static int& AllHits() {
        // Returned by reference so that a test can also set it back to 0 before the part it wants
        // to count.
        static int count = 0;
        return count;
    }

    // "Hit" raises this by one and "Add" by its argument, so different amounts in one click show
    // which tally got which call.
    int hits = 0;
    // Names are kept instead of pointers because a later binding of the same click may remove the
    // object that called.
    std::vector<std::string> sources;
};

// A component that cannot be copied.
class Plain : public Component {
public:
    static constexpr std::string_view kTypeName = "Plain";
    std::string_view TypeName() const override { return kTypeName; }
};

// Built on the first call and then shared by every test in the run. It is handed out as const, so
// no test can change the methods another one relies on.
const ComponentRegistry& TestRegistry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        // The factory makes an empty tally for the registered name. The returned reference is used
        // for the three methods below and finished with before the next Add, so nothing depends on
        // it outliving a second registration.
        ComponentType& tally = r.Add(std::string(Tally::kTypeName), [] { return std::make_unique<Tally>(); });
        tally.methods["Hit"] = {{}, [](Component& c, const std::vector<BindingArg>&, SceneObject& source) {
                                    // The cast is unchecked: the handler counts on being called
                                    // only with a component of the type it is registered under. A
                                    // receiver given to Call must therefore be a Tally.
                                    auto& t = static_cast<Tally&>(c);
                                    ++t.hits;
                                    ++Tally::AllHits();
                                    t.sources.push_back(source.Name());
                                }};
        // The first part of the entry declares the arguments, here a single Int, and the handler
        // reads it at index 0. Call("Add", deep, {5}) thus raises deep's hits by 5.
        tally.methods["Add"] = {{{ArgKind::Int, {}}},
                                [](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                                    static_cast<Tally&>(c).hits += static_cast<int>(ArgInt(args, 0));
                                }};
        // Removes the object whose binding is running, while it is running. Placed in the middle
        // of a binding list, it shows whether the remaining calls are dropped.
        tally.methods["DestroySource"] = {{}, [](Component& c, const std::vector<BindingArg>&, SceneObject& source) {
                                              c.GetScreen().Destroy(source);
                                          }};
        // The same trick through Discard, which holds the object's memory until FreeDiscarded
        // instead of dropping it under the running call.
        tally.methods["DiscardSource"] = {{}, [](Component& c, const std::vector<BindingArg>&, SceneObject& source) {
                                              c.GetScreen().Discard(source);
                                          }};
        // Registered without methods, so a binding can name a type that is known and present on
        // the screen and still find no action to run.
        r.Add(std::string(Plain::kTypeName), [] { return std::make_unique<Plain>(); });
        return r;
    }();
    return registry;
}

// With no receiver, the call goes to the first Tally in tree order; with one, straight to that
// component. The target is filled in as Tally either way, so a test that needs another type
// overwrites it afterwards.
Binding Call(std::string action, Component* receiver = nullptr, std::vector<BindingArg> args = {}) {
    Binding binding;
    binding.target = std::string(Tally::kTypeName);
    binding.action = std::move(action);
    binding.args = std::move(args);
    binding.receiver = receiver;
    return binding;
}

// The new object belongs to the caller and is on no screen until AddChild or SetRoot takes it
// over.
std::unique_ptr<SceneObject> Node(std::string name) { return std::make_unique<SceneObject>(std::move(name)); }

// Root
//   Controller (Tally)
//   Panel
//     Button (click: Hit)
//     Hidden (inactive)
//       Deep (Tally)
//   Other
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : screen(services, TestRegistry()) {
        // Must be in place before a test asks for anything timed, because the delays are driven by
        // advancing this scheduler by hand.
        services.scheduler = &scheduler;
        auto root = Node("Root");
        SceneObject& controllerObject = root->AddChild(Node("Controller"));
        // AddComponent returns the base type, and the cast holds because a Tally was just passed
        // in. The object owns the component; this pointer goes stale once Controller's memory is
        // released.
        controller = static_cast<Tally*>(&controllerObject.AddComponent(std::make_unique<Tally>()));
        SceneObject& panelObject = root->AddChild(Node("Panel"));
        SceneObject& buttonObject = panelObject.AddChild(Node("Button"));
        // The button's one binding has no receiver, so a plain click ends up at Controller, which
        // comes before Deep in tree order.
        buttonObject.button = ButtonWidget{{Call("Hit")}, true};
        SceneObject& hiddenObject = panelObject.AddChild(Node("Hidden"));
        hiddenObject.SetActive(false);
        SceneObject& deepObject = hiddenObject.AddChild(Node("Deep"));
        deep = static_cast<Tally*>(&deepObject.AddComponent(std::make_unique<Tally>()));
        root->AddChild(Node("Other"));
        // Only ownership moves here. The objects stay where they are in memory, so the controller
        // and deep pointers taken while building are still good afterwards.
        screen.SetRoot(std::move(root));
        panel = screen.Find("Panel");
        button = screen.Find("Button");
        hidden = screen.Find("Hidden");
        // Throws away whatever building the screen noted, so each test sees only the changes it
        // makes itself.
        screen.Changes().Take();
    }

    // The order of these three matters. Members are built from top to bottom, so services exists
    // when screen is given it, and destroyed from bottom to top, so screen goes while services and
    // scheduler are still there.
    Scheduler scheduler;
    StandardServices services;
    Screen screen;
    Tally* controller = nullptr;
    Tally* deep = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* button = nullptr;
    SceneObject* hidden = nullptr;
};

// ---- the tree ----

TEST_F(ScreenTest, ChildrenByNameAndIndex) {
    SceneObject& root = screen.Root();
    EXPECT_EQ(root.Child("Panel"), panel);
    EXPECT_EQ(root.Child(1), panel);
    // The children are Controller, Panel and Other at 0, 1 and 2. Index 3 is one past the end and
    // gives null instead of failing.
    EXPECT_EQ(root.Child(2)->Name(), "Other");
    EXPECT_EQ(root.Child(3), nullptr);
    EXPECT_EQ(root.Child("Button"), nullptr);  // a grandchild is not a child
    EXPECT_EQ(panel->Parent(), &root);
    EXPECT_EQ(hidden->IndexInParent(), 1);
    EXPECT_EQ(root.ChildCount(), 3u);
}

TEST_F(ScreenTest, FindDescendantTakesTheFirstInTreeOrder) {
    auto root = Node("Top");
    SceneObject& first = root->AddChild(Node("A"));
    SceneObject& nested = first.AddChild(Node("Twin"));
    SceneObject& shallow = root->AddChild(Node("Twin"));
    // The twin added under A lies deeper than the other one and still wins, so depth does not
    // decide.
    EXPECT_EQ(root->FindDescendant("Twin"), &nested);  // depth first: A's child before A's sibling
    EXPECT_EQ(first.FindDescendant("Twin"), &nested);
    EXPECT_EQ(root->FindDescendant("Top"), nullptr);  // only below, never itself
    EXPECT_NE(&shallow, &nested);
    // Unlike FindDescendant, the screen's search includes the root itself. It also looks below
    // inactive objects, which is how Deep is found under Hidden.
    EXPECT_EQ(screen.Find("Root"), &screen.Root());
    EXPECT_EQ(screen.Find("Deep"), &deep->Object());
    EXPECT_EQ(screen.Find("Nothing"), nullptr);
}

TEST_F(ScreenTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    SceneObject* deepObject = screen.Find("Deep");
    // Deep's own flag is on; what hides it is its inactive parent. The two questions must not be
    // mixed up.
    EXPECT_TRUE(deepObject->ActiveSelf());
    EXPECT_FALSE(deepObject->ActiveInHierarchy());
    EXPECT_TRUE(button->ActiveInHierarchy());
    // Hiding an ancestor leaves the flags below it alone, so switching the root back on brings the
    // button back without anyone touching it.
    screen.Root().SetActive(false);
    EXPECT_FALSE(button->ActiveInHierarchy());
    EXPECT_TRUE(button->ActiveSelf());
    screen.Root().SetActive(true);
    hidden->SetActive(true);
    EXPECT_TRUE(deepObject->ActiveInHierarchy());
}

TEST_F(ScreenTest, ObjectsAddedLaterAreFoundById) {
    auto row = Node("Row");
    SceneObject& cell = row->AddChild(Node("Cell"));
    const std::uint32_t cellId = cell.Id();
    // An object has its id from the moment it is made, but the screen knows it only once it hangs
    // in the tree.
    EXPECT_EQ(screen.FindById(cellId), nullptr);
    panel->AddChild(std::move(row));
    // Only the row was handed to AddChild, so finding the cell shows that a whole subtree is
    // registered and not just its top object.
    EXPECT_EQ(screen.FindById(cellId), &cell);
    EXPECT_EQ(cell.GetScreen(), &screen);
}

// ---- template copies ----

TEST_F(ScreenTest, CloneCopiesWidgetsChildrenAndCopyableComponents) {
    auto original = Node("Row");
    original->SetStyle("food");
    original->label = LabelWidget{"Apple", true};
    original->image = ImageWidget{"apple", Color{10, 20, 30, 255}};
    original->button = ButtonWidget{{Call("Add", nullptr, {std::int64_t{3}})}, false};
    original->slider = SliderWidget{4, 8};
    Tally& tally = static_cast<Tally&>(original->AddComponent(std::make_unique<Tally>()));
    tally.hits = 7;
    // Plain does not override Clone, so the copy is expected to go ahead without it instead of
    // failing as a whole.
    original->AddComponent(std::make_unique<Plain>());
    SceneObject& child = original->AddChild(Node("Price"));
    child.label = LabelWidget{"5", false};
    // Switched off two levels down, to show that the copy keeps the active flag through the whole
    // depth and not just on the top object.
    child.AddChild(Node("Icon")).SetActive(false);
    original->AddChild(Node("Cover")).SetCoversSiblings(true);

    auto copy = original->Clone();

    // Both objects can be on the screen at once, and lookups and changes go by id, so a copy must
    // never share its template's.
    EXPECT_NE(copy->Id(), original->Id());
    EXPECT_EQ(copy->Name(), "Row");
    EXPECT_EQ(copy->Style(), "food");
    EXPECT_EQ(copy->Text(), "Apple");
    EXPECT_TRUE(copy->label->rich);
    EXPECT_EQ(copy->image->picture, "apple");
    EXPECT_EQ(copy->image->color, (Color{10, 20, 30, 255}));
    ASSERT_EQ(copy->button->click.size(), 1u);
    EXPECT_EQ(copy->button->click[0].action, "Add");
    EXPECT_EQ(copy->button->click[0].args, (std::vector<BindingArg>{std::int64_t{3}}));
    EXPECT_FALSE(copy->button->interactable);
    EXPECT_EQ(copy->slider->max, 8);
    EXPECT_FALSE(copy->dropdown.has_value());
    ASSERT_EQ(copy->Components().size(), 1u);  // Plain cannot be copied
    Tally* copiedTally = copy->GetComponent<Tally>();
    ASSERT_NE(copiedTally, nullptr);
    EXPECT_EQ(copiedTally->hits, 7);
    // Tally's copy constructor copies the base part as well, so this checks that the copied
    // component ends up belonging to the new object and not to the template.
    EXPECT_EQ(&copiedTally->Object(), copy.get());
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);

    ASSERT_EQ(copy->ChildCount(), 2u);
    // Only the child called Cover has the flag. It must stay on that child and not rise to the
    // row.
    EXPECT_FALSE(copy->CoversSiblings());
    EXPECT_TRUE(copy->Child("Cover")->CoversSiblings());
    SceneObject* copiedChild = copy->Child("Price");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, &child);
    EXPECT_EQ(copiedChild->Parent(), copy.get());
    EXPECT_EQ(copiedChild->Text(), "5");
    ASSERT_NE(copiedChild->Child("Icon"), nullptr);
    EXPECT_FALSE(copiedChild->Child("Icon")->ActiveSelf());

    // A deep copy: changing it leaves the template alone.
    copiedChild->SetText("9");
    copy->button->click.clear();
    EXPECT_EQ(child.Text(), "5");
    EXPECT_EQ(original->button->click.size(), 1u);

    // Placed on the screen, the whole copy is registered.
    const std::uint32_t iconId = copiedChild->Child("Icon")->Id();
    // The id had to be read before this line, because the move leaves copy empty.
    panel->AddChild(std::move(copy));
    EXPECT_NE(screen.FindById(iconId), nullptr);
}

// ---- the change list ----

struct SetterCase {
    // Also becomes the end of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    ChangeKind kind;
    std::function<void(SceneObject&)> change;  // two different values in a row
    std::function<void(SceneObject&)> same;    // what the object already holds
};

// GoogleTest finds this through the argument's namespace, so it has to sit beside SetterCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const SetterCase& c, std::ostream* out) { *out << c.name; }

class ChangeListTest : public ScreenTest, public ::testing::WithParamInterface<SetterCase> {
protected:
    // Carries every widget that the setter cases touch, since a setter on a missing widget notes
    // nothing and its case would fail. The widgets are filled in first and the list is taken after
    // AddChild, so the object's own creation is not counted.
    SceneObject& WidgetObject() {
        auto object = Node("Widgets");
        object->label = LabelWidget{"a", false};
        object->image = ImageWidget{"pic", Color::White()};
        object->button = ButtonWidget{};
        object->slider = SliderWidget{0.25f, 1};
        object->dropdown = DropdownWidget{{"x", "y", "z"}, 0};
        object->input = InputWidget{"typed", "", {}};
        SceneObject& added = panel->AddChild(std::move(object));
        screen.Changes().Take();
        return added;
    }
};

TEST_P(ChangeListTest, NotesEachChangeOnceAndNothingForTheSameValue) {
    const SetterCase& c = GetParam();
    SceneObject& object = WidgetObject();
    c.change(object);
    const std::vector<Change> changes = screen.Changes().Take();
    // Each case changes the object two or three times, yet one entry is expected: entries are
    // merged by object and kind.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].object, object.Id());
    EXPECT_EQ(changes[0].kind, c.kind);
    // Runs after Take, so the list is empty and even one needless note shows up.
    c.same(object);
    EXPECT_TRUE(screen.Changes().Empty()) << c.name << " noted a change for the value it already had";
}

INSTANTIATE_TEST_SUITE_P(
    Setters, ChangeListTest,
    ::testing::Values(
        SetterCase{"Active", ChangeKind::Active,
                   [](SceneObject& o) {
                       // The object starts active, so all three calls are real changes. Going back
                       // to true in the middle neither withdraws the note nor lets the third call
                       // add a second one.
                       o.SetActive(false);
                       o.SetActive(true);
                       o.SetActive(false);
                   },
                   [](SceneObject& o) { o.SetActive(o.ActiveSelf()); }},
        SetterCase{"Text", ChangeKind::Text,
                   [](SceneObject& o) {
                       o.SetText("b");
                       o.SetText("c");
                   },
                   [](SceneObject& o) { o.SetText(o.Text()); }},
        SetterCase{"Picture", ChangeKind::Picture,
                   [](SceneObject& o) {
                       o.SetPicture("p1");
                       o.SetPicture("p2");
                   },
                   [](SceneObject& o) { o.SetPicture(std::string(o.image->picture)); }},
        SetterCase{"Color", ChangeKind::Color,
                   [](SceneObject& o) {
                       o.SetColor(Color{1, 2, 3, 255});
                       o.SetColor(Color{4, 5, 6, 255});
                   },
                   [](SceneObject& o) { o.SetColor(o.image->color); }},
        SetterCase{"Interactable", ChangeKind::Interactable,
                   [](SceneObject& o) {
                       o.SetInteractable(false);
                       o.SetInteractable(true);
                       o.SetInteractable(false);
                   },
                   [](SceneObject& o) { o.SetInteractable(o.button->interactable); }},
        SetterCase{"SliderValue", ChangeKind::Slider,
                   [](SceneObject& o) {
                       // Value and maximum share the Slider kind, so changing both in one turn
                       // still gives a single entry.
                       o.SetSliderValue(0.5f);
                       o.SetSliderMax(2);
                   },
                   [](SceneObject& o) { o.SetSliderValue(o.slider->value); }},
        SetterCase{"SliderMax", ChangeKind::Slider,
                   [](SceneObject& o) {
                       o.SetSliderMax(5);
                       o.SetSliderMax(6);
                   },
                   [](SceneObject& o) { o.SetSliderMax(o.slider->max); }},
        SetterCase{"Selected", ChangeKind::Options,
                   [](SceneObject& o) {
                       // The dropdown holds three options with 0 selected, so 1 and 2 are both on
                       // offer and both new. A choice is noted under the same kind as a change of
                       // the options.
                       o.SetSelected(1);
                       o.SetSelected(2);
                   },
                   [](SceneObject& o) { o.SetSelected(o.dropdown->selected); }},
        SetterCase{"Options", ChangeKind::Options,
                   [](SceneObject& o) {
                       o.SetOptions({"a"});
                       o.AddOptions({"b"});
                   },
                   [](SceneObject& o) { o.SetOptions(o.dropdown->options); }},
        SetterCase{"Input", ChangeKind::Input,
                   [](SceneObject& o) {
                       o.SetInputText("u");
                       o.SetInputText("v");
                   },
                   [](SceneObject& o) { o.SetInputText(std::string(o.input->text)); }},
        SetterCase{"Covers", ChangeKind::Covers,
                   [](SceneObject& o) {
                       o.SetCoversSiblings(true);
                       o.SetCoversSiblings(false);
                       o.SetCoversSiblings(true);
                   },
                   [](SceneObject& o) { o.SetCoversSiblings(o.CoversSiblings()); }}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, ChangesKeepTheOrderTheyFirstHappenedInAndStartOverAfterTake) {
    SceneObject& label = panel->AddChild(Node("Label"));
    // Assigning the widget directly notes nothing; only the setters do. That is why four changes
    // are expected below and not five.
    label.label = LabelWidget{};
    label.SetText("one");
    button->SetInteractable(false);
    // Falls together with the first text change and keeps that one's place, ahead of the button's,
    // instead of moving to the end.
    label.SetText("two");
    // DetachChild hands ownership back. Holding the object keeps its id readable for the check
    // below, and dropping the result would free Hidden and Deep.
    std::unique_ptr<SceneObject> removed = panel->DetachChild(*hidden);
    std::vector<Change> changes = screen.Changes().Take();
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].object, label.Id());
    EXPECT_EQ(changes[0].kind, ChangeKind::Created);
    EXPECT_EQ(changes[1].kind, ChangeKind::Text);
    EXPECT_EQ(changes[2].object, button->Id());
    EXPECT_EQ(changes[2].kind, ChangeKind::Interactable);
    EXPECT_EQ(changes[3].object, removed->Id());
    EXPECT_EQ(changes[3].kind, ChangeKind::Removed);
    EXPECT_TRUE(screen.Changes().Empty());

    // The same object and kind as in the last turn. Take must also forget what it had already
    // seen, or this change would be swallowed.
    label.SetText("three");
    changes = screen.Changes().Take();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, ChangeKind::Text);
}

TEST(ChangeListGrowthTest, ABigTurnKeepsEachChangeOnceInOrderAndTheNextTurnStartsEmpty) {
    ChangeList changes;
    constexpr std::uint32_t kObjects = 5000;
    // The second pass repeats every note of the first, 20,000 calls in all, of which 10,000
    // entries may remain.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t id = 1; id <= kObjects; ++id) {
            changes.Note(id, ChangeKind::Text);
            changes.Note(id, ChangeKind::Active);
        }
    }
    const std::vector<Change> taken = changes.Take();
    ASSERT_EQ(taken.size(), 2 * kObjects);
    for (std::uint32_t id = 1; id <= kObjects; ++id) {
        // Each object takes two neighbouring places, Text and then Active. For id 3 these are 2 *
        // (3 - 1) = 4 and 2 * 3 - 1 = 5.
        EXPECT_EQ(taken[2 * (id - 1)].object, id);
        EXPECT_EQ(taken[2 * (id - 1)].kind, ChangeKind::Text);
        EXPECT_EQ(taken[2 * id - 1].kind, ChangeKind::Active);
    }
    EXPECT_TRUE(changes.Empty());
    // Noted twice for an object from the last turn: exactly one entry shows that the old turn does
    // not block it and that merging still works.
    changes.Note(kObjects, ChangeKind::Text);
    changes.Note(kObjects, ChangeKind::Text);
    EXPECT_EQ(changes.Take().size(), 1u);
}

// An object made and removed within one turn never reaches the renderer; one it knew is
// removed, and one removed and put back in the turn is made again.
TEST(ChangeListForgettingTest, AnObjectMadeAndRemovedInOneTurnLeavesNothing) {
    struct Case {
        const char* name;
        std::vector<Change> noted;
        std::vector<Change> taken;
    };
    using K = ChangeKind;
    // What counts is whether Created was noted since the last Take or the last Removed that
    // stayed. In the final case the renderer knew object 7 before the turn, so its Text and first
    // Removed remain, and the second Removed only cancels the Created before it.
    const Case cases[] = {
        {"made and removed", {{7, K::Created}, {7, K::Text}, {7, K::Removed}}, {}},
        {"made, removed and made again", {{7, K::Created}, {7, K::Removed}, {7, K::Created}}, {{7, K::Created}}},
        {"others keep their order",
         {{1, K::Text}, {7, K::Created}, {2, K::Active}, {7, K::Active}, {7, K::Removed}, {3, K::Text}},
         {{1, K::Text}, {2, K::Active}, {3, K::Text}}},
        {"there before the turn", {{7, K::Text}, {7, K::Removed}}, {{7, K::Text}, {7, K::Removed}}},
        {"moved out and back, then removed",
         {{7, K::Text}, {7, K::Removed}, {7, K::Created}, {7, K::Removed}}, {{7, K::Text}, {7, K::Removed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeList changes;
        for (const Change& change : c.noted) changes.Note(change.object, change.kind);
        // Asked before Take, so entries that were cancelled must not make the list look as if it
        // still held something.
        EXPECT_EQ(changes.Empty(), c.taken.empty());
        const std::vector<Change> taken = changes.Take();
        ASSERT_EQ(taken.size(), c.taken.size());
        for (std::size_t i = 0; i < taken.size(); ++i) {
            EXPECT_EQ(taken[i].object, c.taken[i].object) << i;
            EXPECT_EQ(taken[i].kind, c.taken[i].kind) << i;
        }
    }
}

// A host that never takes the turn (the runner between two `turn`s) holds what is on the
// screen, not every copy that came and went.
TEST(ChangeListForgettingTest, CopiesThatComeAndGoDoNotPileUpInAnUntakenTurn) {
    ChangeList changes;
    changes.Note(1, ChangeKind::Text);
    // Runs through 99,998 copies, each made and removed. Only the entry before them and the one
    // after them may be left, still in that order.
    for (std::uint32_t copy = 2; copy < 100000; ++copy) {
        changes.Note(copy, ChangeKind::Created);
        changes.Note(copy, ChangeKind::Removed);
    }
    changes.Note(100000, ChangeKind::Created);
    const std::vector<Change> taken = changes.Take();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].object, 1u);
    EXPECT_EQ(taken[1].object, 100000u);
}

TEST_F(ScreenTest, SettersOnAMissingWidgetDoNothing) {
    SceneObject& bare = panel->AddChild(Node("Bare"));
    // Takes out the note of Bare's own creation, so anything left at the end comes from a setter.
    screen.Changes().Take();
    bare.SetText("x");
    bare.SetPicture("x");
    bare.SetColor(Color{0, 0, 0, 255});
    bare.SetInteractable(false);
    bare.SetSliderValue(3);
    bare.SetSliderMax(3);
    bare.SetOptions({"x"});
    bare.AddOptions({"y"});
    bare.SetSelected(0);
    bare.SetInputText("x");
    bare.PlayAnimation("Run");
    bare.FireTrigger("Go");
    EXPECT_TRUE(screen.Changes().Empty());
    // Reading the text of an object without a label gives an empty string, so callers need not
    // check for the widget first.
    EXPECT_EQ(bare.Text(), "");
    EXPECT_FALSE(bare.label || bare.image || bare.button || bare.slider || bare.dropdown || bare.input ||
                 bare.animator);
}

// ---- clicks ----

TEST_F(ScreenTest, ClickRunsTheBindingsAndRecordsTheSelection) {
    EXPECT_EQ(screen.CurrentSelection(), nullptr);
    EXPECT_TRUE(screen.Click(*button));
    EXPECT_EQ(controller->hits, 1);
    // The source passed to the action is the object that was clicked, not the one the tally sits
    // on.
    EXPECT_EQ(controller->sources, (std::vector<std::string>{"Button"}));
    EXPECT_EQ(screen.CurrentSelection(), button);
}

TEST_F(ScreenTest, ClickGoesToTheResolvedReceiverWhenThereIsOne) {
    // Different amounts show who got which call: 5 for the receiver and 2 for the one found by
    // type. Deep lies under an inactive object, so a receiver is called even while hidden.
    button->button->click = {Call("Add", deep, {std::int64_t{5}}), Call("Add", nullptr, {std::int64_t{2}})};
    EXPECT_TRUE(screen.Click(*button));
    EXPECT_EQ(deep->hits, 5);
    EXPECT_EQ(controller->hits, 2);  // unresolved: the first of the type in tree order
}

struct RefusedClick {
    const char* name;
    // Takes away just one of the conditions for a click, so each case shows that this one alone is
    // enough to refuse it.
    std::function<void(SceneObject& button, SceneObject& panel)> spoil;
};

void PrintTo(const RefusedClick& c, std::ostream* out) { *out << c.name; }

class RefusedClickTest : public ScreenTest, public ::testing::WithParamInterface<RefusedClick> {};

TEST_P(RefusedClickTest, RunsNothingAndKeepsTheSelection) {
    SceneObject& other = *screen.Find("Other");
    // A button without bindings: clicking it sets the selection and leaves the hit count at 0, so
    // the refused click has an earlier selection it could wrongly replace.
    other.button = ButtonWidget{};
    ASSERT_TRUE(screen.Click(other));
    GetParam().spoil(*button, *panel);
    EXPECT_FALSE(screen.Click(*button));
    EXPECT_EQ(controller->hits, 0);
    EXPECT_EQ(screen.CurrentSelection(), &other);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, RefusedClickTest,
    ::testing::Values(RefusedClick{"Hidden", [](SceneObject& b, SceneObject&) { b.SetActive(false); }},
                      RefusedClick{"ParentHidden", [](SceneObject&, SceneObject& p) { p.SetActive(false); }},
                      RefusedClick{"NotInteractable", [](SceneObject& b, SceneObject&) { b.SetInteractable(false); }},
                      RefusedClick{"NoButton", [](SceneObject& b, SceneObject&) { b.button.reset(); }}),
    [](const ::testing::TestParamInfo<RefusedClick>& info) { return std::string(info.param.name); });

// ---- covering overlays ----

SceneObject& AddCover(SceneObject& parent, bool shown = true) {
    // Added as the last child of the parent, and therefore after the objects it has to cover.
    SceneObject& cover = parent.AddChild(Node("Cover"));
    cover.SetCoversSiblings(true);
    cover.SetActive(shown);
    return cover;
}

struct CoverCase {
    const char* name;
    // Puts a covering object somewhere; returns the button to press.
    std::function<SceneObject&(SceneObject& root, SceneObject& panel, SceneObject& button)> place;
    bool accepted;
};

void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.name; }

class CoverTest : public ScreenTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, AShownCoverRefusesButtonsBesideItAndBelowThem) {
    const CoverCase& c = GetParam();
    // The case may return a button of its own, so the checks use target and not the fixture's
    // button.
    SceneObject& target = c.place(screen.Root(), *panel, *button);
    EXPECT_EQ(screen.Click(target), c.accepted);
    EXPECT_EQ(controller->hits, c.accepted ? 1 : 0);
    // Nothing was clicked before, so a refused click must leave the selection null.
    EXPECT_EQ(screen.CurrentSelection(), c.accepted ? &target : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoverTest,
    ::testing::Values(
        CoverCase{"BesideTheButton", [](SceneObject&, SceneObject& p, SceneObject& b) -> SceneObject& {
                      AddCover(p);
                      return b;
                  }, false},
        CoverCase{"BesideAnAncestor", [](SceneObject& r, SceneObject&, SceneObject& b) -> SceneObject& {
                      // Here the cover stands beside Panel and not beside the button. The button
                      // is refused through its parent, so the check has to climb the whole way up.
                      AddCover(r);
                      return b;
                  }, false},
        CoverCase{"Hidden", [](SceneObject&, SceneObject& p, SceneObject& b) -> SceneObject& {
                      AddCover(p, false);
                      return b;
                  }, true},
        CoverCase{"ShownSiblingThatDoesNotCover", [](SceneObject&, SceneObject& p, SceneObject& b) -> SceneObject& {
                      p.AddChild(Node("Plain"));
                      return b;
                  }, true},
        CoverCase{"InAnotherBranch", [](SceneObject& r, SceneObject&, SceneObject& b) -> SceneObject& {
                      // This cover has Other as its parent, and neither the button nor Panel is a
                      // child of Other, so nothing on the button's way to the root stands beside
                      // it.
                      AddCover(*r.Child("Other"));
                      return b;
                  }, true},
        CoverCase{"ButtonOnTheCoverItself", [](SceneObject&, SceneObject& p, SceneObject&) -> SceneObject& {
                      // The button lies below the cover instead of beside it. A cover must not
                      // block its own contents, or nothing on a shown overlay could be pressed.
                      SceneObject& inside = AddCover(p).AddChild(Node("Inside"));
                      inside.button = ButtonWidget{{Call("Hit")}, true};
                      return inside;
                  }, true}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, CoverRefusesEditsAndChoicesTooAndStopsOnceHidden) {
    SceneObject& field = panel->AddChild(Node("Field"));
    field.input = InputWidget{"", "", {Call("Hit")}};
    SceneObject& list = panel->AddChild(Node("List"));
    list.dropdown = DropdownWidget{{"a", "b"}, 0};
    // Placed under the root, it stands beside Panel and so covers the button, the field and the
    // list with one object.
    SceneObject& cover = AddCover(screen.Root());
    EXPECT_EQ(button->CoveredBy(), &cover);
    EXPECT_FALSE(screen.Click(*button));
    EXPECT_FALSE(screen.EndEdit(field, "typed"));
    EXPECT_FALSE(screen.Select(list, 1));
    EXPECT_EQ(controller->hits, 0);
    EXPECT_EQ(field.input->text, "");
    EXPECT_EQ(list.dropdown->selected, 0);

    cover.SetActive(false);  // the level is reached: the lock hides
    EXPECT_EQ(button->CoveredBy(), nullptr);
    EXPECT_TRUE(screen.Click(*button));
    EXPECT_TRUE(screen.EndEdit(field, "typed"));
    EXPECT_TRUE(screen.Select(list, 1));
    // One hit from the click and one from the edit. The list has no binding, so choosing an option
    // adds none.
    EXPECT_EQ(controller->hits, 2);

    cover.SetActive(true);
    EXPECT_FALSE(screen.Click(*button));
    // The other way to lift it: the cover is still shown, but no longer counts as one.
    cover.SetCoversSiblings(false);
    EXPECT_TRUE(screen.Click(*button));
    EXPECT_EQ(controller->hits, 3);
}

TEST_F(ScreenTest, BindingThatDestroysItsButtonStopsTheRest) {
    const std::uint32_t id = button->Id();
    // The first call counts, the second removes Button and the third must not run, so hits stays
    // at 1. The click still reports true, because it was accepted before the button went.
    button->button->click = {Call("Hit"), Call("DestroySource"), Call("Hit")};
    EXPECT_TRUE(screen.Click(*button));
    EXPECT_EQ(controller->hits, 1);
    EXPECT_EQ(screen.FindById(id), nullptr);
    EXPECT_EQ(panel->Child("Button"), nullptr);
    EXPECT_EQ(screen.CurrentSelection(), nullptr);  // never left pointing at a removed object
    const std::vector<Change> changes = screen.Changes().Take();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].object, id);
    EXPECT_EQ(changes[0].kind, ChangeKind::Removed);
}

TEST_F(ScreenTest, ClickingARemovedButtonDoesNothing) {
    // The pointer is used again after Destroy, which works because Destroy takes an object off the
    // screen without releasing its memory at once.
    SceneObject* removed = button;
    screen.Destroy(*removed);
    screen.Changes().Take();
    EXPECT_FALSE(screen.Click(*removed));
    EXPECT_EQ(controller->hits, 0);
    EXPECT_EQ(screen.CurrentSelection(), nullptr);
    removed->SetInteractable(false);  // a component may still hold it: writing stays harmless
    EXPECT_TRUE(screen.Changes().Empty());
}

TEST_F(ScreenTest, RemovedInputsAndDropdownsTakeNoInput) {
    SceneObject& field = panel->AddChild(Node("Field"));
    field.input = InputWidget{"", "", {Call("Hit")}};
    SceneObject& list = panel->AddChild(Node("List"));
    list.dropdown = DropdownWidget{{"a", "b"}, 0};
    screen.Destroy(field);
    screen.Destroy(list);
    // Field and list are still read through their references after being destroyed. They must
    // refuse the input and also keep their old text and choice.
    EXPECT_FALSE(screen.EndEdit(field, "typed"));
    EXPECT_FALSE(screen.Select(list, 1));
    EXPECT_EQ(controller->hits, 0);
    EXPECT_EQ(field.input->text, "");
    EXPECT_EQ(list.dropdown->selected, 0);
}

TEST_F(ScreenTest, ReceiverOnTheDestroyedButtonIsNotCalledAgain) {
    // The receiver sits on the very button that its first call removes, so the two later calls
    // would reach a component that has left the screen.
    auto* own = static_cast<Tally*>(&button->AddComponent(std::make_unique<Tally>()));
    button->button->click = {Call("DestroySource", own), Call("Hit", own), Call("Hit", own)};
    // Counted over all tallies, so the check at the end need not read own, whose object is gone by
    // then.
    Tally::AllHits() = 0;
    EXPECT_TRUE(screen.Click(*button));
    EXPECT_EQ(screen.Find("Button"), nullptr);
    EXPECT_EQ(Tally::AllHits(), 0);
}

TEST_F(ScreenTest, EndEditSetsTheTextThenRunsItsBindingsUntilTheInputIsGone) {
    SceneObject& field = panel->AddChild(Node("Field"));
    // The same stop rule as for clicks: Hit counts once, DestroySource removes the field, and the
    // last Hit is dropped.
    field.input = InputWidget{"", "Name", {Call("Hit"), Call("DestroySource"), Call("Hit")}};
    EXPECT_TRUE(screen.EndEdit(field, "Ada"));
    EXPECT_EQ(controller->hits, 1);
    EXPECT_EQ(screen.Find("Field"), nullptr);

    // Lies under the inactive Hidden. The edit must be refused before the text is written, not
    // merely before the bindings run.
    SceneObject& hiddenField = hidden->AddChild(Node("HiddenField"));
    hiddenField.input = InputWidget{};
    EXPECT_FALSE(screen.EndEdit(hiddenField, "x"));
    EXPECT_EQ(hiddenField.input->text, "");
    EXPECT_FALSE(screen.EndEdit(*button, "x"));
}

TEST_F(ScreenTest, SelectTakesOnlyAnOfferedIndexOnAShownDropdown) {
    SceneObject& list = panel->AddChild(Node("List"));
    list.dropdown = DropdownWidget{{"a", "b"}, 0};
    EXPECT_TRUE(screen.Select(list, 1));
    EXPECT_EQ(list.dropdown->selected, 1);
    // Two options make 0 and 1 the valid indexes. One past the end and a negative one are both
    // refused, and the choice made before stays.
    EXPECT_FALSE(screen.Select(list, 2));
    EXPECT_FALSE(screen.Select(list, -1));
    EXPECT_EQ(list.dropdown->selected, 1);
    panel->SetActive(false);
    // The index is valid this time; only the hidden Panel refuses it.
    EXPECT_FALSE(screen.Select(list, 0));
    EXPECT_EQ(list.dropdown->selected, 1);
}

TEST_F(ScreenTest, InvokeIgnoresUnknownTargetsAndActions) {
    // Three calls that miss at different points: a type nobody has, a known type without that
    // action, and Plain, which is registered and sits on the button but has no methods.
    Binding missingTarget = Call("Hit");
    missingTarget.target = "Nobody";
    screen.Invoke(missingTarget, *button);
    screen.Invoke(Call("NoSuchAction"), *button);
    Binding unregistered;
    unregistered.target = std::string(Plain::kTypeName);
    unregistered.action = "Hit";
    button->AddComponent(std::make_unique<Plain>());
    screen.Invoke(unregistered, *button);
    EXPECT_EQ(controller->hits, 0);
}

// ---- removing objects ----

TEST_F(ScreenTest, DestroyAfterRemovesOnceTheDelayHasPassed) {
    const std::uint32_t id = hidden->Id();
    const std::uint32_t deepId = deep->Object().Id();
    screen.DestroyAfter(*hidden, 1.0);
    // Stops at 0.95 of the 1.0 wait, so Hidden must still be there with no change noted. The next
    // 0.05 completes the wait.
    scheduler.Advance(0.95, 0.05);
    EXPECT_EQ(screen.FindById(id), hidden);
    EXPECT_TRUE(screen.Changes().Empty());
    scheduler.Advance(0.05, 0.05);
    EXPECT_EQ(screen.FindById(id), nullptr);
    EXPECT_EQ(screen.FindById(deepId), nullptr);
    EXPECT_EQ(panel->ChildCount(), 1u);
    const std::vector<Change> changes = screen.Changes().Take();
    // Deep went along with Hidden, yet only the top of the removed subtree is noted.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].object, id);
    EXPECT_EQ(changes[0].kind, ChangeKind::Removed);
}

TEST_F(ScreenTest, DestroyAfterOfAnObjectAlreadyGoneDoesNothing) {
    screen.DestroyAfter(*hidden, 0.5);
    screen.Destroy(*hidden);
    // The wait for Hidden runs out after it was already removed. It must neither fail nor take
    // away Button, the one child left.
    scheduler.Advance(1.0, 0.05);
    EXPECT_EQ(panel->ChildCount(), 1u);
}

TEST_F(ScreenTest, TheRootIsNeverDestroyed) {
    screen.Destroy(screen.Root());
    // With no delay a single frame is enough for the request to come due, so the root must be
    // refused on this way as well.
    screen.DestroyAfter(screen.Root(), 0);
    scheduler.AdvanceFrame(0.05);
    EXPECT_EQ(screen.Find("Root"), &screen.Root());
}

// A copy made while playing, as a bonus item is, on a started screen.
SceneObject& AddCopyWithATally(Screen& screen, SceneObject& parent) {
    SceneObject& copy = parent.AddChild(Node("Copy"));
    copy.AddChild(Node("CopyIcon"));
    Tally* own = static_cast<Tally*>(&copy.AddComponent(std::make_unique<Tally>()));
    // The receiver is given because a search by type would reach Controller's tally first. The
    // middle call makes the copy discard itself, and the last one must then be dropped.
    copy.button = ButtonWidget{{Call("Hit", own), Call("DiscardSource", own), Call("Hit", own)}, true};
    EXPECT_EQ(screen.FindById(copy.Id()), &copy);
    return copy;
}

TEST_F(ScreenTest, ADiscardedCopyLeavesAtOnceAndItsMemoryGoesOnceTheTurnIsOver) {
    screen.Start();
    SceneObject& copy = AddCopyWithATally(screen, *panel);
    const std::uint32_t id = copy.Id(), iconId = copy.Child("CopyIcon")->Id();
    const Tally* own = copy.GetComponent<Tally>();
    const int freed = Tally::Freed();
    // Its own component discards it in the middle of its click and is still there to return.
    EXPECT_TRUE(screen.Click(copy));
    // Reads a component of a discarded copy. This is allowed only until FreeDiscarded, which is
    // called below once nothing uses the copy any more.
    EXPECT_EQ(own->hits, 1);
    EXPECT_EQ(screen.FindById(id), nullptr);
    EXPECT_EQ(screen.FindById(iconId), nullptr);
    EXPECT_EQ(screen.Find("Copy"), nullptr);
    EXPECT_EQ(Tally::Freed(), freed);
    screen.FreeDiscarded();
    // The copy carries exactly one tally, so the count rises by one when its memory goes and not
    // before.
    EXPECT_EQ(Tally::Freed(), freed + 1);
}

TEST_F(ScreenTest, DiscardAfterTakesOffOnlyACopyStillThere) {
    screen.Start();
    SceneObject& copy = AddCopyWithATally(screen, *panel);
    const std::uint32_t id = copy.Id();
    screen.DiscardAfter(copy, 1.0);
    scheduler.Advance(0.95, 0.05);
    EXPECT_EQ(screen.FindById(id), &copy);
    scheduler.Advance(0.05, 0.05);
    EXPECT_EQ(screen.FindById(id), nullptr);
    screen.FreeDiscarded();
    SceneObject& tapped = AddCopyWithATally(screen, *panel);
    screen.DiscardAfter(tapped, 1.0);
    screen.Discard(tapped);
    // Releases the memory while the wait is still running. When it ends it has to look the copy up
    // afresh, because a kept pointer would lead to freed memory.
    screen.FreeDiscarded();
    scheduler.Advance(1.0, 0.05);  // its wait ends with nothing to find
    // Button and Hidden are left, so the late wait took nothing else away.
    EXPECT_EQ(panel->ChildCount(), 2u);
}

// Copies come and go all day long: each is found by id while it is there, and the objects built
// before the start keep theirs.
TEST_F(ScreenTest, CopiesMadeWhilePlayingAreFoundByIdWhileTheyAreThere) {
    screen.Start();
    const std::uint32_t buttonId = button->Id();
    for (int i = 0; i < 100; ++i) {
        SceneObject& copy = AddCopyWithATally(screen, *panel);
        const std::uint32_t id = copy.Id();
        screen.Discard(copy);
        screen.FreeDiscarded();
        EXPECT_EQ(screen.FindById(id), nullptr);
    }
    SceneObject& kept = panel->AddChild(Node("Kept"));
    EXPECT_EQ(screen.FindById(kept.Id()), &kept);
    EXPECT_EQ(screen.FindById(buttonId), button);
}

// ---- component queries and start-up ----

TEST_F(ScreenTest, ComponentsOfTypeVisitsHiddenObjectsInTreeOrder) {
    // The three are added in the order root, Other, Button, while the expected list follows the
    // tree. The order of adding must not show through.
    auto* onRoot = static_cast<Tally*>(&screen.Root().AddComponent(std::make_unique<Tally>()));
    auto* last = static_cast<Tally*>(&screen.Find("Other")->AddComponent(std::make_unique<Tally>()));
    auto* onButton = static_cast<Tally*>(&button->AddComponent(std::make_unique<Tally>()));
    button->AddComponent(std::make_unique<Plain>());
    EXPECT_EQ(screen.All<Tally>(), (std::vector<Tally*>{onRoot, controller, onButton, deep, last}));
    EXPECT_EQ(screen.First<Tally>(), onRoot);
    EXPECT_EQ(screen.ComponentsOfType("Plain").size(), 1u);
    EXPECT_TRUE(screen.ComponentsOfType("Nothing").empty());
}

// What the indexes must agree with: a walk over the tree as it is now.
void WalkTallies(SceneObject& object, std::vector<Tally*>& found) {
    // An object's own components come before those of its children. This defines the order that
    // the screen's lists are compared with.
    for (const auto& component : object.Components()) {
        if (component->TypeName() == Tally::kTypeName) found.push_back(static_cast<Tally*>(component.get()));
    }
    for (const auto& child : object.Children()) WalkTallies(*child, found);
}

void WalkButtons(SceneObject& object, std::vector<SceneObject*>& found) {
    if (object.button) found.push_back(&object);
    for (const auto& child : object.Children()) WalkButtons(*child, found);
}

SceneObject* WalkFind(SceneObject& root, std::string_view name) {
    // FindDescendant never returns the object it starts from, so the root's own name is checked
    // first to match what the screen's Find does.
    return root.Name() == name ? &root : root.FindDescendant(name);
}

SceneObject& AddRow(SceneObject& parent, const std::string& name) {
    auto row = Node(name);
    row->AddComponent(std::make_unique<Tally>());
    SceneObject& cell = row->AddChild(Node(name + " cell"));
    cell.AddComponent(std::make_unique<Tally>());
    cell.button = ButtonWidget{};
    // The row is complete before it is attached, so the screen must pick up two tallies and a
    // button, spread over two levels, from this one call.
    return parent.AddChild(std::move(row));
}

struct TreeEdit {
    const char* name;
    std::function<void(Screen&)> edit;
};

class ScreenIndexTest : public ScreenTest, public ::testing::WithParamInterface<TreeEdit> {};

TEST_P(ScreenIndexTest, LookupsAgreeWithAWalkOfTheTreeAfterTheEdit) {
    AddRow(*screen.Find("Other"), "Row");
    // Read every index first, so the edit must bring them up to date.
    EXPECT_FALSE(screen.All<Tally>().empty());
    EXPECT_FALSE(screen.Buttons().empty());
    // Some of these names are not on the screen yet. Looking them up first means that a remembered
    // miss, and not only a remembered hit, has to be corrected by the edit.
    const std::vector<std::string> names = {"Root", "Panel", "Button", "Deep", "Other", "Row", "Row cell",
                                            "Twin", "Renamed", "Moved", "Late"};
    for (const std::string& name : names) screen.Find(name);

    GetParam().edit(screen);

    std::vector<Tally*> walked;
    WalkTallies(screen.Root(), walked);
    EXPECT_EQ(screen.All<Tally>(), walked);
    // The edit may have removed every tally, in which case First must give null and not an old
    // pointer.
    EXPECT_EQ(screen.First<Tally>(), walked.empty() ? nullptr : walked.front());
    std::vector<SceneObject*> buttons;
    WalkButtons(screen.Root(), buttons);
    EXPECT_EQ(screen.Buttons(), buttons);
    for (const std::string& name : names) EXPECT_EQ(screen.Find(name), WalkFind(screen.Root(), name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ScreenIndexTest,
    ::testing::Values(
        TreeEdit{"RowAddedBeforeLaterComponents", [](Screen& s) { AddRow(*s.Find("Panel"), "Late"); }},
        TreeEdit{"RowDestroyed", [](Screen& s) { s.Destroy(*s.Find("Row")); }},
        TreeEdit{"ComponentAddedToAnObjectOnTheScreen",
                 [](Screen& s) { s.Find("Button")->AddComponent(std::make_unique<Tally>()); }},
        TreeEdit{"ObjectRenamed", [](Screen& s) { s.Find("Row")->SetName("Renamed"); }},
        TreeEdit{"RowMovedToTheFront",
                 [](Screen& s) {
                     SceneObject& other = *s.Find("Other");
                     // Moves the row from Other to Panel, which comes earlier in the tree. The
                     // same tallies remain, but their order changes, and the row gets a new name
                     // on top.
                     s.Find("Panel")->AddChild(other.DetachChild(*s.Find("Row"))).SetName("Moved");
                 }},
        TreeEdit{"TwinsFoundInTreeOrderAndAfterTheFirstGoes",
                 [](Screen& s) {
                     // The twin that comes later in the tree is added first, so Find has to go by
                     // tree order. Once the early one is destroyed, the other must take its place.
                     SceneObject& late = AddRow(*s.Find("Other"), "Twin");
                     SceneObject& early = AddRow(*s.Find("Panel"), "Twin");
                     EXPECT_EQ(s.Find("Twin"), &early);
                     s.Destroy(early);
                     EXPECT_EQ(s.Find("Twin"), &late);
                 }},
        TreeEdit{"EveryTallyRemoved",
                 [](Screen& s) {
                     // The tallies sit on Row, its cell, Controller and Deep. These three removals
                     // take all four away, so the lists must end up empty.
                     s.Destroy(*s.Find("Row"));
                     s.Destroy(*s.Find("Controller"));
                     s.Destroy(*s.Find("Hidden"));
                 }}),
    [](const ::testing::TestParamInfo<TreeEdit>& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, StartLoadsComponentsInTreeOrderThenRunsAnimatorFinish) {
    Tally::LoadOrder().clear();
    SceneObject& loading = screen.Root().AddChild(Node("Loading"));
    // The finish time of 3 is reached in two steps, 2.95 and then 0.05. At that point Hit counts
    // once, DestroySource removes Loading and the last Hit is dropped.
    loading.animator = AnimatorWidget{"Loading", "", 3, {Call("Hit"), Call("DestroySource"), Call("Hit")}};
    screen.Start();
    EXPECT_EQ(Tally::LoadOrder(), (std::vector<std::string>{"Controller", "Deep"}));
    scheduler.Advance(2.95, 0.05);
    EXPECT_EQ(controller->hits, 0);
    scheduler.Advance(0.05, 0.05);
    EXPECT_EQ(controller->hits, 1);
    EXPECT_EQ(controller->sources, (std::vector<std::string>{"Loading"}));
    EXPECT_EQ(screen.Find("Loading"), nullptr);
}

// A state played on an animator with a finish time waits that time again before its finish
// runs; a state played again while it waits starts the wait anew, and a copy waits on its own.
TEST_F(ScreenTest, PlayingAStateRunsTheFinishAgainAfterItsTime) {
    SceneObject& view = screen.Root().AddChild(Node("View"));
    view.animator = AnimatorWidget{"Idle", "", 2, {Call("Hit")}};
    screen.Start();
    scheduler.Advance(2, 0.05);
    ASSERT_EQ(controller->hits, 1);  // the finish after the first load

    view.PlayAnimation("Show");
    scheduler.Advance(1, 0.05);
    // Two seconds in, Show was played, and at three it is played again. The first wait would have
    // ended at four; the new one ends at five, so hits is still 1 at 4.95 and becomes 2 at five.
    view.PlayAnimation("Show");
    scheduler.Advance(1.95, 0.05);
    EXPECT_EQ(controller->hits, 1);
    scheduler.Advance(0.05, 0.05);
    EXPECT_EQ(controller->hits, 2);
    EXPECT_EQ(controller->sources.back(), "View");

    SceneObject& copy = screen.Root().AddChild(view.Clone());
    copy.SetName("Copy");
    view.PlayAnimation("Show");
    copy.PlayAnimation("Show");
    scheduler.Advance(2, 0.05);
    // One finish from the view and one from its copy raise the count from 2 to 4. Five more
    // seconds add nothing, so a finish runs once for each play and does not repeat.
    EXPECT_EQ(controller->hits, 4);
    scheduler.Advance(5, 0.05);
    EXPECT_EQ(controller->hits, 4);

    SceneObject& still = screen.Root().AddChild(Node("Still"));
    // With a finish time of 0, playing a state must not run the finish at all, although a binding
    // is there.
    still.animator = AnimatorWidget{"Idle", "", 0, {Call("Hit")}};
    still.PlayAnimation("Show");
    scheduler.Advance(5, 0.05);
    EXPECT_EQ(controller->hits, 4);
}

}  // namespace
}  // namespace lifelong
