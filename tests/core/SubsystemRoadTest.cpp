// A catalogue kind of the test's own, added the way a new subsystem is: its content beside the
// shipped content (tests/core/trinkets/ is its content folder), its component type with
// its parts and saved key, its load step and controller action, and one row beside the
// shipped rows. The game then loads it, its button works and its key is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Bar.h"
#include "core/Components.h"
#include "core/GameManager.h"
#include "core/LoadOrder.h"
#include "host/GameHost.h"
#include "host/GameSubsystems.h"
#include "platform/DynamicText.h"
#include "platform/MemoryStore.h"

namespace lifelong {
namespace {

using Json = nlohmann::json;

// ---- the test's subsystem: a trinket that shines more each time it is polished ----

// Its one saved key, formed from each trinket's name, declared as the guide says.
inline constexpr SavedIntPattern kTrinketShine{.kind = "Trinket", .prefix = "shine_", .suffix = "", .defaultValue = 0};

// The array is static because the returned span only points at it; a plain local array would be
// gone once the function returned, leaving the row's savedKeys dangling.
std::span<const SavedKeyDecl> TrinketSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kTrinketShine.Declared("trinkets")};
    return kKeys;
}

// One catalogue entry with its row on screen. The name, price and text come from content through
// the registered fields, while shine is not a content field: it is read from the store in
// LoadDatas and written back by Polished.
class Trinket : public Component {
public:
    static constexpr std::string_view kTypeName = "Trinket";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _trinketName; }

    static void Register(ComponentRegistry& registry) {
        ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Trinket>(); });
        // The names given here are the JSON keys of the content, so renaming one means changing
        // the catalogue or texts with it. A polish price is declared to lie between 0 and 1000.
        type.fields = {StringField("_trinketName", &Trinket::_trinketName),
                       IntField("_polishPrice", &Trinket::_polishPrice, 0, 1000),
                       TextsField("Shine_LN", &Trinket::Shine_LN)};
        // Each part is found by its object name inside the entry's copy of the template. A
        // template without "Shine" stops the load, and so does a PolishButton whose click does not
        // call Polish; the mistake cases further down hold both rules.
        type.parts = {PartField("TrinketName", &Trinket::nameText_, PartWidget::Label),
                      PartField("Shine", &Trinket::shineText_, PartWidget::Label),
                      ButtonPart("PolishButton", &Trinket::polishButton_, "Polish")};
        type.controllers = {ControllerField(&Trinket::manager_)};
    }

    // Reads the saved count before drawing it, and uses the part pointers without a check, so the
    // parts have to be bound before this runs. A trinket with no saved key starts from the
    // pattern's default, 0.
    void LoadDatas() {
        shine = kTrinketShine.Get(*Platform().store, _trinketName);
        nameText_->SetText(_trinketName);
        ShowShine();
    }

    // Does no price check of its own; Polish takes the money first and then calls this. The new
    // count goes to the store at once, so a reload straight after a click still finds it: from 0,
    // the key shine_ plus the name becomes 1 and the label ends in " 1".
    void Polished() {
        ++shine;
        kTrinketShine.Set(*Platform().store, _trinketName, shine);
        ShowShine();
    }

    std::string _trinketName;
    std::int64_t _polishPrice = 0;
    DynamicText Shine_LN;
    std::int32_t shine = 0;

private:
    // The tests compare this text exactly: the translated word, one space, then the count.
    void ShowShine() { shineText_->SetText(Shine_LN.GetText() + " " + std::to_string(shine)); }

    GameManager* manager_ = nullptr;
    SceneObject* nameText_ = nullptr;
    SceneObject* shineText_ = nullptr;
    SceneObject* polishButton_ = nullptr;
};

// The trinkets' controller: it answers the rows' polish buttons.
class TrinketShop : public Component {
public:
    static constexpr std::string_view kTypeName = "TrinketShop";
    std::string_view TypeName() const override { return kTypeName; }

    static void Register(ComponentRegistry& registry) {
        ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<TrinketShop>(); });
        type.single = true;
        type.controllers = {ControllerField(&TrinketShop::core_)};
    }

    // Money equal to the price is enough. With 50 money and a price of 50, 0 is left and the shine
    // goes up by one; with 49 the call returns before touching money, count or store.
    void Polish(Trinket& trinket) {
        if (core_->GetMoney() < trinket._polishPrice) return;
        // The price is a 64-bit integer and money a float; within the declared range of 0 to 1000
        // the cast is exact.
        core_->SetMoney(core_->GetMoney() - static_cast<float>(trinket._polishPrice));
        trinket.Polished();
    }

