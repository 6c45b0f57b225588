// The runner's text picture of the screen, line by line, as the scenario files compare it.
#include "headless/SceneDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lifelong {
namespace {

// AddChild takes ownership of the node and returns a reference to it, which is why calls can be
// chained to build a branch.
std::unique_ptr<SceneObject> Node(std::string name) { return std::make_unique<SceneObject>(std::move(name)); }

// The target is left at its default; the dump lines below show the action and its arguments only.
Binding Call(std::string action, std::vector<BindingArg> args = {}) {
    Binding binding;
    binding.action = std::move(action);
    binding.args = std::move(args);
    return binding;
}

TEST(SceneDumpTest, IndentsTwoSpacesADepth) {
    auto root = Node("Screen");
    SceneObject& panel = root->AddChild(Node("Panel"));
    panel.AddChild(Node("Row")).AddChild(Node("Cell"));
    // An object with an empty name still gets a line, with a placeholder where the name would be.
    root->AddChild(Node(""));
    EXPECT_EQ(DumpScene(*root),
              "Screen\n"
              "  Panel\n"
              "    Row\n"
              "      Cell\n"
              "  (unnamed)\n");
}

TEST(SceneDumpTest, QuotesTextWithEscapes) {
    EXPECT_EQ(QuoteText(""), "\"\"");
    EXPECT_EQ(QuoteText("plain <b>rich</b> 1,000"), "\"plain <b>rich</b> 1,000\"");
    // Quotes, backslashes and line breaks are escaped, so a text never spreads over two lines of
    // the dump. In the raw string the \n is two characters, a backslash and an n.
    EXPECT_EQ(QuoteText("say \"hi\"\\now\nbye"), R"("say \"hi\"\\now\nbye")");
    // Text outside ASCII passes through unchanged, including an emoji made of several code points.
    EXPECT_EQ(QuoteText("Türkçe 👩🏻"), "\"Türkçe 👩🏻\"");
}

TEST(SceneDumpTest, NumbersInTheirShortestForm) {
    EXPECT_EQ(FormatNumber(100), "100");
    EXPECT_EQ(FormatNumber(0), "0");
    EXPECT_EQ(FormatNumber(2.5), "2.5");
    EXPECT_EQ(FormatNumber(-0.125), "-0.125");
    // Binary floating point cannot hold 0.1 exactly; the shortest digits are expected, not the
    // long tail of the stored value.
    EXPECT_EQ(FormatNumber(0.1), "0.1");
}

// One widget setup and the line it must give, written without the indent, which the test adds.
struct WidgetCase {
    // Also becomes the last part of the test's name, so it has to be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    std::function<void(SceneObject&)> setUp;
    const char* line;
};

// Without this GoogleTest would print the raw bytes of the case, which holds a std::function.
void PrintTo(const WidgetCase& c, std::ostream* out) { *out << c.name; }

class SceneDumpWidgetTest : public ::testing::TestWithParam<WidgetCase> {};

// Compares the whole dump, not just the item's line, so a widget that added a line of its own
// would fail.
TEST_P(SceneDumpWidgetTest, WritesTheWidgetOnTheObjectsLine) {
    auto root = Node("Screen");
    GetParam().setUp(root->AddChild(Node("Item")));
    EXPECT_EQ(DumpScene(*root), std::string("Screen\n  ") + GetParam().line + "\n");
}

// Values that say nothing are left out: a white tint, an empty picture name, a rotation of 0, a
// button that can be pressed, a button without bindings. An empty text or chart is still written,
// because having the widget matters. Colours are red, green, blue and alpha in hex, so {0x2E,
// 0xB8, 0x72, 0xFF} gives #2EB872FF. The slider's 0.1f must print as 0.1, although widening it to
// double would show more digits. An input's placeholder is not written.
INSTANTIATE_TEST_SUITE_P(
    Widgets, SceneDumpWidgetTest,
    ::testing::Values(
        WidgetCase{"Label", [](SceneObject& o) { o.label = LabelWidget{"Hi \"you\"\n\\", true}; },
                   R"(Item text="Hi \"you\"\n\\")"},
        WidgetCase{"EmptyLabel", [](SceneObject& o) { o.label = LabelWidget{}; }, R"(Item text="")"},
        WidgetCase{"Slider", [](SceneObject& o) { o.slider = SliderWidget{75, 100}; }, "Item value=75 max=100"},
        WidgetCase{"FractionalSlider", [](SceneObject& o) { o.slider = SliderWidget{0.1f, 2.5f}; },
                   "Item value=0.1 max=2.5"},
        WidgetCase{"Image", [](SceneObject& o) { o.image = ImageWidget{"apple", Color::White()}; }, "Item image=apple"},
        WidgetCase{"TintedImage", [](SceneObject& o) { o.image = ImageWidget{"tab", Color{0x2E, 0xB8, 0x72, 0xFF}}; },
                   "Item image=tab color=#2EB872FF"},
        WidgetCase{"TurnedImage", [](SceneObject& o) { o.image = ImageWidget{"▼", Color{0x2E, 0xB8, 0x72, 0xFF}, 180}; },
                   "Item image=▼ color=#2EB872FF rotation=180"},
        WidgetCase{"Chart", [](SceneObject& o) { o.chart = ChartWidget{{1500, 1491, 10.5f}, {}}; },
                   "Item chart=[1500,1491,10.5]"},
        WidgetCase{"ChartWithMarks", [](SceneObject& o) { o.chart = ChartWidget{{3, 4}, {0, 0.5f}}; },
                   "Item chart=[3,4] marks=[0,0.5]"},
        WidgetCase{"EmptyChart", [](SceneObject& o) { o.chart = ChartWidget{}; }, "Item chart=[]"},
        WidgetCase{"TintWithoutPicture", [](SceneObject& o) { o.image = ImageWidget{"", Color{255, 255, 255, 0}}; },
                   "Item color=#FFFFFF00"},
        WidgetCase{"BlankImage", [](SceneObject& o) { o.image = ImageWidget{}; }, "Item"},
        WidgetCase{"Dropdown", [](SceneObject& o) { o.dropdown = DropdownWidget{{"Turkey", "Poland", "Spain"}, 2}; },
                   "Item options=3 selected=2"},
        WidgetCase{"Input", [](SceneObject& o) { o.input = InputWidget{"Ada \"L\"", "Your name", {}}; },
                   R"(Item input="Ada \"L\"")"},
        WidgetCase{"Animator", [](SceneObject& o) { o.animator = AnimatorWidget{"Loading", "", 0, {}}; },
                   "Item state=Loading"},
        WidgetCase{"ButtonWithoutBindings", [](SceneObject& o) { o.button = ButtonWidget{}; }, "Item"},
        WidgetCase{"NotInteractable", [](SceneObject& o) { o.button = ButtonWidget{{}, false}; },
                   "Item interactable=false"},
        WidgetCase{"Click", [](SceneObject& o) { o.button = ButtonWidget{{Call("Sleep")}, true}; }, "Item click=Sleep()"},
        WidgetCase{"ClickArguments",
                   [](SceneObject& o) {
                       // Strings are quoted, while an object is written as its bare name (here the
                       // item itself) and an empty reference as null, so a text cannot be mistaken
                       // for an object.
                       o.button = ButtonWidget{{Call("Buy", {std::int64_t{50}, 2.5, true, std::string("English"),
                                                             ObjectRef{&o}, ObjectRef{}})},
                                               true};
                   },
                   R"(Item click=Buy(50,2.5,true,"English",Item,null))"},
        WidgetCase{"ClicksJoined",
                   [](SceneObject& o) {
                       // Bindings are joined by a semicolon in the order they are stored, and a
                       // button that takes no press still lists them.
                       o.button = ButtonWidget{{Call("OpenPanel", {ObjectRef{&o}}), Call("PlayClick")}, false};
                   },
                   "Item interactable=false click=OpenPanel(Item);PlayClick()"},
        WidgetCase{"Everything",
                   [](SceneObject& o) {
                       // Fixes the order of the parts on a line: text, slider, image, dropdown,
                       // input, animator state, then click. Scenario files compare lines as text,
                       // so changing this order would break them. Defaults of the dropdown and the
                       // input show up as 0 and an empty text.
                       o.label = LabelWidget{"Apple", false};
                       o.slider = SliderWidget{1, 2};
                       o.image = ImageWidget{"apple", Color{0, 0, 0, 255}};
                       o.dropdown = DropdownWidget{};
                       o.input = InputWidget{};
                       o.animator = AnimatorWidget{"Idle", "", 0, {}};
                       o.button = ButtonWidget{{Call("Eat")}, true};
                   },
                   R"(Item text="Apple" value=1 max=2 image=apple color=#000000FF options=0 selected=0 input="" state=Idle click=Eat())"}),
    [](const ::testing::TestParamInfo<WidgetCase>& info) { return std::string(info.param.name); });

// Hiding an object takes its whole branch out: UnderHidden is active itself but has no line, while
// the sibling after the hidden branch still appears.
TEST(SceneDumpTest, LeavesInactiveChildrenOut) {
    auto root = Node("Screen");
    SceneObject& shown = root->AddChild(Node("Shown"));
    SceneObject& hidden = root->AddChild(Node("Hidden"));
    hidden.SetActive(false);
    hidden.AddChild(Node("UnderHidden"));
    // SetActive acts on Inner, the child AddChild returned, not on Shown.
    shown.AddChild(Node("Inner")).SetActive(false);
    root->AddChild(Node("Last"));
    EXPECT_EQ(DumpScene(*root),
              "Screen\n"
              "  Shown\n"
              "  Last\n");
}

// The object the dump starts from is written even when inactive, with the mark ahead of its
// widgets, and its active children still follow.
TEST(SceneDumpTest, MarksAnInactiveRoot) {
    auto root = Node("Screen");
    root->SetActive(false);
    root->label = LabelWidget{"x", false};
    root->AddChild(Node("Child"));
    EXPECT_EQ(DumpScene(*root),
              "Screen inactive text=\"x\"\n"
              "  Child\n");
}

// Row itself is active; the mark comes from the hidden Panel above it. Dumped from the top, the
// same branch has no line at all.
TEST(SceneDumpTest, MarksASubtreeRootUnderAnInactiveParent) {
    auto root = Node("Screen");
    SceneObject& panel = root->AddChild(Node("Panel"));
    panel.SetActive(false);
    SceneObject& row = panel.AddChild(Node("Row"));
    EXPECT_EQ(DumpScene(row), "Row inactive\n");
    EXPECT_EQ(DumpScene(*root), "Screen\n");
}

TEST(SceneDumpTest, StopsAtTheDepthAsked) {
    auto root = Node("Screen");
    SceneObject& panel = root->AddChild(Node("Panel"));
    panel.label = LabelWidget{"Food", false};
    panel.AddChild(Node("Row")).AddChild(Node("Cell"));
    // Appears in none of the expected dumps: a larger depth does not bring hidden objects in.
    root->AddChild(Node("Hidden")).SetActive(false);
    struct Case {
        std::optional<int> depth;
        const char* dump;
    };
    // The depth counts levels below the starting object: 0 is that object alone, and Cell, three
    // levels down, needs 3. Both 9 and no depth give the full tree.
    const Case cases[] = {
        {0, "Screen\n"},
        {1, "Screen\n  Panel text=\"Food\"\n"},
        {2, "Screen\n  Panel text=\"Food\"\n    Row\n"},
        {3, "Screen\n  Panel text=\"Food\"\n    Row\n      Cell\n"},
        {9, "Screen\n  Panel text=\"Food\"\n    Row\n      Cell\n"},
        {std::nullopt, "Screen\n  Panel text=\"Food\"\n    Row\n      Cell\n"},
    };
    for (const Case& c : cases) {
        // In the trace, -1 stands for no depth given.
        SCOPED_TRACE(c.depth ? *c.depth : -1);
        EXPECT_EQ(DumpScene(*root, c.depth), c.dump);
    }
    // Depth and indent are counted from the object passed in, so Panel is at level 0 here though
    // it sits one below the screen.
    EXPECT_EQ(DumpScene(panel, 0), "Panel text=\"Food\"\n");
}

}  // namespace
}  // namespace lifelong
