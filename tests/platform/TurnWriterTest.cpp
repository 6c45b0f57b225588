// The turn JSON the page's renderer applies: valid JSON whatever the texts hold, one op per
// change with the value at the end of the turn, new subtrees written whole, removed objects
// reduced to their remove op, and ops that rebuild the very tree the screen holds.
#include "platform/TurnWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/StandardServices.h"

namespace lifelong {
namespace {

using Json = nlohmann::json;
using namespace std::string_literals;

// The label is set even when the text is left empty, so the object's node still has a label part.
// The caller owns the result until it hands it to AddChild.
std::unique_ptr<SceneObject> Labelled(std::string name, std::string text = "") {
    auto object = std::make_unique<SceneObject>(std::move(name));
    object->label = LabelWidget{std::move(text), false};
    return object;
}

// A bare screen with a small tree: Root > List > (First, Second, Third), Root > Title.
class TurnWriterTest : public ::testing::Test {
protected:
    // The raw pointers stay good after the root is moved into the screen, because the move passes
    // on ownership and leaves the objects where they are in memory. No turn is taken here, so a
    // test's first Turn() carries the root's create; tests about later changes call Turn() once up
    // front to use it up.
    void SetUp() override {
        auto root = std::make_unique<SceneObject>("Root");
        list_ = &root->AddChild(std::make_unique<SceneObject>("List"));
        for (const char* name : {"First", "Second", "Third"}) list_->AddChild(Labelled(name, name));
        title_ = &root->AddChild(Labelled("Title", "Lifelong"));
        screen_.SetRoot(std::move(root));
    }

    // The current turn's JSON, parsed; a parse error fails the test.
    Json Turn(double nextTimerMs = -1, bool frames = false) {
        // Take() hands over the pending changes and leaves none behind, so two calls in a row
        // describe two separate turns. A test that needs several values from one turn must keep
        // the result.
        const std::string text = WriteTurn(screen_, screen_.Changes().Take(), nextTimerMs, frames);
        try {
            return Json::parse(text);
        } catch (const Json::exception& error) {
            // The failure is recorded without stopping the test, and the empty list returned lets
            // callers that index "changes" carry on.
            ADD_FAILURE() << "not valid JSON (" << error.what() << "): " << text;
            return Json::object({{"changes", Json::array()}});
        }
    }
    Json Changes() { return Turn()["changes"]; }

    // Looks the child up afresh on each call. Once a row is removed or moved, the same index means
    // another object, so keep a reference where one row must be followed.
    SceneObject& Item(std::size_t index) { return *list_->Child(index); }