private:
    GameManager* core_ = nullptr;
};

// Both types are needed: the row below names TrinketShop as its controller, and its load step
// works on Trinket.
void RegisterTrinketTypes(ComponentRegistry& registry) {
    Trinket::Register(registry);
    TrinketShop::Register(registry);
}

// The row ties the pieces together by name. "Polish" must match the call in the layout's button,
// and "pets" must be the name of an existing load step, since an anchor that nobody has is
// reported as a problem.
const Subsystem kTrinkets{
    .name = "trinkets",
    .registerTypes = RegisterTrinketTypes,
    .controller = TrinketShop::kTypeName,
    .actions = {{"Polish", Bind(&TrinketShop::Polish)}},
    .loadSteps = {{.name = "trinkets", .after = "pets", .run = LoadEvery<Trinket>()}},
    .savedKeys = TrinketSavedKeys(),
};

// Works on a list of its own and puts the extra rows last, so in the table they come after the
// shipped ones. Their place in the load still depends on each step's anchor, not just on this
// position.
std::vector<Subsystem> ShippedAnd(std::initializer_list<Subsystem> extra) {
    std::vector<Subsystem> subsystems = GameSubsystems();
    subsystems.insert(subsystems.end(), extra);
    return subsystems;
}

// A row that only watches: what the game has loaded when its steps run.
std::vector<std::string> watched;

// The lambda keeps the bare pointer, so the phase text must outlive the load steps; the string
// literals passed below do. Money is cut to a whole number to keep the line easy to compare.
std::function<void(Screen&)> Note(const char* phase) {
    return [phase](Screen& screen) {
        const GameManager* gm = screen.First<GameManager>();
        watched.push_back(std::string(phase) + ": hunger " + std::to_string(gm->hunger->_value) + ", money " +
                          std::to_string(static_cast<int>(gm->GetMoney())) + ", level " + std::to_string(gm->level));
    };
}

// The steps are listed as rooms, rewards, hobby items, which is not the order they run in. The log
// can therefore come out as rewards, hobby items, rooms only if the anchors decide.
const Subsystem kWatcher{
    .name = "watcher",
    .loadSteps = {{.name = "watchRooms", .after = "rooms", .run = Note("rooms")},
                  {.name = "watchRewards", .after = "rewards", .run = Note("rewards")},
                  {.name = "watchHobbyItems", .after = "hobbyItems", .run = Note("hobby items")}},
    .savedKeys = NoSavedKeys,
};

// ---- its content, added to the shipped content ----

using Files = std::map<std::string, std::string, std::less<>>;

// A folder that cannot be read marks the test as failed but does not stop it; the caller goes on
// with an empty set of files.
Files ReadFolder(const std::string& folder) {
    std::string error;
    auto source = ContentSource::ReadFolder(folder, error);
    if (!source) ADD_FAILURE() << "cannot read " << folder << ": " << error;
    return source ? source->Files() : Files{};
}

// The subsystem's content is a folder of its own beside the shipped ones: the loader merges its
// layout file, its texts and its catalogue with theirs.
Files WithTrinkets(Files shipped, const Files& trinkets) {
    // The prefix keeps the trinkets' files apart from shipped files of the same name.
    // catalogue/trinkets.json becomes trinkets/catalogue/trinkets.json, the path that content
    // errors report.
    for (const auto& [path, text] : trinkets) shipped["trinkets/" + path] = text;
    return shipped;
}

// Holds all that a game needs but does not build one until Start, so a test can first change the
// store, the trinket files or the registry. Changes to the files or the registry after Start do
// not reach the content already parsed.
class SubsystemRoadTest : public ::testing::Test {
protected:
    // The services hold pointers to this fixture's own members. Those members are all constructed
    // before the body runs, and they must outlive the host that uses them.
    SubsystemRoadTest() : trinketFiles(ReadFolder(LIFELONG_TESTS_DIR "/core/trinkets")) {
        services.store = &store;
        services.audio = &audio;
        services.random = &random;
        services.log = &log;
        services.scheduler = &scheduler;
        // The number format and the language are fixed so that the results do not depend on the
        // machine; ShineText reads the "en" text to match.
        services.culture = NumberCulture::FromTag("en-US");
        services.systemLanguage = "English";
    }

    ~SubsystemRoadTest() override {
        // The host goes first, while the services it was given still exist, and only then is
        // whatever is left in the scheduler cancelled.
        host.reset();
        scheduler.CancelAll();
    }

    // Builds the shipped game with the trinkets; a content mistake is returned.
    std::optional<ContentError> Start() {
        ContentSource source;
        for (const auto& [path, text] : WithTrinkets(ReadFolder(LIFELONG_CONTENT_DIR), trinketFiles)) source.Add(path, text);
        auto parsed = Content::Parse(source);
        // Leaves before any host exists, so after a content error a test must not use host or
        // content.
        if (auto* error = std::get_if<ContentError>(&parsed)) return *error;
        content = std::make_unique<Content>(std::move(std::get<Content>(parsed)));
        // The texts belong to the content, so this has to wait until the content is in its final
        // place on the heap, and has to come before the host is built with the services.
        services.texts = &content->Resources();
        host = std::make_unique<GameHost>(services, *content, registry);
        if (auto error = host->Start()) return error;
        host->Advance(5, 0.05);  // past the 2 s load
        return std::nullopt;
    }

    // FAIL only returns from this function, not from the test that called it. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that they stop before using a host that did not start.
    void StartOrFail() {
        const auto error = Start();
        if (error) FAIL() << error->Message();
    }

    // Reads the fixture's own copy of the files, so the expected values follow the content instead
    // of being repeated here. It throws once a test has cleared trinketFiles.
    Json Catalogue() const { return Json::parse(trinketFiles.at("catalogue/trinkets.json")); }
    Json ShineText() const { return Json::parse(trinketFiles.at("texts.json"))["Shine_LN"]["en"]; }

    // Throws instead of returning null, so a missing row fails the test with its name. An object
    // that has the name but no Trinket component is refused too.
    SceneObject& Row(const std::string& name) {
        SceneObject* row = host->GetScreen().Find(name);
        if (!row || !row->GetComponent<Trinket>()) throw std::runtime_error("no trinket row " + name);
        return *row;
    }

    Files trinketFiles;
    MemoryStore store;
    RecordingAudioOutput audio;
    Random random{1};
    Log log;
    Scheduler scheduler;
    Services services;
    // The default registry knows the trinkets. A test that wants other rows assigns a new one
    // before Start, because the host is built with this registry.
    ComponentRegistry registry = ComponentsOf(ShippedAnd({kTrinkets}));
    std::unique_ptr<Content> content;
    std::unique_ptr<GameHost> host;
};

// Only the second entry has a saved value, so each row must read the key formed from its own name:
// that one shows 4 and the others the default 0.
TEST_F(SubsystemRoadTest, EntriesLoadWithTheirSavedKeys) {
    const Json entries = Catalogue()["entries"];
    const std::string saved = entries[1]["_trinketName"];
    // Must be stored before the start, since the count is read from the store only while loading.
    store.SetInt("shine_" + saved, 4);
    ASSERT_NO_FATAL_FAILURE(StartOrFail());

    for (const Json& entry : entries) {
        const std::string name = entry["_trinketName"];
        SceneObject& row = Row(name);
        EXPECT_EQ(row.Child("TrinketName")->Text(), name);
        const int shine = name == saved ? 4 : 0;
        EXPECT_EQ(row.Child("Shine")->Text(), ShineText().get<std::string>() + " " + std::to_string(shine));
    }
}