    // Members are built in the order they are declared, and screen_ is built from the two above
    // it, so it must stay below them.
    StandardServices services_;
    ComponentRegistry registry_;
    Screen screen_{services_, registry_};
    // Not owned: both point into the tree that screen_ holds.
    SceneObject* list_ = nullptr;
    SceneObject* title_ = nullptr;
};

// Parent 0 marks the root's create. Under Root, children[0] is List and children[1] is Title, so
// children[0].children[2] is Third.
TEST_F(TurnWriterTest, FirstTurnCreatesTheWholeTreeAsTheRoot) {
    const Json turn = Turn(1500, true);
    EXPECT_EQ(turn["nextTimerMs"], 1500);
    EXPECT_EQ(turn["frames"], true);
    ASSERT_EQ(turn["changes"].size(), 1u);
    const Json& op = turn["changes"][0];
    EXPECT_EQ(op["op"], "create");
    EXPECT_EQ(op["parent"], 0);
    EXPECT_EQ(op["node"]["name"], "Root");
    EXPECT_EQ(op["node"]["children"][0]["children"][2]["label"]["text"], "Third");
    EXPECT_EQ(op["node"]["children"][1]["id"], title_->Id());
}

// Texts the player or a translator can put anywhere: names, labels, pictures, options, inputs.
// A panel of `rows` labelled rows under the root, hidden or shown.
SceneObject& AddPanel(SceneObject& root, const std::string& name, std::size_t rows, bool shown) {
    // SetActive touches the panel alone; its rows keep their own active flag. Rows are named after
    // the panel and their index, such as Hidden0 and Hidden1.
    SceneObject& panel = root.AddChild(std::make_unique<SceneObject>(name));
    for (std::size_t i = 0; i < rows; ++i) panel.AddChild(Labelled(name + std::to_string(i), "row"));
    panel.SetActive(shown);
    return panel;
}

// The page's first turn is what is shown: a hidden panel of more than kLeftOutSubtree objects
// comes without its children (and says how many), which WriteChildren hands over as they are
// then, with the same rule below; small hidden parts and everything shown come whole.
TEST(TurnWriterShownFirstTest, AHiddenLargeSubtreeIsLeftOutAndHandedOverLaterAsItIsThen) {
    StandardServices services;
    ComponentRegistry registry;
    Screen screen(services, registry);
    auto root = std::make_unique<SceneObject>("Root");
    // The three panels separate the two halves of the rule: Hidden is both hidden and large,
    // SmallHidden is hidden with 3 rows, and Shown is larger still but active. Only the first may
    // lose its children.
    SceneObject& hidden = AddPanel(*root, "Hidden", kLeftOutSubtree + 1, false);
    AddPanel(*root, "SmallHidden", 3, false);
    AddPanel(*root, "Shown", kLeftOutSubtree + 10, true);
    // Inner is added after Hidden's rows, so it is Hidden's last child and brings its direct
    // children to kLeftOutSubtree + 2.
    SceneObject& inner = AddPanel(hidden, "Inner", kLeftOutSubtree + 1, false);
    screen.SetRoot(std::move(root));
    // Taken once and kept, because the same changes are written twice below, first whole and then
    // with ShownFirst. A second Take() would have nothing to give.
    const auto changes = screen.Changes().Take();

    const Json whole = Json::parse(WriteTurn(screen, changes, -1, false))["changes"][0]["node"];
    EXPECT_EQ(whole["children"][0]["children"].size(), kLeftOutSubtree + 2) << "the whole turn left something out";
    EXPECT_FALSE(whole["children"][0].contains("later"));

    const Json first =
        Json::parse(WriteTurn(screen, changes, -1, false, {}, std::nullopt, TurnDetail::ShownFirst))["changes"][0]["node"];
    // The indexes follow the order of the AddPanel calls above: 0 is Hidden, 1 is SmallHidden, 2
    // is Shown.
    const struct {
        std::size_t index;
        std::size_t children;
        bool leftOut;
    } panels[] = {{0, 0, true}, {1, 3, false}, {2, kLeftOutSubtree + 10, false}};
    for (const auto& panel : panels) {
        const Json& node = first["children"][panel.index];
        SCOPED_TRACE(node["name"].get<std::string>());
        EXPECT_EQ(node["children"].size(), panel.children);
        EXPECT_EQ(node.contains("later"), panel.leftOut);
    }
    // The count covers direct children: kLeftOutSubtree + 1 rows plus Inner. Inner's own rows are
    // not in it.
    EXPECT_EQ(first["children"][0]["later"], kLeftOutSubtree + 2);

    // This change comes after Take(), so the new text can reach the page only if WriteChildren
    // reads the live tree instead of the changes already taken.
    hidden.Child(0)->SetText("changed meanwhile");
    const Json kids = Json::parse(WriteChildren(screen, hidden.Id()));
    ASSERT_EQ(kids.size(), kLeftOutSubtree + 2);
    EXPECT_EQ(kids[0]["label"]["text"], "changed meanwhile");
    EXPECT_EQ(kids.back()["name"], "Inner");
    EXPECT_EQ(kids.back()["later"], kLeftOutSubtree + 1) << "a hidden large part of a handed-over one came whole";
    // Asking for Inner by its own id brings its rows, although it was left out as a part of
    // Hidden. An id that no object here has gives an empty array, which is still valid JSON.
    EXPECT_EQ(Json::parse(WriteChildren(screen, inner.Id())).size(), kLeftOutSubtree + 1);
    EXPECT_EQ(WriteChildren(screen, 4000000000u), "[]");
}

TEST_F(TurnWriterTest, RequestsRideOnTheTurnWithTheirFieldsAndOnlyWhenThereAreAny) {
    // This turn also uses up the root's create, which is why "changes" is an empty array at the
    // end of the test.
    EXPECT_FALSE(Turn().contains("requests"));
    const std::vector<OutsideRequest> requests = {
        {7, "openUrl", {{"url", "https://example.org/a?b=\"c\""}}},
        // A field cannot pass for the id or the kind the host reads.
        {8, "testKind", {{"kind", "openUrl"}, {"id", "1"}, {"note", "\n\x01"}}},
    };
    // WriteTurn is called directly because the Turn() helper has no parameter for requests.
    const std::string text = WriteTurn(screen_, screen_.Changes().Take(), -1, false, requests);
    const Json turn = Json::parse(text);
    // Both sides are parsed before they are compared, so the order of keys in an object does not
    // matter. The second request's own "kind" and "id" fields must be gone, leaving the real id 8
    // and kind testKind.
    EXPECT_EQ(turn["requests"], Json::parse(R"([{"id": 7, "kind": "openUrl", "url": "https://example.org/a?b=\"c\""},
                                                {"id": 8, "kind": "testKind", "note": "\n\u0001"}])"));
    EXPECT_EQ(turn["changes"], Json::array());
}

// A press's effect names the pressed object and carries its rich text whole.
TEST_F(TurnWriterTest, EffectRidesOnTheTurnOnlyWhenThereIsOne) {
    EXPECT_FALSE(Json::parse(WriteTurn(screen_, screen_.Changes().Take(), -1, false)).contains("effect"));
    const PressEffect effect{title_->Id(), "+55 <sprite=1> \"x\"\n"};
    const Json turn = Json::parse(WriteTurn(screen_, screen_.Changes().Take(), -1, false, {}, effect));
    EXPECT_EQ(turn["effect"]["id"], title_->Id());
    EXPECT_EQ(turn["effect"]["text"], effect.text);
}

TEST_F(TurnWriterTest, EveryStringSurvivesAsValidJson) {
    // Collects the 31 characters from 0x01 to 0x1F, which JSON allows in a string only when
    // escaped. Zero is tried separately in the list below.
    std::string control;
    for (char c = 1; c < 0x20; ++c) control += c;
    // The text with zeros needs its s suffix: with it the string keeps all 11 characters, while a
    // plain literal would end at the first zero and become "nul".
    const std::string texts[] = {
        "",
        "say \"hi\" \"\"",
        "back\\slash\\ \\\" \\n",
        "line\nbreak\r\n\ttab",
        control + "\x7f",
        "nul\0inside\0"s,
        "🎲 👨‍👩‍👧 🇹🇷 İstanbul Завершено",
        "</script><!-- \u2028\u2029",
        "{\"op\":\"remove\",\"id\":1}]",
    };
    for (const std::string& text : texts) {
        // Dumping the text as JSON escapes its control characters, so the trace of a failure can
        // be read.
        SCOPED_TRACE(Json(text).dump());
        StandardServices services;
        ComponentRegistry registry;
        Screen screen(services, registry);
        // One text goes into each string field of the node at once, so a field written without
        // escaping breaks the parse or comes back changed.
        auto root = std::make_unique<SceneObject>(text);
        root->SetStyle(text);
        root->label = LabelWidget{text, true};
        root->image = ImageWidget{text, Color::White()};
        root->dropdown = DropdownWidget{{text, "plain", text}, 2};
        root->input = InputWidget{text, text, {}};
        root->animator = AnimatorWidget{text, text, 0, {}};
        SceneObject& child = root->AddChild(Labelled(text, text));
        screen.SetRoot(std::move(root));

        // The root's create carries the node; a later turn carries the ops of each kind.
        const std::string first = WriteTurn(screen, screen.Changes().Take(), -1, false);
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its
        // own. A parse error ends the test here and prints the raw text.
        Json node;
        ASSERT_NO_THROW(node = Json::parse(first)["changes"][0]["node"]) << first;
        EXPECT_EQ(node["name"], text);
        EXPECT_EQ(node["style"], text);
        EXPECT_EQ(node["label"]["text"], text);
        EXPECT_EQ(node["image"]["picture"], text);
        EXPECT_EQ(node["dropdown"]["options"], Json::array({text, "plain", text}));
        EXPECT_EQ(node["input"]["text"], text);
        EXPECT_EQ(node["input"]["placeholder"], text);
        EXPECT_EQ(node["animator"]["state"], text);
        EXPECT_EQ(node["children"][0]["name"], text);

        // The added mark makes the value differ from the one already held, even for the empty
        // text. Setting an equal value may produce no op, as the rotation and chart checks below
        // show.
        const std::string changed = text + "!";
        child.SetText(changed);
        screen.Root().SetPicture(changed);
        screen.Root().SetOptions({changed});
        screen.Root().SetInputText(changed);
        screen.Root().FireTrigger(changed);
        const std::string second = WriteTurn(screen, screen.Changes().Take(), -1, false);
        Json ops;
        ASSERT_NO_THROW(ops = Json::parse(second)["changes"]) << second;
        // Looking ops up by kind keeps the test free of their order. Each kind checked here is
        // changed on one object, so no op hides another.
        std::map<std::string, Json> byKind;
        for (const Json& op : ops) byKind[op["op"].get<std::string>()] = op;
        EXPECT_EQ(byKind["text"]["value"], changed);
        EXPECT_EQ(byKind["picture"]["value"], changed);
        EXPECT_EQ(byKind["options"]["options"], Json::array({changed}));
        EXPECT_EQ(byKind["input"]["value"], changed);
        EXPECT_EQ(byKind["animator"]["trigger"], changed);
        // Firing a trigger leaves the state as it was: the op carries the new trigger beside the
        // old state.
        EXPECT_EQ(byKind["animator"]["state"], text);
    }
}

TEST_F(TurnWriterTest, AnImagesRotationAndAChartsPointsRideInTheNodeAndInTheirOps) {
    // The widgets are assigned directly before the first turn, so they travel in the root's
    // create, and the Turn() below uses that up. What follows then has to arrive as separate ops.
    title_->image = ImageWidget{"▼", Color::White()};
    Item(0).chart = ChartWidget{};
    Turn();
    title_->SetRotation(180);
    Item(0).SetChartPoints({1500, 1491});
    // The second call replaces the points of the first, so three setter calls end as two ops, the
    // rotation and one chart op with all three points.
    Item(0).SetChartPoints({1500, 1491, 1483});
    const Json ops = Changes();
    ASSERT_EQ(ops.size(), 2u) << ops.dump();
    EXPECT_EQ(ops[0], Json::parse(R"({"op":"rotation","id":)" + std::to_string(title_->Id()) + R"(,"value":180})"));
    EXPECT_EQ(ops[1],
              Json::parse(R"({"op":"chart","id":)" + std::to_string(Item(0).Id()) + R"(,"points":[1500,1491,1483]})"));
    // Setting what is already there is no change.
    title_->SetRotation(180);
    Item(0).SetChartPoints({1500, 1491, 1483});
    EXPECT_TRUE(Changes().empty());
    // Marks ride with the points in the same op, and only when there are some.
    Item(0).SetChartMarks({0, 0.5f});
    // at(0) throws when no op was written, which fails the test. 0.5 is exact in both float and
    // double, so the marks compare equal without a tolerance.
    EXPECT_EQ(Changes().at(0)["marks"], Json::array({0, 0.5}));
    Item(0).SetChartMarks({0, 0.5f});
    EXPECT_TRUE(Changes().empty());

    // A new object carries both in its node; an unturned image leaves its rotation out.
    auto row = std::make_unique<SceneObject>("Row");
    // Both widgets are set before the row joins the tree, with the rotation given as 180 in the
    // image itself. No setter runs, so the node is the one place these values can appear.
    row->image = ImageWidget{"▼", Color::White(), 180};
    row->chart = ChartWidget{{7, 5}, {}};
    SceneObject& flat = row->AddChild(std::make_unique<SceneObject>("Flat"));
    flat.image = ImageWidget{"▼", Color::White()};
    list_->AddChild(std::move(row));
    const Json node = Changes().at(0)["node"];
    EXPECT_EQ(node["image"]["rotation"], 180);
    EXPECT_EQ(node["chart"]["points"], Json::array({7, 5}));
    EXPECT_FALSE(node["children"][0]["image"].contains("rotation"));
    EXPECT_FALSE(node["children"][0].contains("chart"));
}

TEST_F(TurnWriterTest, NumbersThatJsonCannotHoldAreWrittenAsZero) {
    title_->slider = SliderWidget{};
    Turn();
    // Value and maximum are set by two calls but share one slider op, hence one change below. Each
    // number is replaced by zero on its own, as is the turn's timer.
    title_->SetSliderValue(std::numeric_limits<float>::quiet_NaN());
    title_->SetSliderMax(std::numeric_limits<float>::infinity());
    Json turn = Turn(std::numeric_limits<double>::quiet_NaN());
    ASSERT_EQ(turn["changes"].size(), 1u);
    EXPECT_EQ(turn["changes"][0]["value"], 0);
    EXPECT_EQ(turn["changes"][0]["max"], 0);
    EXPECT_EQ(turn["nextTimerMs"], 0);

    title_->SetSliderValue(0.1f);
    title_->SetSliderMax(3000);
    turn = Turn(-std::numeric_limits<double>::infinity());
    // The text has to hold the digits of the float widened to double, about 0.10000000149. If
    // "0.1" were written, parsing it as a double would give a slightly different number and this
    // check would fail.
    EXPECT_EQ(turn["changes"][0]["value"].get<double>(), static_cast<double>(0.1f));
    EXPECT_EQ(turn["changes"][0]["max"], 3000);
    EXPECT_EQ(turn["nextTimerMs"], 0);
}

TEST_F(TurnWriterTest, ValueSetTwiceInATurnIsOneOpWithTheLastValue) {
    Turn();
    title_->SetText("one");
    title_->SetText("two");
    // The title starts active, so off, on, off leaves it hidden, and one op says so.
    title_->SetActive(false);
    title_->SetActive(true);
    title_->SetActive(false);
    Item(0).SetText("changed");
    // The text ends where it began but still gets its op. With the title's text and active ops
    // that makes three, in the order the values were first touched.
    Item(0).SetText("First");  // back to what the renderer already shows
    const Json changes = Changes();
    ASSERT_EQ(changes.size(), 3u) << changes.dump();
    EXPECT_EQ(changes[0], Json::parse(R"({"op":"text","id":)" + std::to_string(title_->Id()) + R"(,"value":"two"})"));
    EXPECT_EQ(changes[1], Json::parse(R"({"op":"active","id":)" + std::to_string(title_->Id()) + R"(,"value":false})"));
    EXPECT_EQ(changes[2]["value"], "First");
    EXPECT_TRUE(Changes().empty());
}

TEST_F(TurnWriterTest, NewSubtreeIsWrittenOnceWithItsFinalValues) {
    Turn();
    auto row = Labelled("Fourth", "new");
    // Set up while the row is still detached. The reference to the cell stays good when the row is
    // moved into the list, as do the values set through it afterwards.
    SceneObject& cell = row->AddChild(Labelled("Cell", "cell"));
    SceneObject& added = list_->AddChild(std::move(row));
    added.SetText("newer");
    cell.SetText("filled");
    cell.SetActive(false);
    // Added to a row that is itself new this turn, so it must appear inside that row's node and
    // get no create of its own.
    SceneObject& late = added.AddChild(Labelled("Late", "late"));
    late.SetText("later");

    const Json changes = Changes();
    ASSERT_EQ(changes.size(), 1u) << changes.dump();
    const Json& op = changes[0];
    EXPECT_EQ(op["op"], "create");
    EXPECT_EQ(op["parent"], list_->Id());
    // The index counts from 0, so 3 puts the row after First, Second and Third.
    EXPECT_EQ(op["index"], 3);
    EXPECT_EQ(op["node"]["id"], added.Id());
    EXPECT_EQ(op["node"]["label"]["text"], "newer");
    ASSERT_EQ(op["node"]["children"].size(), 2u);
    EXPECT_EQ(op["node"]["children"][0]["label"]["text"], "filled");
    EXPECT_EQ(op["node"]["children"][0]["active"], false);
    EXPECT_EQ(op["node"]["children"][1]["label"]["text"], "later");
}

TEST_F(TurnWriterTest, CoveringObjectsAreMarkedInTheirNodeAndByAnOpWhenThatChanges) {
    Item(1).SetCoversSiblings(true);
    const Json list = Turn()["changes"][0]["node"]["children"][0];
    EXPECT_EQ(list["children"][1]["covers"], true);
    EXPECT_FALSE(list["children"][0].contains("covers"));  // written only on an object that covers

    // The page already knows this object, so clearing the mark needs an op with false; leaving the
    // field out works only in a new node.
    Item(1).SetCoversSiblings(false);
    const std::string id = std::to_string(Item(1).Id());
    EXPECT_EQ(Changes(), Json::parse(R"([{"op":"covers","id":)" + id + R"(,"value":false}])"));

    // The mark is set after the object joined the tree but within the same turn, so it is folded
    // into the create and no covers op follows.
    list_->AddChild(Labelled("Lock", "LEVEL 2")).SetCoversSiblings(true);
    const Json created = Changes();
    ASSERT_EQ(created.size(), 1u) << created.dump();
    EXPECT_EQ(created[0]["op"], "create");
    EXPECT_EQ(created[0]["node"]["covers"], true);
}

TEST_F(TurnWriterTest, RemovedObjectLeavesOnlyItsRemoveOp) {
    Turn();
    // The reference is kept because Item(1) would find Third after the removal. The object must
    // outlive Destroy for the write below to be allowed, and the id is copied first for the final
    // check.
    SceneObject& second = Item(1);
    const std::uint32_t id = second.Id();
    second.SetText("last words");
    second.SetActive(false);
    screen_.Destroy(second);
    second.SetText("written after removal");  // harmless, and never sent
    const Json changes = Changes();
    // The text and active changes made before the removal are dropped too, since the page is about
    // to lose the object.
    ASSERT_EQ(changes.size(), 1u) << changes.dump();
    EXPECT_EQ(changes[0], Json::parse(R"({"op":"remove","id":)" + std::to_string(id) + "}"));
}

// ---- The renderer's view ----

// What the page keeps of the tree, changed op by op as the renderer does: a create at an
// index among the children it has then, a create of a known id replacing it, unknown ids ignored.
class RendererModel {
public:
    // Ops are applied strictly in order, because an index refers to the children as the earlier
    // ops left them. Text and active are the two values this model keeps; other kinds of value op
    // pass without effect.
    void Apply(const Json& changes) {
        for (const Json& op : changes) {
            const std::string kind = op["op"].get<std::string>();
            if (kind == "create") {
                Create(op);
            } else if (kind == "remove") {
                Remove(op["id"].get<std::uint32_t>());
            } else if (nodes_.count(op["id"].get<std::uint32_t>())) {
                Node& node = nodes_[op["id"].get<std::uint32_t>()];
                if (kind == "text") node.text = op["value"].get<std::string>();
                if (kind == "active") node.active = op["value"].get<bool>();
            }
        }
    }