TEST_F(SubsystemRoadTest, ItsButtonCallsTheControllerAndSavesItsKey) {
    ASSERT_NO_FATAL_FAILURE(StartOrFail());
    const Json entry = Catalogue()["entries"][0];
    const std::string name = entry["_trinketName"];
    // Taken before the click to work out the expected remainder. The starting money has to cover
    // the first entry's price, or Polish would return without changing anything.
    const float moneyBefore = host->GetScreen().First<GameManager>()->GetMoney();

    ASSERT_TRUE(host->Click(*Row(name).Child("PolishButton")));
    EXPECT_EQ(store.GetInt("shine_" + name, 0), 1);
    EXPECT_EQ(store.GetFloat("money", 0), moneyBefore - entry["_polishPrice"].get<float>());
    EXPECT_EQ(Row(name).Child("Shine")->Text(), ShineText().get<std::string>() + " 1");

    // A new screen reads the key back.
    host->Reload();
    // The reloaded screen needs its load steps to run before the label can be read, and the row is
    // looked up afresh instead of being kept from before the reload.
    host->Advance(5, 0.05);
    EXPECT_EQ(Row(name).Child("Shine")->Text(), ShineText().get<std::string>() + " 1");
}

// A later row's steps run in their phases among the shipped ones, not after them: the bars
// load at their phase between rewards and hobby items, the money and the level after both.
TEST_F(SubsystemRoadTest, StepsRunInTheOrderOfTheirPhases) {
    // The log is shared by the whole test program, so lines left from an earlier run are dropped
    // first.
    watched.clear();
    // The registry set next has no trinket types, so their content must not be loaded with it.
    trinketFiles.clear();
    registry = ComponentsOf(ShippedAnd({kWatcher}));
    ASSERT_NO_FATAL_FAILURE(StartOrFail());
    // The values after the whole load serve as the expected ones. At the rewards step all three
    // are still 0, at hobby items only hunger has its value, and at rooms money and level have
    // theirs too.
    const int fullBar = host->GetScreen().First<GameManager>()->hunger->_value;
    const int startMoney = static_cast<int>(host->GetScreen().First<GameManager>()->GetMoney());
    const int level = host->GetScreen().First<GameManager>()->level;
    const std::string loaded = "hunger " + std::to_string(fullBar) + ", money " + std::to_string(startMoney);
    EXPECT_EQ(watched, (std::vector<std::string>{
                           "rewards: hunger 0, money 0, level 0",
                           "hobby items: hunger " + std::to_string(fullBar) + ", money 0, level 0",
                           "rooms: " + loaded + ", level " + std::to_string(level),
                       }));
}

// Which controller answers an action is the table's business: one that two rows claim stops the
// load where the content calls it, naming both rows.
TEST_F(SubsystemRoadTest, AnActionTwoRowsClaimStopsTheLoadNamingBoth) {
    // The copy brings no types of its own and borrows TrinketShop, which is why the trinkets' row
    // is registered beside it. "Eat" already belongs to the shipped needs row, so the copy makes
    // the second claim.
    const Subsystem copycat{.name = "copycat",
                            .controller = TrinketShop::kTypeName,
                            .actions = {{"Eat", Bind(&TrinketShop::Polish)}},
                            .savedKeys = NoSavedKeys};
    registry = ComponentsOf(ShippedAnd({kTrinkets, copycat}));
    const auto error = Start();
    ASSERT_TRUE(error.has_value()) << "the second claim was taken";
    EXPECT_EQ(error->field, "button.click") << error->Message();
    EXPECT_NE(error->problem.find("the action Eat is claimed by two subsystems, needs (NeedsController) and copycat (TrinketShop)"),
              std::string::npos)
        << error->Message();
}

// ---- the order of the load ----

std::vector<std::string> ran;

// What is recorded is the text given here, not the step's name, so two steps with the same name
// can still be told apart in the log.
std::function<void(Screen&)> Record(const char* name) {
    return [name](Screen&) { ran.push_back(name); };
}

// What players see at start-up: the order the shipped rows load in, as it stood before each
// subsystem said where its steps go. A subsystem added later slots its steps in among them, so
// these are checked in their order among whatever else runs.
TEST(SubsystemTableTest, TheShippedStepsRunInTheirOrder) {
    const LoadOrderResult order = OrderLoadSteps(GameSubsystems());
    // The message after the check is evaluated only when the check fails, that is when there is a
    // problem to show, so front is not called on an empty list.
    EXPECT_TRUE(order.problems.empty()) << order.problems.front();
    const std::vector<std::string_view> shipped = {
        "skinTone", "profile", "ratingPrompt", "loadScreenHint", "vacations", "rewards", "bars",
        "hobbyItems", "foods", "skills", "avatar", "languages", "money", "gems", "exchangeOffers",
        "vehicles", "houses", "selectedVehicleAndHouse", "stocks", "cryptocurrencies", "level",
        "boosterPrice", "locks", "jobs", "children", "people", "pets", "company", "rooms", "notices"};
    std::vector<std::string_view> names;
    for (const OrderedStep& step : order.steps) {
        // Steps missing from the list above are skipped, so a new one does not break the test. A
        // listed step that is lost, doubled or moved still makes the two lists differ.
        if (std::find(shipped.begin(), shipped.end(), step.name) != shipped.end()) names.push_back(step.name);
    }
    EXPECT_EQ(names, shipped);
}

// The expected list holds the texts written by Record, in running order. An empty problem means
// that the ordering must report none.
struct OrderCase {
    const char* name;
    std::vector<Subsystem> rows;
    std::vector<std::string> expected;
    std::string problem;  // a part of the one problem reported, or none
};

// GoogleTest finds this function by its name and prints the case's name with it instead of the raw
// bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

Subsystem RowOf(std::string_view name, std::vector<LoadStep> steps) {
    return {.name = name, .loadSteps = std::move(steps), .savedKeys = NoSavedKeys};
}

class LoadOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Runs the ordered steps for real on a bare screen, which is enough because the recording steps
// ignore it. The steps run before the problems are checked, so the faulty tables also prove that
// none of their steps is dropped.
TEST_P(LoadOrderTest, StagesRowsAndAnchorsDecide) {
    const OrderCase& c = GetParam();
    const LoadOrderResult order = OrderLoadSteps(c.rows);
    // Every case writes to the same list, so it has to be emptied first.
    ran.clear();
    Services services;
    ComponentRegistry registry;
    Screen screen(services, registry);
    for (const OrderedStep& step : order.steps) step.run(screen);
    EXPECT_EQ(ran, c.expected);
    if (c.problem.empty()) {
        EXPECT_TRUE(order.problems.empty()) << order.problems.front();
    } else {
        // Asserted, not just expected, because the next line reads the first problem.
        ASSERT_EQ(order.problems.size(), 1u);
        EXPECT_NE(order.problems.front().find(c.problem), std::string::npos) << order.problems.front();
    }
}