    std::string Describe() const { return root_ ? Describe(root_) : "(nothing)"; }

private:
    // Nodes sit in one flat map and refer to each other by id. A link is stored twice, as parent
    // here and in the parent's kids, and the two must change together. Parent 0 means the root.
    struct Node {
        std::string name, text;
        bool active = true;
        std::uint32_t parent = 0;
        std::vector<std::uint32_t> kids;
    };

    // Stores the node and everything below it, children first, and returns its id. It does not
    // enter the id in the parent's kids; Create does that at the right index, and for nested nodes
    // the loop here does.
    std::uint32_t Build(const Json& json, std::uint32_t parent) {
        const auto id = json["id"].get<std::uint32_t>();
        Node node;
        node.name = json["name"].get<std::string>();
        node.text = json.contains("label") ? json["label"]["text"].get<std::string>() : "";
        node.active = json["active"].get<bool>();
        node.parent = parent;
        for (const Json& child : json["children"]) node.kids.push_back(Build(child, id));
        nodes_[id] = std::move(node);
        return id;
    }

    void Create(const Json& op) {
        const auto parent = op["parent"].get<std::uint32_t>();
        // A new root replaces everything, so old nodes cannot linger under ids that are no longer
        // in the tree.
        if (parent == 0) {
            nodes_.clear();
            root_ = Build(op["node"], 0);
            return;
        }
        if (!nodes_.count(parent)) return;
        // The old node goes first for two reasons: Build would overwrite its entry, and the index
        // counts the children without it. With kids 1, 2, 3, moving 1 to index 2 first leaves 2, 3
        // and then gives 2, 3, 1.
        if (const auto existing = op["node"]["id"].get<std::uint32_t>(); nodes_.count(existing)) Remove(existing);
        const std::uint32_t id = Build(op["node"], parent);
        std::vector<std::uint32_t>& kids = nodes_[parent].kids;
        // Keeps the index within the list: with three kids, -1 becomes 0 and 9 becomes 3, which
        // appends.
        const std::size_t index = std::min<std::size_t>(std::max(0, op["index"].get<int>()), kids.size());
        kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(index), id);
    }