// With no anchors the order is stage, then row, then place in the row. An anchored step goes
// directly behind its anchor, and when two share one, the later row's step comes first: "two" and
// "added" both follow "one", giving one, added, two. A missing anchor, a circle and a repeated
// name each give one problem, yet the steps still run.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadOrderTest,
    ::testing::Values(
        OrderCase{"RowsInTableOrder",
                  {RowOf("a", {{.name = "first", .run = Record("first")}}),
                   RowOf("b", {{.name = "second", .run = Record("second")}})},
                  {"first", "second"}, ""},
        OrderCase{"StagesBeforeRows",
                  {RowOf("a", {{.name = "late", .stage = LoadStage::Late, .run = Record("late")}}),
                   RowOf("b", {{.name = "early", .stage = LoadStage::Early, .run = Record("early")},
                               {.name = "middle", .run = Record("middle")}})},
                  {"early", "middle", "late"}, ""},
        OrderCase{"AfterAnotherRowsStep",
                  {RowOf("a", {{.name = "one", .run = Record("one")}, {.name = "two", .run = Record("two")}}),
                   RowOf("b", {{.name = "between", .after = "one", .run = Record("between")}})},
                  {"one", "between", "two"}, ""},
        OrderCase{"LaterRowFirstBehindOneStep",
                  {RowOf("a", {{.name = "one", .run = Record("one")}, {.name = "two", .after = "one", .run = Record("two")}}),
                   RowOf("b", {{.name = "added", .after = "one", .run = Record("added")}})},
                  {"one", "added", "two"}, ""},
        OrderCase{"ChainOfAfters",
                  {RowOf("a", {{.name = "third", .after = "second", .run = Record("third")}}),
                   RowOf("b", {{.name = "second", .after = "first", .run = Record("second")}}),
                   RowOf("c", {{.name = "first", .run = Record("first")}})},
                  {"first", "second", "third"}, ""},
        OrderCase{"AfterNobodyStillRuns",
                  {RowOf("a", {{.name = "lost", .after = "missing", .run = Record("lost")}})},
                  {"lost"}, "runs after \"missing\""},
        OrderCase{"CircleStillRuns",
                  {RowOf("a", {{.name = "x", .after = "y", .run = Record("x")}}),
                   RowOf("b", {{.name = "y", .after = "x", .run = Record("y")}})},
                  {"x", "y"}, "circle"},
        OrderCase{"TwoOfOneName",
                  {RowOf("a", {{.name = "same", .run = Record("first")}}),
                   RowOf("b", {{.name = "same", .run = Record("second")}})},
                  {"first", "second"}, "two load steps are named \"same\""}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// One replacement of text in the layout, with the field and the part of the problem that the load
// must then report.
struct RoadMistake {
    const char* name;
    const char* from;  // in the trinkets' layout file
    const char* to;
    const char* field;
    const char* problem;  // a part of the problem text
};

void PrintTo(const RoadMistake& c, std::ostream* out) { *out << c.name; }

// The fixture is already a test, so only the parameter interface is added; TestWithParam would
// bring in the test base class a second time.
class SubsystemRoadMistakeTest : public SubsystemRoadTest, public ::testing::WithParamInterface<RoadMistake> {};

// The first entry's copy of the template is the first to be checked.
TEST_P(SubsystemRoadMistakeTest, StopsTheLoadNamingFileAndEntry) {
    const RoadMistake& c = GetParam();
    // A reference into the fixture's files, so the edit below is what Start loads.
    std::string& layout = trinketFiles.at("trinkets.layout.json");
    const std::size_t at = layout.find(c.from);
    // A case whose text is no longer in the layout fails here, instead of going on to load
    // unbroken content.
    ASSERT_NE(at, std::string::npos) << c.from;
    layout.replace(at, std::string_view(c.from).size(), c.to);

    const auto error = Start();
    ASSERT_TRUE(error.has_value()) << "the broken content was taken";
    const std::string firstEntry = Catalogue()["entries"][0]["_trinketName"];
    // The edit is in the layout, but the error names the catalogue: the template is checked as the
    // copy made for an entry.
    EXPECT_EQ(error->file, "trinkets/catalogue/trinkets.json") << error->Message();
    EXPECT_EQ(error->entry, firstEntry) << error->Message();
    EXPECT_EQ(error->field, c.field) << error->Message();
    EXPECT_NE(error->problem.find(c.problem), std::string::npos) << error->Message();
    EXPECT_NE(error->Message().find("trinkets/catalogue/trinkets.json: entry \"" + firstEntry + "\""), std::string::npos);
}

// The texts to replace must match the layout to the character, spaces included. The reported field
// differs with the mistake: the click itself for an unknown action, the missing part's name, or
// the button object that lacks its call.
INSTANTIATE_TEST_SUITE_P(
    Template, SubsystemRoadMistakeTest,
    ::testing::Values(
        RoadMistake{"MisspeltAction", R"("call": "Polish")", R"("call": "Polsh")", "button.click",
                    "no subsystem answers the action Polsh"},
        RoadMistake{"MissingPart", R"("name": "Shine")", R"("name": "Gloss")", "Shine",
                    "no object of that name in the entry (Trinket needs one); see template TrinketRow in trinkets/trinkets.layout.json"},
        RoadMistake{"ButtonWithoutItsAction", R"("button": {"click": [{"call": "Polish", "args": [{"ref": "$entry"}]}]})",
                    R"("button": {})", "PolishButton", "its click must call Polish"}),
    [](const ::testing::TestParamInfo<RoadMistake>& info) { return std::string(info.param.name); });

// The extra row lives in the registry built with it; the game's own registry never sees it.
TEST(SubsystemTableTest, ExtraRowsLeaveTheShippedRegistryAlone) {
    const ComponentRegistry withTrinkets = ComponentsOf(ShippedAnd({kTrinkets}));
    // Asserted because the next line follows the pointer.
    ASSERT_NE(withTrinkets.Find("TrinketShop"), nullptr);
    EXPECT_TRUE(withTrinkets.Find("TrinketShop")->methods.count("Polish"));
    EXPECT_EQ(withTrinkets.ClaimsOf("Polish").size(), 1u);
    EXPECT_EQ(GameComponents().Find("Trinket"), nullptr);
    EXPECT_TRUE(GameComponents().ClaimsOf("Polish").empty());
}

}  // namespace
}  // namespace lifelong