    void Remove(std::uint32_t id) {
        if (!nodes_.count(id)) return;
        // The root's parent is 0, which has no entry, so this step is skipped for it. For other
        // nodes the id is expected to be among the parent's kids, the link that Build and Create
        // set up.
        if (const std::uint32_t parent = nodes_[id].parent; nodes_.count(parent)) {
            std::vector<std::uint32_t>& kids = nodes_[parent].kids;
            kids.erase(std::find(kids.begin(), kids.end(), id));
        }
        Forget(id);
    }

    void Forget(std::uint32_t id) {
        // The kids go before the node's own entry, because the list being walked lives in that
        // entry. Erasing other entries of a std::map leaves it untouched.
        for (std::uint32_t kid : nodes_[id].kids) Forget(kid);
        nodes_.erase(id);
        if (root_ == id) root_ = 0;
    }

    // Gives one line for the subtree, with a minus after the name of an inactive node. A List
    // without text holding a hidden First reads List[](First-[First]() ).
    std::string Describe(std::uint32_t id) const {
        const Node& node = nodes_.at(id);
        std::string out = node.name + (node.active ? "" : "-") + "[" + node.text + "](";
        for (std::uint32_t kid : node.kids) out += Describe(kid) + " ";
        return out + ")";
    }

    std::map<std::uint32_t, Node> nodes_;
    std::uint32_t root_ = 0;
};

// Must build exactly the same format as RendererModel::Describe, down to the space after each
// child, since the two strings are compared. It uses the object's own active flag, not one worked
// out from its parents.
std::string DescribeScreen(const SceneObject& object) {
    std::string out = object.Name() + (object.ActiveSelf() ? "" : "-") + "[" + object.Text() + "](";
    for (const auto& child : object.Children()) out += DescribeScreen(*child) + " ";
    return out + ")";
}

struct TreeChange {
    const char* name;
    std::function<void(Screen&, SceneObject& list)> change;
};

// Each case gets a fresh screen and a fresh page. The page first takes the whole tree, then just
// the ops of the change, and must end with the same description as the screen.
TEST_F(TurnWriterTest, RendererApplyingTheOpsInOrderHasTheScreensTree) {
    const auto moveToEnd = [](SceneObject& list, std::size_t index) {
        // DetachChild hands back ownership of the same object, so this is a move and not a removal
        // followed by a new row.
        list.AddChild(list.DetachChild(*list.Child(index)));
    };
    const TreeChange changes[] = {
        {"a row added after the first is removed",
         [](Screen& screen, SceneObject& list) {
             // This case and the next both end as Second, Third, New, but here the list has two
             // rows when New is added and there it has three. The create's index has to fit the
             // list the page holds when it reaches that op.
             screen.Destroy(*list.Child(0));
             list.AddChild(Labelled("New", "new"));
         }},
        {"a row added before the first is removed",
         [](Screen& screen, SceneObject& list) {
             list.AddChild(Labelled("New", "new"));
             screen.Destroy(*list.Child(0));
         }},
        {"a list emptied and filled again",
         [](Screen& screen, SceneObject& list) {
             while (list.ChildCount() > 0) screen.Destroy(*list.Child(list.ChildCount() - 1));
             for (const char* name : {"Row1", "Row2"}) list.AddChild(Labelled(name, name));
         }},
        {"a list filled and the old rows removed after",
         [](Screen& screen, SceneObject& list) {
             for (const char* name : {"Row1", "Row2"}) list.AddChild(Labelled(name, name));
             // Child(0) is destroyed three times because each removal brings the next old row to
             // the front: First, Second, then Third. Row1 and Row2 remain.
             for (int i = 0; i < 3; ++i) screen.Destroy(*list.Child(0));
         }},
        {"a row moved to the end", [moveToEnd](Screen&, SceneObject& list) { moveToEnd(list, 0); }},
        {"a row moved to the end after a row is added",
         [moveToEnd](Screen&, SceneObject& list) {
             list.AddChild(Labelled("New", "new"));
             moveToEnd(list, 0);
         }},
        {"a new row removed again",
         [](Screen& screen, SceneObject& list) {
             SceneObject& added = list.AddChild(Labelled("New", "new"));
             // Child(1) is Second, an old row. Its change must still arrive although the row added
             // beside it is gone by the end of the turn.
             list.Child(1)->SetText("still here");
             screen.Destroy(added);
         }},
        {"a new row with a row of its own, both changed",
         [](Screen&, SceneObject& list) {
             SceneObject& added = list.AddChild(Labelled("New", "new"));
             added.AddChild(Labelled("Inner", "inner")).SetActive(false);
             added.SetText("newer");
             // Child(2) is Third; the new row sits at index 3. The turn therefore mixes a create
             // with a change to an object the page already knows.
             list.Child(2)->SetText("third changed");
         }},
    };
    for (const TreeChange& c : changes) {
        SCOPED_TRACE(c.name);
        StandardServices services;
        ComponentRegistry registry;
        Screen screen(services, registry);
        auto root = std::make_unique<SceneObject>("Root");
        SceneObject& list = root->AddChild(std::make_unique<SceneObject>("List"));
        for (const char* name : {"First", "Second", "Third"}) list.AddChild(Labelled(name, name));
        screen.SetRoot(std::move(root));
        RendererModel page;
        page.Apply(Json::parse(WriteChanges(screen, screen.Changes().Take())));
        // Checks the starting point before anything is changed, so a difference found later comes
        // from the ops of the change itself.
        ASSERT_EQ(page.Describe(), DescribeScreen(screen.Root()));

        c.change(screen, list);
        const std::string ops = WriteChanges(screen, screen.Changes().Take());
        page.Apply(Json::parse(ops));
        EXPECT_EQ(page.Describe(), DescribeScreen(screen.Root())) << ops;
    }
}

}  // namespace
}  // namespace lifelong
