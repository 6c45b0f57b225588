// The content loader: a small content against test component types builds the expected
// screen, each kind of content mistake is reported with its file, entry and field, and the
// content shipped with the game builds with the game's own components.
#include "content/Content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "host/GameSubsystems.h"
#include "platform/DynamicText.h"
#include "player/LanguageItem.h"
#include "platform/StandardServices.h"

namespace lifelong {
namespace {

using Json = nlohmann::json;

// ---- test component types ----

// Stands in for the game controller, the default receiver of bindings.
class FakeController : public Component {
public:
    // The fake registers under the name GameManager because the small layout creates a component
    // of that type and the registry claims the actions for it. These spellings have to agree, or
    // neither the screen nor its bindings would build.
    static constexpr std::string_view kTypeName = "GameManager";
    std::string_view TypeName() const override { return kTypeName; }

    // The small layout never sets this field. It is filled from the text whose key equals the
    // field's name, so erasing the text "greeting" from the table is reported as a missing field
    // of the layout's Screen object.
    DynamicText greeting;
    std::int64_t level = 0;
    std::string clickSound, gamePageUrl;
    // The registry demands a Marker on the object named here, while pages below accepts objects
    // without one. That is why pages can list Page, which has no components.
    SceneObject* target = nullptr;
    std::vector<SceneObject*> pages;

    // The members from here down are not content fields. The registered actions write to them, so
    // a test can click a button and then read which calls arrived and with which arguments.
    std::vector<SceneObject*> opened;
    std::vector<std::string> bought;
    std::int64_t added = 0;
    std::vector<std::string> openedUrls;
};

// It carries no data. It exists so that a reference can require a component: Panel has one and is
// accepted as target, Title has none and is refused.
class Marker : public Component {
public:
    static constexpr std::string_view kTypeName = "Marker";
    std::string_view TypeName() const override { return kTypeName; }
};

// A catalogue entry: named by its content.
class Item : public Component {
public:
    static constexpr std::string_view kTypeName = "Item";
    std::string_view TypeName() const override { return kTypeName; }
    // The loader names the entry's object by this value: a copy of the template ItemRow becomes
    // "Apple" in the container, and build mistakes such as a missing part are reported under that
    // same name.
    std::string ContentName() const override { return name; }

    std::string name;
    std::int64_t price = 0;
    DynamicText title;
    // Holds the five translations other than English. The English word stays in name, which is why
    // a caller hands name to Pick together with the language.
    Translations names;

    // Found when the screen is built.
    SceneObject* secondChild = nullptr;
    // Each entry must point at the label inside its own copy of the template. A pointer shared
    // between copies would make one row write into another, so the tests compare it for both
    // entries.
    SceneObject* nameView = nullptr;
    SceneObject* buyButton = nullptr;
    FakeController* controller = nullptr;
};

// The registry is built once, on the first call, and then shared read-only by the screens of these
// tests. Inside the lambda a reference returned by Add is used only until the next type is added,
// so keep a type's declarations together with its Add.
const ComponentRegistry& TestRegistry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        ComponentType& controller =
            r.Add(std::string(FakeController::kTypeName), [] { return std::make_unique<FakeController>(); });
        // Marks a type the screen may hold only once. The case SecondSingle puts another
        // GameManager on Panel and expects it to be refused there.
        controller.single = true;
        // A trailing false makes a field optional. The greeting has no such flag and is required,
        // so leaving it without a text is a mistake. The level takes 1 to 10 with both ends
        // included: 0 and 11 are reported, 1 and 10 load.
        controller.fields = {
            TextsField("greeting", &FakeController::greeting),
            IntField("level", &FakeController::level, 1, 10, false),
            ObjectField("target", &FakeController::target, std::string(Marker::kTypeName), false),
            ObjectListField("pages", &FakeController::pages, false),
            NamedField("clickSound", &FakeController::clickSound, NamedIn::Clip, false),
            NamedField("gamePageUrl", &FakeController::gamePageUrl, NamedIn::WebAddress, false),
        };
        // An action is declared as a list of argument kinds plus the function to run. The loader
        // checks a binding's arguments against the list while building, so wrong content is
        // reported then and not at the click. Open takes an object with no demand on its
        // components.
        controller.methods["Open"] = {{{ArgKind::Object, {}}},
                                      [](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                                          static_cast<FakeController&>(c).opened.push_back(ArgObject(args, 0));
                                      }};
        // Naming Item in the signature is what allows the function to dereference ArgComponent
        // without a check: a binding whose object has no Item is refused at build time, as with
        // "Panel has no Item". Weakening the signature would leave a null dereference at the
        // click.
        controller.methods["Buy"] = {{{ArgKind::Object, std::string(Item::kTypeName)}},
                                     [](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                                         static_cast<FakeController&>(c).bought.push_back(
                                             ArgComponent<Item>(args, 0)->name);
                                     }};
        // The 0 is the lowest value accepted. The small layout passes 2, which makes added 2 after
        // one click, while -5 is reported as below the range.
        controller.methods["Add"] = {{{ArgKind::Int, {}, 0}},
                                     [](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                                         static_cast<FakeController&>(c).added += ArgInt(args, 0);
                                     }};
        // The two integer limits mean nothing for a string. They are spelled out because the
        // initialiser is positional and the web address check comes after them.
        controller.methods["OpenURL"] = {{{ArgKind::String, {}, INT64_MIN, INT64_MAX, NamedIn::WebAddress}},
                                         [](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                                             static_cast<FakeController&>(c).openedUrls.push_back(ArgString(args, 0));
                                         }};
        // The content calls the controller's actions by name alone, as the game's rows claim theirs.
        for (const char* action : {"Open", "Buy", "Add", "OpenURL"}) r.Claim(action, "GameManager", "test");
        r.Add(std::string(Marker::kTypeName), [] { return std::make_unique<Marker>(); });
        ComponentType& item = r.Add(std::string(Item::kTypeName), [] { return std::make_unique<Item>(); });
        // The name and price are required, the title is not. The price runs from 0 to 1000, so -1
        // is reported with that range in the problem text.
        item.fields = {
            StringField("name", &Item::name),
            IntField("price", &Item::price, 0, 1000),
            TextsField("title", &Item::title, false),
        };
        // Adds the fields _tr, _pt, _ru, _pl and _es, each required and non-empty.
        // WithTranslations has to produce exactly these keys, or no entry of the small catalogue
        // would load.
        for (FieldDecl& decl : TranslationFields(&Item::names)) item.fields.push_back(std::move(decl));
        // The order matters to the broken cases. With the second child erased from the template
        // both the part at index 1 and BuyButton are gone, and the case expects the complaint
        // about "#1". The last declaration also demands that the button's click calls Buy with the
        // entry itself, so a button without that call is a mistake.
        item.parts = {
            ChildPart({1}, &Item::secondChild, PartWidget::Button),
            PartField("ItemName", &Item::nameView, PartWidget::Label),
            ButtonPart("BuyButton", &Item::buyButton, "Buy"),
        };
        // The entry is given the FakeController that sits on the screen. The content has no field
        // for it, and the build test checks that both entries received the same pointer.
        item.controllers = {ControllerField(&Item::controller)};
        // The real LanguageItem is used, not a fake one: the tests look it up on translated labels
        // and inputs and call ChangeLanguage on it.
        LanguageItem::Register(r);
        return r;
    }();
    return registry;
}

// ---- a small content ----

Json Six(const std::string& english) {
    // Each language gets a different string, so an assertion shows which one was picked:
    // Six("Hello") holds "Hello" for English and "Hello-pl" for Polish. All six are needed,
    // because a text that lacks a language is a mistake.
    return {{"en", english},          {"tr", english + "-tr"}, {"pt", english + "-pt"},
            {"ru", english + "-ru"}, {"pl", english + "-pl"}, {"es", english + "-es"}};
}

// A catalogue entry's five translations of its name.
Json WithTranslations(Json entry, const std::string& name) {
    // English is left out on purpose, since the entry's own name serves for it. For "Pear" the
    // loop sets "_tr" to "Pear-tr" and so on. The entry is taken by value, so the caller's copy is
    // untouched.
    for (const char* code : {"tr", "pt", "ru", "pl", "es"}) entry[std::string("_") + code] = name + "-" + code;
    return entry;
}

// The spelling goes straight into the file names, as in resources/Countries_Polish.txt. The loader
// wants one such file for each UI language, so a language dropped here would make every test of
// the small content fail.
const char* const kLanguages[] = {"English", "Turkish", "Portuguese", "Russian", "Polish", "Spanish"};

// The small content's files, in a content folder of its own.
constexpr const char* kLayout = "test/screen.layout.json";
// Both the messages and the ui texts end up in this one file, so a mistake in either of them is
// expected under this path.
constexpr const char* kTexts = "test/texts.json";
constexpr const char* kItems = "test/catalogue/items.json";

// A complete content that loads without a mistake, kept as editable JSON. A test changes one part
// and then calls Source, which writes out the state of that moment, so edits made after Source
// have no effect. Each test makes its own object, and no edit leaks into another.
struct TestContent {
    // The accessors below reach into this layout by position: Panel is child 0, Title 1,
    // OpenButton 2, ItemList 3 and NameInput 4. Inserting an object in front of one of them
    // silently moves the edits of many broken cases, so add new objects at the end.
    Json layout = Json::parse(R"({
      "templates": {
        "ItemRow": {"name": "ItemRow", "children": [
          {"name": "ItemName", "label": ""},
          {"name": "BuyButton", "button": {"click": [{"call": "Buy", "args": [{"ref": "$entry"}]}]}}
        ]}
      },
      "root": {
        "name": "Screen",
        "components": [{"type": "GameManager", "level": 3, "target": "Panel", "pages": ["Panel", "Panel/Page"],
                        "clickSound": "click", "gamePageUrl": "https://example.com/lifelong"}],
        "children": [
          {"name": "Panel", "components": [{"type": "Marker"}], "children": [{"name": "Page"}]},
          {"name": "Title", "label": {"text": "", "translate": "title"}},
          {"name": "OpenButton", "button": {"click": [
            {"call": "Open", "args": [{"ref": "Panel"}]},
            {"call": "Add", "args": [2]},
            {"call": "OpenURL", "args": ["http://example.com/help"]}
          ]}},
          {"name": "ItemList"},
          {"name": "NameInput", "input": {"translatePlaceholder": "name_hint"}}
        ]
      }
    })");
    // Every text here must have a user, because an unused one is itself a mistake. The greeting is
    // used by the controller's field of that name, apple_title by the first catalogue entry.
    // Adding a text without a user breaks every test that expects a clean load.
    Json messages = {{"greeting", Six("Hello")}, {"apple_title", Six("Apple")}};
    // Texts for the label Title and the placeholder of NameInput. Keep the keys different from
    // those of messages: Source merges the two objects, and on an equal key the value from here
    // wins.
    Json ui = {{"title", Six("Title")}, {"name_hint", Six("Your name")}};
    // The braces build objects and not lists because each inner list is a pair that starts with a
    // string. The clip "click" is the one the controller names; "theme" exists only as a loop, so
    // naming it as a clip must fail.
    Json sounds = {{"clips", {{"click", Json::object()}, {"good", Json::object()}}}, {"loops", {{"theme", Json::object()}}}};
    // The two entries give their title in the two accepted ways: Apple by the key of a text in the
    // table, Pear by the texts themselves. A mistake in the first is therefore reported for the
    // texts file, and one in the second for this file.
    Json items = {{"type", "Item"},
                  {"template", "ItemRow"},
                  {"container", "ItemList"},
                  {"entries",
                   {WithTranslations({{"name", "Apple"}, {"price", 5}, {"title", "apple_title"}}, "Apple"),
                    WithTranslations({{"name", "Pear"}, {"price", 7}, {"title", Six("Pear")}}, "Pear")}}};
    // Keyed by path. Text given here replaces the generated file of the same path or adds a new
    // file, and it need not be valid JSON, which the JSON members above cannot express.
    std::map<std::string, std::string> raw;  // files given as text, over the ones above
    // Removal is applied last, so a path listed here stays out even if raw also gives it.
    std::vector<std::string> removed;        // files left out

    // These accessors return references into the JSON, so assigning through them edits the
    // content. The subscript of a non-const json value adds a missing key instead of failing; a
    // misspelt name in a case would thus create a new value and leave the intended one as it was.
    Json& Root() { return layout["root"]; }
    Json& Controller() { return layout["root"]["components"][0]; }
    Json& Child(std::size_t index) { return layout["root"]["children"][index]; }
    // Index 0 is the call of Open, 1 the call of Add and 2 the call of OpenURL, in the order the
    // layout lists them for OpenButton.
    Json& OpenClick(std::size_t index) { return Child(2)["button"]["click"][index]; }
    Json& Entry(std::size_t index) { return items["entries"][index]; }
    Json& RowParts() { return layout["templates"]["ItemRow"]["children"]; }
    // Part 0 is the label ItemName and part 1 the button BuyButton. Both the named parts and the
    // part at index 1 of Item depend on this arrangement.
    Json& RowPart(std::size_t index) { return RowParts()[index]; }

    // Being const and working on copies, it can be called again after further edits, which the
    // tests that load twice rely on.
    ContentSource Source() const {
        // The messages and the laid-out labels' texts share the folder's one table.
        Json texts = messages;
        // Merging throws unless both values are objects, and some cases replace one of them on
        // purpose. The guard then writes messages alone: a list reaches the loader as a list, and
        // a ui that is no object leaves its texts missing, which is a mistake the loader reports.
        if (texts.is_object() && ui.is_object()) texts.update(ui);
        std::map<std::string, std::string> files = {
            {kLayout, layout.dump()},           {kTexts, texts.dump()},
            {kItems, items.dump()},             {"page/sounds.json", sounds.dump()},
        };
        for (const char* language : kLanguages) {
            // The loader asks only that the list exists and is not empty, so a heading and one
            // country are enough. The exact text matters once, where the build test reads it back
            // through the resources.
            files[std::string("resources/Countries_") + language + ".txt"] = "Choose your country\nAlbania\n";
        }
        // Must come after the generated files are in place, since it overwrites them by path.
        for (const auto& [path, text] : raw) files[path] = text;
        ContentSource source;
        for (const auto& [path, text] : files) {
            if (std::find(removed.begin(), removed.end(), path) == removed.end()) source.Add(path, text);
        }
        return source;
    }
};

// Holds what a load leaves behind, so that a test can inspect the finished screen. Load may be
// called repeatedly in one test; each successful parse replaces the previous content and screen.
class ContentTest : public ::testing::Test {
protected:
    // The first mistake of parsing, then of building onto a fresh screen.
    std::optional<ContentError> Load(const TestContent& content) {
        // Parse gives back either a mistake or the content. On a mistake the function returns
        // before touching loaded and screen, so they keep whatever an earlier call left there, and
        // a test must check the result before it reads them.
        auto parsed = Content::Parse(content.Source());
        if (auto* error = std::get_if<ContentError>(&parsed)) return *error;
        // The content is moved into a member and not dropped after building, because tests read
        // its resources later.
        loaded = std::make_unique<Content>(std::move(std::get<Content>(parsed)));
        screen = std::make_unique<Screen>(services, TestRegistry());
        // An empty result means that both stages went through. Some mistakes, such as a reference
        // to an object that does not exist, need the whole screen and can come from this second
        // stage.
        return loaded->Build(*screen);
    }

    // Declared first so that it is destroyed last: the screen is built on these services and
    // loaded texts look up their language there.
    StandardServices services;
    std::unique_ptr<Content> loaded;
    std::unique_ptr<Screen> screen;
};

// Walks through one clean load from the fields to the clicks. The first assertion prints the
// loader's own message, so when the small content stops loading the reason is in the test output.
TEST_F(ContentTest, BuildsTheScreenWithFieldsReferencesAndBindings) {
    TestContent content;
    const auto error = Load(content);
    ASSERT_FALSE(error.has_value()) << error->Message();

    auto* controller = screen->First<FakeController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&controller->Object(), &screen->Root());
    EXPECT_EQ(controller->greeting.In(Language::English), "Hello");
    EXPECT_EQ(controller->greeting.In(Language::Turkish), "Hello-tr");
    EXPECT_EQ(controller->greeting.In(Language::Spanish), "Hello-es");
    // Loaded texts answer in the language of the services the screen was built on.
    EXPECT_EQ(controller->greeting.GetText(), "Hello");
    // The greeting is not loaded again between the two reads. GetText has to consult the services
    // each time, so the change of language shows at once; line by line the language is then set
    // back for the rest of the test.
    services.language = Language::Polish;
    EXPECT_EQ(controller->greeting.GetText(), "Hello-pl");
    services.language = Language::English;
    EXPECT_EQ(controller->level, 3);
    SceneObject* panel = screen->Find("Panel");
    EXPECT_EQ(controller->target, panel);
    // The same reference must be reachable by its content field name as well as through the typed
    // member.
    EXPECT_EQ(controller->BoundObject("target"), panel);
    // The second page is written as "Panel/Page" in the layout, so this checks both forms of
    // reference and that the list keeps its order.
    EXPECT_EQ(controller->pages, (std::vector<SceneObject*>{panel, screen->Find("Page")}));

    // A translated label shows English and carries its translations.
    SceneObject* title = screen->Find("Title");
    EXPECT_EQ(title->Text(), "Title");
    auto* translation = title->GetComponent<LanguageItem>();
    ASSERT_NE(translation, nullptr);
    // The language is changed on this one component and not in the services, so the expected text
    // can come only from the translations it carries.
    translation->ChangeLanguage(Language::Polish);
    EXPECT_EQ(title->Text(), "Title-pl");

    // So does a translated placeholder, which rewrites the placeholder and nothing else.
    SceneObject* nameInput = screen->Find("NameInput");
    ASSERT_TRUE(nameInput->input.has_value());
    EXPECT_EQ(nameInput->input->placeholder, "Your name");
    auto* placeholder = nameInput->GetComponent<LanguageItem>();
    ASSERT_NE(placeholder, nullptr);
    placeholder->ChangeLanguage(Language::Russian);
    EXPECT_EQ(nameInput->input->placeholder, "Your name-ru");
    // An input without a label must not gain one when its placeholder is translated.
    EXPECT_FALSE(nameInput->label.has_value());
    placeholder->ChangeLanguage(Language::English);
    // Changing to English leaves the text as it stands, so the Russian placeholder from the step
    // before is still there. Keep the two calls in this order, otherwise the check would pass
    // without showing that.
    EXPECT_EQ(nameInput->input->placeholder, "Your name-ru");

    // Catalogue entries are template copies in the container, named by their content.
    SceneObject* list = screen->Find("ItemList");
    // The container is empty in the layout, so its two children are exactly the two catalogue
    // entries, in the order the file lists them.
    ASSERT_EQ(list->ChildCount(), 2u);
    EXPECT_EQ(list->Child(0)->Name(), "Apple");
    EXPECT_EQ(list->Child(1)->Name(), "Pear");
    auto* apple = list->Child(0)->GetComponent<Item>();
    auto* pear = list->Child(1)->GetComponent<Item>();
    ASSERT_TRUE(apple && pear);
    EXPECT_EQ(apple->price, 5);
    EXPECT_EQ(apple->title.In(Language::Russian), "Apple-ru");
    EXPECT_EQ(apple->names.Pick(Language::Polish, apple->name), "Apple-pl");
    // Pear gives its title as texts inside the entry and Apple gives a key, and both must end up
    // readable in the same way.
    EXPECT_EQ(pear->title.In(Language::Portuguese), "Pear-pt");
    ASSERT_NE(list->Child(1)->Child("ItemName"), nullptr);
    EXPECT_TRUE(list->Child(1)->Child("ItemName")->label.has_value());
    // Each entry holds its own parts and the controller it works with.
    for (SceneObject* entry : {list->Child(0), list->Child(1)}) {
        // The second child and BuyButton are the same object in this template, reached once by
        // index and once by name. Running the checks on both entries catches a part that was taken
        // from the template or from the other copy.
        const Item* item = entry->GetComponent<Item>();
        EXPECT_EQ(item->nameView, entry->Child("ItemName"));
        EXPECT_EQ(item->buyButton, entry->Child("BuyButton"));
        EXPECT_EQ(item->secondChild, entry->Child(1));
        EXPECT_EQ(item->controller, controller);
    }

    // Bindings reach the controller with their arguments; $entry is the entry's own object.
    EXPECT_TRUE(screen->Click(*screen->Find("OpenButton")));
    // One click runs the three calls of the button. The object argument must arrive as the Panel
    // already on the screen, the number as 2 and the address unchanged.
    EXPECT_EQ(controller->opened, (std::vector<SceneObject*>{panel}));
    EXPECT_EQ(controller->added, 2);
    EXPECT_EQ(controller->openedUrls, (std::vector<std::string>{"http://example.com/help"}));
    EXPECT_TRUE(screen->Click(*list->Child(1)->Child("BuyButton")));
    // The second entry is clicked on purpose. If $entry were resolved once for the template, or
    // always to the first copy, "Apple" would be recorded here.
    EXPECT_EQ(controller->bought, (std::vector<std::string>{"Pear"}));

    // A resource is asked for by its bare name, without the folder and the .txt ending it has in
    // the content source.
    EXPECT_EQ(loaded->Resources().Load("Countries_English"), "Choose your country\nAlbania\n");
}

// The template is read once; every entry still gets components and translations of its own.
TEST_F(ContentTest, EveryEntryCarriesItsOwnCopyOfTheTemplatesComponents) {
    TestContent content;
    // The badge is appended as the third part, so the label and the button keep the positions 0
    // and 1 that Item expects. It has both a component written in the template and a translated
    // label, the two things each copy must own.
    content.RowParts().push_back(Json::parse(
        R"({"name": "Badge", "components": [{"type": "Marker"}], "label": {"text": "", "translate": "title"}})"));
    const auto error = Load(content);
    ASSERT_FALSE(error.has_value()) << error->Message();
    SceneObject* apple = screen->Find("Apple")->Child("Badge");
    SceneObject* pear = screen->Find("Pear")->Child("Badge");
    ASSERT_TRUE(apple && pear);
    for (SceneObject* badge : {apple, pear}) {
        ASSERT_NE(badge->GetComponent<Marker>(), nullptr);
        // The component must know the badge it sits on. A component shared between the copies
        // could belong to only one of them and would fail for the other.
        EXPECT_EQ(&badge->GetComponent<Marker>()->Object(), badge);
        EXPECT_EQ(badge->Text(), "Title");
    }
    EXPECT_EQ(screen->All<Marker>().size(), 3u);  // the panel's and the two badges'
    // Only Pear's badge changes its language. Apple's must stay in English, which shows that the
    // copies do not share one translation component.
    pear->GetComponent<LanguageItem>()->ChangeLanguage(Language::Polish);
    EXPECT_EQ(pear->Text(), "Title-pl");
    EXPECT_EQ(apple->Text(), "Title");
}

TEST_F(ContentTest, ObjectReferencesMayWalkDownFromANamedObject) {
    TestContent content;
    // The target field accepts only an object with a Marker, and Page has none in the small
    // layout. Without this line the test would stop at that mistake and say nothing about the
    // path.
    content.Child(0)["children"][0]["components"] = Json::array({{{"type", "Marker"}}});
    content.Controller()["target"] = "Panel/Page";
    const auto error = Load(content);
    ASSERT_FALSE(error.has_value()) << error->Message();
    // Panel also has a Marker, so a loader that stopped at the first name of the path would load
    // without a mistake; comparing with Page tells the two apart.
    EXPECT_EQ(screen->First<FakeController>()->target, screen->Find("Page"));
}

TEST_F(ContentTest, TextsMayBeGivenInPlaceOfAMessageKey) {
    TestContent content;
    content.Controller()["greeting"] = Six("Hey");
    // With the texts given in the field, nothing uses the table's greeting any more, and an unused
    // text is a mistake. It has to go for the content to load.
    content.messages.erase("greeting");
    const auto error = Load(content);
    ASSERT_FALSE(error.has_value()) << error->Message();
    EXPECT_EQ(screen->First<FakeController>()->greeting.In(Language::Polish), "Hey-pl");
}

// Without the page's sounds file nothing tells which clips exist.
TEST_F(ContentTest, ClipNamesAreCheckedOnlyAgainstAPresentSoundsFile) {
    TestContent content;
    // No clip of that name is in the small sounds file, so with the file present this value would
    // be reported.
    content.Controller()["clickSound"] = "tick";
    content.removed.push_back("page/sounds.json");
    const auto error = Load(content);
    ASSERT_FALSE(error.has_value()) << error->Message();
    EXPECT_EQ(screen->First<FakeController>()->clickSound, "tick");
}

TEST_F(ContentTest, IntFieldTakesBothEndsOfItsRange) {
    // The counterpart of the cases IntBelowRange and IntAboveRange: together they fix the limits,
    // 0 and 11 refused, 1 and 10 taken. A fresh content is made for each value.
    for (int level : {1, 10}) {
        TestContent content;
        content.Controller()["level"] = level;
        const auto error = Load(content);
        ASSERT_FALSE(error.has_value()) << error->Message();
        EXPECT_EQ(screen->First<FakeController>()->level, level);
    }
}

// ---- broken content ----

struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits and underscores only, as GoogleTest requires.
    const char* name;
    // Makes the single change to an otherwise clean content. Since the rest loads, the first
    // mistake reported must come from this change; a spoiler that breaks two things makes the case
    // depend on the order of the loader's checks.
    std::function<void(TestContent&)> spoil;
    const char* file;  // null: not checked
    // An empty string is not the same as null: it demands that the reported entry is empty, which
    // is what mistakes about a whole file have.
    const char* entry;  // null: not checked
    // Never null, because it is compared and dereferenced without a check. Nested values use a
    // dotted path, such as "label.size" for the size inside a label.
    const char* field;
    const char* problem;  // a part of the problem text
};

// GoogleTest finds this function through the argument's namespace and prints the case's name with
// it. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Combines the loading fixture with the parameter, so the cases use the same Load as the plain
// tests.
class BrokenContentTest : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, ReportsWhereTheMistakeIs) {
    const BrokenCase& c = GetParam();
    TestContent content;
    // The change has to be made before Load, which writes the content out to files.
    c.spoil(content);
    const auto error = Load(content);
    ASSERT_TRUE(error.has_value()) << "the broken content was taken";
    if (c.file) {
        EXPECT_EQ(error->file, c.file) << error->Message();
    }
    if (c.entry) {
        EXPECT_EQ(error->entry, c.entry) << error->Message();
    }
    EXPECT_EQ(error->field, c.field) << error->Message();
    // Only a part of the problem is compared, so a case can name the piece that matters and leave
    // the rest of the wording free.
    EXPECT_NE(error->problem.find(c.problem), std::string::npos) << error->Message();
    const std::string message = error->Message();
    // Looks for the file the loader reported and not the expected one, so the check also works for
    // a case whose expected file is null.
    EXPECT_NE(message.find(error->file), std::string::npos) << message;
    // A mistake about a whole file has no entry, so there is nothing to find in the message.
    // Otherwise the entry must stand there in quotes, and the same goes for the field below.
    if (c.entry && *c.entry) {
        EXPECT_NE(message.find(std::string("\"") + c.entry + "\""), std::string::npos) << message;
    }
    if (*c.field) {
        EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos) << message;
    }
}

// Each case starts from its own fresh content, so their order does not matter and one can be run
// alone by its name. The function at the end turns the case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenContentTest,
    ::testing::Values(
        // Files.
        BrokenCase{"InvalidJson", [](TestContent& c) { c.raw[kItems] = R"({"type": "Item",)"; },
                   kItems, "", "", "not valid JSON"},
        BrokenCase{"UnexpectedFile", [](TestContent& c) { c.raw["notes.json"] = "{}"; }, "notes.json", "", "",
                   "unexpected content file"},
        BrokenCase{"MessagesNotAnObject", [](TestContent& c) { c.messages = Json::array(); }, kTexts,
                   "", "", "expected an object"},
        BrokenCase{"RootNotAnObject", [](TestContent& c) { c.Root() = Json::array({1}); }, kLayout, "", "root",
                   "expected an object"},
        BrokenCase{"NoRoot", [](TestContent& c) { c.layout.erase("root"); }, "*.layout.json", "", "root",
                   "no layout file lays out the screen's root"},

        // Layout files of other folders, merged into the one screen.
        BrokenCase{"RootTwice", [](TestContent& c) { c.raw["other/more.layout.json"] = R"({"root": {"name": "Other"}})"; },
                   "test/screen.layout.json", "", "root",
                   "the screen's root is laid out twice: in other/more.layout.json and in test/screen.layout.json"},
        BrokenCase{"TemplateTwice",
                   [](TestContent& c) { c.raw["other/more.layout.json"] = R"({"templates": {"ItemRow": {"name": "X"}}})"; },
                   "test/screen.layout.json", "ItemRow", "templates",
                   "template ItemRow is defined twice: in other/more.layout.json and in test/screen.layout.json"},
        BrokenCase{"ObjectLaidOutTwice",
                   [](TestContent& c) {
                       // Title is already laid out under Screen in the small layout. The file that
                       // places the second one is blamed, and the entry is the place's index
                       // together with the object it aims at.
                       c.raw["other/more.layout.json"] = R"({"place": [{"in": "Screen", "objects": [{"name": "Title"}]}]})";
                   },
                   "other/more.layout.json", "place #0 (in Screen)", "objects",
                   "an object named Title is laid out twice: in test/screen.layout.json and in other/more.layout.json"},
        BrokenCase{"PlaceIntoNothing",
                   [](TestContent& c) {
                       // Neither file has a Shelf, so the place has nowhere to put its box and its
                       // "in" is blamed.
                       c.raw["other/more.layout.json"] = R"({"place": [{"in": "Shelf", "objects": [{"name": "Box"}]}]})";
                   },
                   "other/more.layout.json", "place #0 (in Shelf)", "in", "no object named Shelf in any layout file"},
        BrokenCase{"PlaceAfterNoChild",
                   [](TestContent& c) {
                       // Panel exists and its only child is Page, so only the "after" is wrong
                       // here.
                       c.raw["other/more.layout.json"] =
                           R"({"place": [{"in": "Panel", "after": "Cover", "objects": [{"name": "Box"}]}]})";
                   },
                   "other/more.layout.json", "place #0 (in Panel)", "after", "Panel has no child named Cover"},
        BrokenCase{"PlaceIntoChildrenThatAreNoList",
                   [](TestContent& c) {
                       // Two places are needed: the first adds a Shelf whose children are a
                       // string, the second tries to add to them. The blame goes to Shelf and its
                       // children and not to the second place, whose own text is correct.
                       c.raw["other/more.layout.json"] = R"({"place": [
                           {"in": "Screen", "objects": [{"name": "Shelf", "children": "none"}]},
                           {"in": "Shelf", "objects": [{"name": "Box"}]}]})";
                   },
                   "other/more.layout.json", "Shelf", "children", "expected a list of objects"},
        BrokenCase{"PlaceBothFirstAndAfter",
                   [](TestContent& c) {
                       // Page really is a child of Panel, so each of the two positions would be
                       // fine alone and only the combination is the mistake.
                       c.raw["other/more.layout.json"] =
                           R"({"place": [{"in": "Panel", "first": true, "after": "Page", "objects": []}]})";
                   },
                   "other/more.layout.json", "place #0 (in Panel)", "after", "first or after, not both"},
        BrokenCase{"UnknownLayoutFileField",
                   [](TestContent& c) { c.raw["other/more.layout.json"] = R"({"objects": []})"; },
                   "other/more.layout.json", "", "objects", "unknown field (root, templates, components, place)"},
        BrokenCase{"FileOutsideAFolder", [](TestContent& c) { c.raw["screen.layout.json"] = "{}"; }, "screen.layout.json",
                   "", "", "unexpected content file"},

        // Objects and widgets.
        BrokenCase{"UnknownNodeField", [](TestContent& c) { c.Child(0)["colour"] = "red"; }, kLayout,
                   "Screen/Panel", "colour", "unknown field"},
        BrokenCase{"UnknownWidgetField", [](TestContent& c) { c.Child(1)["label"]["size"] = 3; }, kLayout,
                   "Screen/Title", "label.size", "unknown field"},
        BrokenCase{"WrongWidgetType", [](TestContent& c) { c.Child(1)["label"]["rich"] = "yes"; }, kLayout,
                   "Screen/Title", "label.rich", "wrong type: a string"},
        BrokenCase{"BadColour", [](TestContent& c) { c.Child(0)["image"] = {{"color", "green"}}; }, kLayout,
                   "Screen/Panel", "image.color", "#RRGGBB"},
        BrokenCase{"NoSuchTemplate", [](TestContent& c) { c.Root()["children"].push_back({{"template", "Row"}}); },
                   kLayout, "Screen", "template", "no template named \"Row\""},
        BrokenCase{"TemplateCopyWithWidgets",
                   [](TestContent& c) { c.Root()["children"].push_back({{"template", "ItemRow"}, {"label", "x"}}); },
                   kLayout, "Screen", "label", "a template copy takes only name, active and style"},
        BrokenCase{"TemplateContainingItself",
                   [](TestContent& c) {
                       // The template's only child is a copy of itself, so copying it would go on
                       // without end. The loader must stop at a depth limit and report it.
                       c.layout["templates"]["Loop"] = Json::parse(R"({"name": "Loop", "children": [{"template": "Loop"}]})");
                       // Puts a copy of the template on the screen. The case leaves the entry
                       // null, so it does not depend on how deep the copying went before it was
                       // stopped.
                       c.Root()["children"].push_back({{"template", "Loop"}});
                   },
                   kLayout, nullptr, "children", "nested too deep"},

        // Component fields.
        BrokenCase{"UnknownComponentType", [](TestContent& c) { c.Child(0)["components"][0]["type"] = "Marke"; },
                   kLayout, "Screen/Panel", "components", "unknown component type Marke"},
        BrokenCase{"UnknownComponentField", [](TestContent& c) { c.Controller()["levle"] = 3; }, kLayout,
                   "Screen", "levle", "unknown field of GameManager"},
        BrokenCase{"WrongFieldType", [](TestContent& c) { c.Controller()["level"] = "high"; }, kLayout,
                   "Screen", "level", "expected an integer, got a string"},
        BrokenCase{"FloatForIntField", [](TestContent& c) { c.Controller()["level"] = 2.5; }, kLayout,
                   "Screen", "level", "expected an integer, got a number"},
        BrokenCase{"IntAboveRange", [](TestContent& c) { c.Controller()["level"] = 11; }, kLayout, "Screen",
                   "level", "expected an integer from 1 to 10, got 11"},
        BrokenCase{"IntBelowRange", [](TestContent& c) { c.Controller()["level"] = 0; }, kLayout, "Screen",
                   "level", "expected an integer from 1 to 10, got 0"},
        BrokenCase{"HugeInt", [](TestContent& c) { c.Controller()["level"] = UINT64_MAX; }, kLayout, "Screen",
                   "level", "expected a smaller integer"},
        BrokenCase{"MissingRequiredField", [](TestContent& c) { c.Entry(1).erase("price"); },
                   kItems, "#1", "price", "missing (Item needs it)"},
        BrokenCase{"EntryIntOutOfRange", [](TestContent& c) { c.Entry(1)["price"] = -1; }, kItems,
                   "#1", "price", "from 0 to 1000"},

        // References to objects.
        BrokenCase{"MissingObject", [](TestContent& c) { c.Controller()["target"] = "Nowhere"; }, kLayout,
                   "Screen", "target", "no object named Nowhere"},
        BrokenCase{"MissingObjectBelow", [](TestContent& c) { c.Controller()["pages"] = {"Panel/Nope"}; },
                   kLayout, "Screen", "pages", "no object at Panel/Nope"},
        BrokenCase{"AmbiguousReference", [](TestContent& c) { c.Controller()["target"] = "BuyButton"; },
                   kLayout, "Screen", "target", "2 objects are named BuyButton"},
        BrokenCase{"ReferenceWithoutRequiredComponent", [](TestContent& c) { c.Controller()["target"] = "Title"; },
                   kLayout, "Screen", "target", "Title has no Marker"},
        BrokenCase{"ReferenceNotAName", [](TestContent& c) { c.Controller()["target"] = 4; }, kLayout,
                   "Screen", "target", "expected an object's name"},

        // The parts a catalogue row fills, in the entry's own copy of its template.
        BrokenCase{"MissingPart", [](TestContent& c) { c.RowPart(0)["name"] = "ItemTitle"; }, kItems,
                   "Apple", "ItemName", "no object of that name in the entry (Item needs one); see template ItemRow"},
        BrokenCase{"PartTwice", [](TestContent& c) { c.RowParts().push_back({{"name", "ItemName"}, {"label", ""}}); },
                   kItems, "Apple", "ItemName", "2 objects of that name in the entry"},
        BrokenCase{"PartWithoutItsWidget", [](TestContent& c) { c.RowPart(0).erase("label"); }, kItems,
                   "Apple", "ItemName", "has no label (Item needs one)"},
        BrokenCase{"RowButtonWithoutItsAction", [](TestContent& c) { c.RowPart(1)["button"] = Json::object(); },
                   kItems, "Apple", "BuyButton", "its click must call Buy with {\"ref\": \"$entry\"}"},
        BrokenCase{"RowButtonForAnotherEntry",
                   [](TestContent& c) { c.RowPart(1)["button"]["click"][0]["args"][0]["ref"] = "Pear"; },
                   kItems, "Apple", "BuyButton", "its click must call Buy"},
        BrokenCase{"NoChildAtAPartsIndex", [](TestContent& c) { c.RowParts().erase(1); }, kItems,
                   "Apple", "#1", "no child there (Item counts on it)"},
        BrokenCase{"WrongChildAtAPartsIndex",
                   [](TestContent& c) { std::swap(c.RowPart(0), c.RowPart(1)); },
                   kItems, "Apple", "#1", "has no button (Item needs one)"},

        // Bindings.
        BrokenCase{"UnknownAction", [](TestContent& c) { c.OpenClick(0)["call"] = "Opne"; }, kLayout,
                   "Screen/OpenButton", "button.click", "no subsystem answers the action Opne"},
        BrokenCase{"UnknownReceiver", [](TestContent& c) { c.OpenClick(0)["on"] = "Nobody"; }, kLayout,
                   "Screen/OpenButton", "button.click", "no Nobody on the screen to call Open"},
        BrokenCase{"ReceiverWithoutTheAction", [](TestContent& c) { c.OpenClick(0)["on"] = "Marker"; },
                   kLayout, "Screen/OpenButton", "button.click", "Marker has no action Open"},
        BrokenCase{"NoActionNamed", [](TestContent& c) { c.OpenClick(0).erase("call"); }, kLayout,
                   "Screen/OpenButton", "button.click.call", "missing the action to call"},
        BrokenCase{"TooManyArguments", [](TestContent& c) { c.OpenClick(1)["args"] = {2, 3}; }, kLayout,
                   "Screen/OpenButton", "button.click", "Add takes 1 argument(s)"},
        BrokenCase{"MissingArguments", [](TestContent& c) { c.OpenClick(0).erase("args"); }, kLayout,
                   "Screen/OpenButton", "button.click", "Open takes 1 argument(s)"},
        BrokenCase{"IntArgumentBelowRange", [](TestContent& c) { c.OpenClick(1)["args"] = {-5}; }, kLayout,
                   "Screen/OpenButton", "button.click.Add", "argument: expected an integer of at least 0, got -5"},
        BrokenCase{"HugeIntArgument", [](TestContent& c) { c.OpenClick(1)["args"] = {UINT64_MAX}; }, kLayout,
                   "Screen/OpenButton", "button.click.Add", "expected a smaller integer"},
        BrokenCase{"OpenUrlNotAWebAddress", [](TestContent& c) { c.OpenClick(2)["args"] = {"market://details?id=x"}; },
                   kLayout, "Screen/OpenButton", "button.click.OpenURL",
                   "expected a web address starting with http:// or https://, got \"market://details?id=x\""},
        BrokenCase{"StringForIntArgument", [](TestContent& c) { c.OpenClick(1)["args"] = {"two"}; }, kLayout,
                   "Screen/OpenButton", "button.click.Add", "argument: expected an integer, got a string"},
        BrokenCase{"NameForObjectArgument", [](TestContent& c) { c.OpenClick(0)["args"] = {"Panel"}; },
                   kLayout, "Screen/OpenButton", "button.click.Open", R"(expected {"ref": "ObjectName"})"},
        BrokenCase{"ArgumentReferenceMissing", [](TestContent& c) { c.OpenClick(0)["args"][0]["ref"] = "Gone"; },
                   kLayout, "Screen/OpenButton", "button.click.Open", "no object named Gone"},
        BrokenCase{"EntryOutsideACatalogue", [](TestContent& c) { c.OpenClick(0)["args"][0]["ref"] = "$entry"; },
                   kLayout, "Screen/OpenButton", "button.click.Open", "only known inside a catalogue entry"},
        // The template's binding is reported for the entry it was copied for.
        BrokenCase{"TemplateArgumentWithoutRequiredComponent",
                   [](TestContent& c) {
                       // Panel exists but has no Item, which Buy demands. The template is copied
                       // for each entry, so the report names the first entry, Apple, and the case
                       // does not check the file.
                       c.layout["templates"]["ItemRow"]["children"][1]["button"]["click"][0]["args"][0]["ref"] = "Panel";
                   },
                   nullptr, "Apple", "button.click.Buy", "Panel has no Item"},

        // Texts.
        BrokenCase{"MessageMissingALanguage", [](TestContent& c) { c.messages["greeting"].erase("pl"); },
                   kTexts, "greeting", "pl", "text missing in this language"},
        BrokenCase{"MessageWithAnEmptyLanguage", [](TestContent& c) { c.messages["apple_title"]["es"] = ""; },
                   kTexts, "apple_title", "es", "text missing in this language"},
        BrokenCase{"MessageWithAnUnknownLanguage", [](TestContent& c) { c.messages["greeting"]["de"] = "Hallo"; },
                   kTexts, "greeting", "de", "unknown language"},
        BrokenCase{"InlineTextsMissingALanguage", [](TestContent& c) { c.Entry(1)["title"].erase("ru"); },
                   kItems, "#1", "title.ru", "text missing in this language"},
        BrokenCase{"UiTextMissingALanguage", [](TestContent& c) { c.ui["title"].erase("tr"); }, kTexts,
                   "title", "tr", "text missing in this language"},
        BrokenCase{"TranslateKeyMissing", [](TestContent& c) { c.Child(1)["label"]["translate"] = "nope"; },
                   kTexts, "nope", "", "no text named \"nope\" (asked for by Screen/Title)"},
        BrokenCase{"MessageKeyMissing", [](TestContent& c) { c.Entry(0)["title"] = "pear_title"; },
                   kTexts, "pear_title", "", "no text named \"pear_title\""},
        BrokenCase{"RequiredTextsMissing", [](TestContent& c) { c.messages.erase("greeting"); }, kLayout,
                   "Screen", "greeting", "missing (GameManager needs it)"},
        BrokenCase{"UnusedMessage", [](TestContent& c) { c.messages["greting"] = Six("Hello"); },
                   kTexts, "greting", "", "no field, label or input uses this text"},
        BrokenCase{"UnusedUiText", [](TestContent& c) { c.ui["titel"] = Six("Title"); }, kTexts, "titel", "",
                   "no field, label or input uses this text"},
        BrokenCase{"PlaceholderKeyMissing",
                   [](TestContent& c) { c.Child(4)["input"]["translatePlaceholder"] = "name_hnit"; }, kTexts,
                   "name_hnit", "", "no text named \"name_hnit\" (asked for by Screen/NameInput)"},

        // Empty texts are missing ones.
        BrokenCase{"EmptyEntryName", [](TestContent& c) { c.Entry(1)["name"] = ""; }, kItems, "#1",
                   "name", "empty (Item needs it)"},
        BrokenCase{"EmptyTranslation", [](TestContent& c) { c.Entry(0)["_pl"] = ""; }, kItems,
                   "#0", "_pl", "empty (Item needs it)"},
        BrokenCase{"MissingTranslation", [](TestContent& c) { c.Entry(0).erase("_ru"); }, kItems,
                   "#0", "_ru", "missing (Item needs it)"},

        // Names and addresses handed outside the content.
        BrokenCase{"UnknownClip", [](TestContent& c) { c.Controller()["clickSound"] = "clik"; }, kLayout,
                   "Screen", "clickSound", "no clip named \"clik\" in page/sounds.json"},
        BrokenCase{"LoopForAClip", [](TestContent& c) { c.Controller()["clickSound"] = "theme"; }, kLayout,
                   "Screen", "clickSound", "no clip named \"theme\""},
        BrokenCase{"SoundsNotValidJson", [](TestContent& c) { c.raw["page/sounds.json"] = "{\"clips\":"; },
                   "page/sounds.json", "", "", "not valid JSON"},
        BrokenCase{"SoundsClipsNotAnObject", [](TestContent& c) { c.sounds["clips"] = Json::array({"click"}); },
                   "page/sounds.json", "", "clips", "expected an object of sounds by name"},
        BrokenCase{"GamePageNotAWebAddress", [](TestContent& c) { c.Controller()["gamePageUrl"] = "market://x"; },
                   kLayout, "Screen", "gamePageUrl", "expected a web address starting with http://"},
        BrokenCase{"GamePageWithoutScheme", [](TestContent& c) { c.Controller()["gamePageUrl"] = "example.com"; },
                   kLayout, "Screen", "gamePageUrl", "expected a web address starting with http://"},

        // Every UI language has its countries list.
        BrokenCase{"CountriesMissing", [](TestContent& c) { c.removed.push_back("resources/Countries_Polish.txt"); },
                   "resources/Countries_Polish.txt", "Countries_Polish", "", "missing (every UI language needs its countries list)"},
        BrokenCase{"CountriesEmpty", [](TestContent& c) { c.raw["resources/Countries_Spanish.txt"] = ""; },
                   "resources/Countries_Spanish.txt", "Countries_Spanish", "", "empty (every UI language needs its countries list)"},

        // Catalogues.
        BrokenCase{"UnknownContainer", [](TestContent& c) { c.items["container"] = "Shelf"; },
                   kItems, "", "container", "no object named Shelf"},
        BrokenCase{"UnknownCatalogueTemplate", [](TestContent& c) { c.items["template"] = "Row"; },
                   kItems, "", "template", "no template named Row"},
        BrokenCase{"UnknownCatalogueType", [](TestContent& c) { c.items["type"] = "Thing"; },
                   kItems, "", "type", "unknown component type Thing"},
        BrokenCase{"UnknownCatalogueField", [](TestContent& c) { c.items["sort"] = "price"; },
                   kItems, "", "sort", "unknown field"},
        BrokenCase{"EntriesNotAList", [](TestContent& c) { c.items["entries"] = Json::object(); },
                   kItems, "", "entries", "expected a list of entries"},
        BrokenCase{"EntryNotAnObject", [](TestContent& c) { c.items["entries"].push_back(3); },
                   kItems, "#2", "", "expected an object"},
        BrokenCase{"UnknownEntryField", [](TestContent& c) { c.Entry(0)["colour"] = "red"; },
                   kItems, "#0", "colour", "unknown field of Item"},
        BrokenCase{"SecondSingle",
                   [](TestContent& c) { c.Child(0)["components"].push_back({{"type", "GameManager"}}); },
                   kLayout, "Screen/Panel", "components", "a second GameManager; the screen has one"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A folder's layout file reads its folder's texts, then the core's: two folders may use one
// key for texts of their own, and a word of the core needs no copy.
TEST_F(ContentTest, EachFolderReadsItsOwnTextsThenTheCores) {
    // The key "title" stands in two folders with different texts, and "shared" only in the core's
    // table. The small content's label and the two placed ones therefore show which table each was
    // read from.
    TestContent content;
    // Both objects are placed in Panel without a position, so they follow Page, which the small
    // layout puts there: Page is child 0 and OtherTitle child 1.
    content.raw["other/more.layout.json"] = R"({"place": [{"in": "Panel", "objects": [
        {"name": "OtherTitle", "label": {"text": "", "translate": "title"}},
        {"name": "Shared", "label": {"text": "", "translate": "shared"}}]}]})";
    content.raw["other/texts.json"] = Json{{"title", Six("Other title")}}.dump();
    content.raw["core/texts.json"] = Json{{"shared", Six("Shared word")}}.dump();
    const auto error = Load(content);
    ASSERT_FALSE(error.has_value()) << error->Message();
    services.language = Language::Turkish;
    // Labels are rewritten when their own LanguageItem is told to, so every one on the screen is
    // told. The Turkish ending then makes the three results distinct from the English texts
    // written at loading.
    for (LanguageItem* item : screen->All<LanguageItem>()) item->ChangeLanguage(Language::Turkish);
    EXPECT_EQ(screen->Find("Title")->Text(), "Title-tr");
    EXPECT_EQ(screen->Find("OtherTitle")->Text(), "Other title-tr");
    EXPECT_EQ(screen->Find("Shared")->Text(), "Shared word-tr");
    // The placed objects join the tree where the place says, after the object laid out there.
    EXPECT_EQ(screen->Find("Panel")->Child(std::size_t{1}), screen->Find("OtherTitle"));
}

// A mistake in what another folder placed names that folder's file; a text it lacks names its table.
TEST_F(ContentTest, APlacedObjectsMistakesNameItsOwnFile) {
    TestContent content;
    content.raw["other/more.layout.json"] = R"({"place": [{"in": "Panel", "objects": [{"name": "Box", "colour": 1}]}]})";
    // The first load stops at the unknown field of the placed box. The same content is then given
    // a corrected box for the second half of the test.
    auto error = Load(content);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, "other/more.layout.json") << error->Message();
    EXPECT_EQ(error->field, "colour") << error->Message();

    // The box now asks for "title", which the small content's own table has. The lookup must not
    // reach into that sibling folder.
    content.raw["other/more.layout.json"] = R"({"place": [{"in": "Panel", "objects": [
        {"name": "Box", "label": {"text": "", "translate": "title"}}]}]})";
    // The table exists but is empty, so the missing text is reported against this file under the
    // key that was asked for.
    content.raw["other/texts.json"] = "{}";
    error = Load(content);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, "other/texts.json") << error->Message();
    EXPECT_EQ(error->entry, "title") << error->Message();
}

// Every value of the small content in turn is replaced by null, a number, a string, a list
// and an object. The loader must never crash (the sanitizer build runs this), a null is
// always a mistake, and every mistake names its file.
TEST_F(ContentTest, AnyValueReplacedNeverCrashesTheLoader) {
    const TestContent base;
    // Pointers to members let one loop spoil any of these parts of a fresh content; the name
    // beside each is only for the failure message.
    const std::pair<const char*, Json TestContent::*> files[] = {
        {"layout", &TestContent::layout},
        {"messages", &TestContent::messages},
        {"ui", &TestContent::ui},
        {"items", &TestContent::items}};
    // The string names an object that exists, so it passes as a reference where one is expected
    // and carries the loader further than a random word would. The empty list and object test
    // values of the right kind that lack their contents.
    const Json replacements[] = {nullptr, 7, "Panel", Json::array(), Json::object(), true};
    for (const auto& [fileName, member] : files) {
        // Flattening gives one JSON pointer for each leaf, such as /root/children/0/name. Lists
        // and objects that have contents do not appear by themselves.
        const Json flat = (base.*member).flatten();
        // The empty pointer stands for the whole document, so the part as a whole is replaced too.
        std::vector<std::string> pointers = {""};
        for (const auto& [pointer, unused] : flat.items()) {
            // Every prefix of a leaf's pointer is a value too (objects and lists).
            for (std::size_t slash = pointer.find('/', 1); slash != std::string::npos;
                 slash = pointer.find('/', slash + 1)) {
                // From /root/children/0/name this adds /root, /root/children and /root/children/0.
                // The search starts at 1 to skip the leading slash, and a slash inside a key is
                // escaped by flatten, so each one found is a separator. Siblings add the same
                // prefix again, which repeats a check without changing its result.
                pointers.push_back(pointer.substr(0, slash));
            }
            pointers.push_back(pointer);
        }
        for (const std::string& pointer : pointers) {
            for (const Json& replacement : replacements) {
                // A fresh content for every replacement keeps the changes from adding up, so a
                // failure belongs to the one value named in the message.
                TestContent content;
                (content.*member)[Json::json_pointer(pointer)] = replacement;
                const auto error = Load(content);
                // Only null is required to fail. Other replacements can happen to be right: 7 is a
                // valid level and a valid price, so for them loading without a mistake is
                // accepted.
                if (replacement.is_null()) {
                    EXPECT_TRUE(error.has_value()) << fileName << pointer << " = null was taken";
                }
                if (error) {
                    // Whatever the mistake, its author must be able to tell which file to open.
                    EXPECT_FALSE(error->file.empty()) << fileName << pointer << ": " << error->Message();
                }
            }
        }
    }
}

// ---- the content shipped with the game ----

TEST(ShippedContentTest, ParsesAndBuildsWithTheGameComponents) {
    std::string readError;
    // The folder is given by a macro defined by the build. A folder that cannot be read gives an
    // empty result with the reason in readError, which the assertion prints.
    const auto source = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, readError);
    ASSERT_TRUE(source.has_value()) << readError;
    auto parsed = Content::Parse(*source);
    // FAIL leaves the test at once, so the content is taken out of the variant below only when
    // there is one.
    if (auto* error = std::get_if<ContentError>(&parsed)) FAIL() << error->Message();
    StandardServices services;
    Screen screen(services, GameComponents());
    const auto error = std::get<Content>(parsed).Build(screen);
    ASSERT_FALSE(error.has_value()) << error->Message();
    // The game's controller type must be on the built screen exactly once; neither none nor a
    // second one is accepted.
    EXPECT_EQ(screen.ComponentsOfType("GameManager").size(), 1u);
}

// The game's own types and files carry the same checks: each case spoils one value of the
// shipped content.
struct ShippedCase {
    const char* name;
    // Works on the shipped files as text by path, after they are read and before they are parsed.
    // The files on disk are not changed.
    std::function<void(test::ContentFiles&)> spoil;
    // Unlike in BrokenCase, no member of this struct may be null: all of them are compared or
    // dereferenced without a check.
    const char* file;
    const char* entry;  // "#1 (…)": the file's entry #1, named as the shipped content names it
    const char* field;
    const char* problem;  // a part of the problem text
};

void PrintTo(const ShippedCase& c, std::ostream* out) { *out << c.name; }

// The entry a case blames, with the name of a shipped entry put in for "…".
std::string BlamedEntry(const ShippedCase& c) {
    // With "#1 (…)" and a file whose entry 1 is called X, the result is "#1 (X)". The name is read
    // from the shipped file, so a case keeps working when an entry is renamed.
    const std::string entry = c.entry;
    const std::string named = " (…)";
    // An expected entry without the placeholder is returned unchanged, such as "#0" or a plain
    // object name. The comparison is by bytes, and the same literal gives the length that is cut
    // off later.
    if (entry.size() < named.size() || entry.compare(entry.size() - named.size(), named.size(), named) != 0) return entry;
    // Skips the "#" and reads digits up to the space, so "#1 (…)" gives 1. An entry with the
    // placeholder but no number after the first character would make stoul throw.
    const std::size_t index = std::stoul(entry.substr(1));
    const std::vector<std::string> names = test::EntryNames(c.file);
    // An index past the end leaves the placeholder in place; the comparison in the test then fails
    // and shows it.
    if (index >= names.size()) return entry;
    return entry.substr(0, entry.size() - named.size()) + " (" + names[index] + ")";
}

// Sets `field` of the catalogue's entry `index` to `value`.
std::function<void(test::ContentFiles&)> SetEntryField(std::string file, int index, std::string field, Json value) {
    // The arguments are captured by value because the function runs much later, inside the test,
    // when the parameters here are long gone.
    return [=](test::ContentFiles& files) {
        Json catalogue = Json::parse(files.at(file));
        // The entry must exist, since at throws for an index past the end. The field need not: the
        // subscript adds it when it is absent.
        catalogue["entries"].at(static_cast<std::size_t>(index))[field] = value;
        files.at(file) = catalogue.dump();
    };
}

std::function<void(test::ContentFiles&)> ReplaceInLayout(std::string from, std::string to) {
    // The search text has to be given as the layout writes it. The case for SkillLevel therefore
    // includes the line break and the indentation between the two fields.
    return [=](test::ContentFiles& files) { test::ReplaceInLayouts(files, from, to); };
}

// Has no state of its own: each case reads the shipped folder again and builds its own screen.
class ShippedMistakeTest : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedMistakeTest, IsReportedWithFileEntryAndField) {
    const ShippedCase& c = GetParam();
    std::string readError;
    const auto shipped = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, readError);
    ASSERT_TRUE(shipped.has_value()) << readError;
    // Copies the files into a map that can be changed, as the source just read is const.
    test::ContentFiles files(shipped->Files().begin(), shipped->Files().end());
    c.spoil(files);
    ContentSource source;
    for (const auto& [path, text] : files) source.Add(path, text);

    auto parsed = Content::Parse(source);
    // Gathers the mistake from whichever stage finds it, so a case need not say whether parsing or
    // building reports it.
    std::optional<ContentError> error;
    if (auto* problem = std::get_if<ContentError>(&parsed)) error = *problem;
    StandardServices services;
    Screen screen(services, GameComponents());
    // Building is tried only after a clean parse. After a failed one the variant holds no content
    // and std::get would throw.
    if (!error) error = std::get<Content>(parsed).Build(screen);
    ASSERT_TRUE(error.has_value()) << "the broken content was taken";
    EXPECT_EQ(error->file, c.file) << error->Message();
    // The placeholder is filled in once and used both for the entry itself and for its appearance
    // in the message.
    const std::string entry = BlamedEntry(c);
    EXPECT_EQ(error->entry, entry) << error->Message();
    EXPECT_EQ(error->field, c.field) << error->Message();
    EXPECT_NE(error->problem.find(c.problem), std::string::npos) << error->Message();
    const std::string message = error->Message();
    // Position 0 is demanded, so the message must begin with the file and not merely contain it.
    EXPECT_EQ(message.find(c.file), 0u) << message;
    // Checked without a condition because every case below expects a non-empty entry. The field is
    // conditional, as mistakes about countries lists and the identifier table have none.
    EXPECT_NE(message.find("entry \"" + entry + "\""), std::string::npos) << message;
    if (*c.field) {
        EXPECT_NE(message.find(std::string("field \"") + c.field + "\""), std::string::npos) << message;
    }
}

// An entry whose own name was emptied is expected as plain "#0", since there is no name left to
// show; where another field was emptied the name follows in brackets. The cases name shipped
// values, such as "rookie", so a change to the shipped content may require a change here.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedMistakeTest,
    ::testing::Values(
        // Empty names, translations and pictures of each catalogue type.
        ShippedCase{"EmptyFoodName", SetEntryField("player/catalogue/foods.json", 0, "_foodName", ""),
                    "player/catalogue/foods.json", "#0", "_foodName", "empty (Food needs it)"},
        ShippedCase{"EmptyFoodTranslation", SetEntryField("player/catalogue/foods.json", 0, "_tr", ""),
                    "player/catalogue/foods.json", "#0 (…)", "_tr", "empty (Food needs it)"},
        ShippedCase{"EmptyFoodSprite", SetEntryField("player/catalogue/foods.json", 1, "_foodSprite", ""),
                    "player/catalogue/foods.json", "#1 (…)", "_foodSprite", "empty (Food needs it)"},
        ShippedCase{"EmptyJobName", SetEntryField("career/catalogue/jobs.json", 0, "_jobName", ""), "career/catalogue/jobs.json",
                    "#0", "_jobName", "empty (Job needs it)"},
        ShippedCase{"EmptyJobTranslation", SetEntryField("career/catalogue/jobs.json", 0, "_es", ""),
                    "career/catalogue/jobs.json", "#0 (…)", "_es", "empty (Job needs it)"},
        ShippedCase{"EmptySkillSprite", SetEntryField("career/catalogue/skills.json", 0, "_skillSprite", ""),
                    "career/catalogue/skills.json", "#0 (…)", "_skillSprite", "empty (Skill needs it)"},
        ShippedCase{"EmptySkillTranslation", SetEntryField("career/catalogue/skills.json", 0, "_pt", ""),
                    "career/catalogue/skills.json", "#0 (…)", "_pt", "empty (Skill needs it)"},
        ShippedCase{"EmptyLanguageName", SetEntryField("career/catalogue/languages.json", 0, "_name", ""),
                    "career/catalogue/languages.json", "#0", "_name", "empty (LearnLanguage needs it)"},
        ShippedCase{"EmptyBarTranslation", SetEntryField("core/catalogue/bars.json", 0, "_ru", ""),
                    "core/catalogue/bars.json", "#0 (…)", "_ru", "empty (Bar needs it)"},
        ShippedCase{"EmptyAchievementPicture", SetEntryField("rewards/catalogue/achievements.json", 0, "_picture", ""),
                    "rewards/catalogue/achievements.json", "#0 (…)", "_picture", "empty (Achievement needs it)"},

        // Achievements are the game-services names.
        ShippedCase{"UnknownAchievement", SetEntryField("rewards/catalogue/achievements.json", 0, "_name", "rookiee"),
                    "rewards/catalogue/achievements.json", "rookiee", "_name",
                    "no achievement named \"rookiee\" in resources/GameServicesIds.txt"},
        ShippedCase{"LeaderboardAsAnAchievement",
                    SetEntryField("rewards/catalogue/achievements.json", 0, "_name", "richest_players"),
                    "rewards/catalogue/achievements.json", "richest_players", "_name", "no achievement named"},

        // Counted achievements name a counter the game reports, and the value that earns them.
        ShippedCase{"UnknownAchievementCounter", SetEntryField("rewards/catalogue/achievements.json", 0, "_counter", "levels"),
                    "rewards/catalogue/achievements.json", "rookie", "_counter",
                    "no counter named \"levels\" (level, languageLevel, postcards, companyLevel, followers)"},
        ShippedCase{"CounterWithoutItsValue",
                    [](test::ContentFiles& files) {
                        Json catalogue = Json::parse(files.at("rewards/catalogue/achievements.json"));
                        // The entry keeps its _counter, which counts level, and loses only the
                        // value to reach. The problem text names that counter, so this case
                        // depends on entry 0 being a level achievement.
                        catalogue["entries"].at(0).erase("_at");
                        files.at("rewards/catalogue/achievements.json") = catalogue.dump();
                    },
                    "rewards/catalogue/achievements.json", "rookie", "_at", "missing (the value of level that earns it)"},
        ShippedCase{"ValueWithoutACounter",
                    [](test::ContentFiles& files) {
                        Json catalogue = Json::parse(files.at("rewards/catalogue/achievements.json"));
                        for (Json& entry : catalogue["entries"]) {
                            // Takes the first entry that has no counter, wherever it stands in the
                            // file. The case expects that entry to be house_designer, so placing
                            // another achievement without a counter before it changes the expected
                            // name.
                            if (!entry.contains("_counter")) {
                                entry["_at"] = 3;
                                // Stops after one entry so that a single mistake is made.
                                break;
                            }
                        }
                        files.at("rewards/catalogue/achievements.json") = catalogue.dump();
                    },
                    "rewards/catalogue/achievements.json", "house_designer", "_at", "given without a _counter"},
        ShippedCase{"NegativeCounterValue", SetEntryField("rewards/catalogue/achievements.json", 0, "_at", -10),
                    "rewards/catalogue/achievements.json", "#0 (rookie)", "_at", "expected an integer from 0 to 2147483647, got -10"},

        // The boards the game reports wealth and level to are leaderboards of the identifier table.
        ShippedCase{"AchievementAsTheWealthLeaderboard",
                    ReplaceInLayout(R"("wealthLeaderboard": "richest_players")", R"("wealthLeaderboard": "rookie")"),
                    "rewards/managers.layout.json", "Screen/Managers/GameServicesManager", "wealthLeaderboard",
                    "no leaderboard named \"rookie\" in resources/GameServicesIds.txt"},
        ShippedCase{"MisspeltLevelLeaderboard",
                    ReplaceInLayout(R"("levelLeaderboard": "highest_level")", R"("levelLeaderboard": "highest_levels")"),
                    "rewards/managers.layout.json", "Screen/Managers/GameServicesManager", "levelLeaderboard", "no leaderboard named"},
        ShippedCase{"IdentifierUnderNoSection",
                    [](test::ContentFiles& files) {
                        std::string& table = files.at("resources/GameServicesIds.txt");
                        // The line goes in front of the whole table and so before its first
                        // section heading, which is what leaves it under no section.
                        table = "extra_board=CgkIextra\n" + table;
                    },
                    "resources/GameServicesIds.txt", "extra_board", "", "under no section"},
        ShippedCase{"UnknownIdentifierSection",
                    [](test::ContentFiles& files) {
                        // The heading itself is blamed, and not the identifiers listed below it.
                        test::ReplaceOnce(files.at("resources/GameServicesIds.txt"), "[achievements]", "[achievement]");
                    },
                    "resources/GameServicesIds.txt", "[achievement]", "", "not a section"},

        // Clips and loops of the page's sounds.
        ShippedCase{"UnknownClickClip", ReplaceInLayout(R"("clickSound": "click")", R"("clickSound": "clik")"),
                    "core/screen.layout.json", "Screen", "clickSound", "no clip named \"clik\" in page/sounds.json"},
        ShippedCase{"UnknownLevelUpClip", ReplaceInLayout(R"("levelUpSound": "levelup")", R"("levelUpSound": "levelUp")"),
                    "core/screen.layout.json", "Screen", "levelUpSound", "no clip named \"levelUp\""},
        ShippedCase{"UnknownMusic", ReplaceInLayout(R"("music": "theme")", R"("music": "thme")"), "player/managers.layout.json",
                    "Screen/Managers/MusicManager", "music", "no loop named \"thme\" in page/sounds.json"},
        ShippedCase{"ClipAsMusic", ReplaceInLayout(R"("music": "theme")", R"("music": "click")"), "player/managers.layout.json",
                    "Screen/Managers/MusicManager", "music", "no loop named \"click\""},

        // The game's page opens in the system browser.
        ShippedCase{"GamePageNotAWebAddress",
                    ReplaceInLayout(R"("gamePageUrl": "http://)", R"("gamePageUrl": "market://)"), "rewards/managers.layout.json",
                    "Screen/Managers/GameServicesManager", "gamePageUrl", "expected a web address starting with http:// or https://"},

        // Catalogue rows: the template's actions and the parts a row fills.
        ShippedCase{"MisspeltRowAction", ReplaceInLayout(R"("call": "Eat",)", R"("call": "Eatt",)"),
                    "player/catalogue/foods.json", "Tap Water", "button.click", "no subsystem answers the action Eatt"},
        ShippedCase{"MissingRowPart", ReplaceInLayout(R"("name": "LockText")", R"("name": "LockLabel")"),
                    "career/catalogue/locks.json", "#0", "LockText",
                    "no object of that name in the entry (Lock needs one); see template LockOverlay in core/screen.layout.json"},
        ShippedCase{"RowPartWithoutItsWidget", ReplaceInLayout(R"("name": "SkillLevel",
     "label": "",)", R"("name": "SkillLevel",)"),
                    "career/catalogue/skills.json", "Cooking", "SkillLevel", "has no label (Skill needs one)"},
        ShippedCase{"PortraitWithoutItsPicture",
                    [](test::ContentFiles& files) {
                        // The first portrait loses its children and with them its picture. The
                        // mistake is expected on AvatarManager, whose avatarsParent field leads to
                        // the portraits, and the problem text says which portrait it is.
                        test::EditLayout(files, test::NamedObject("AvatarChoices"),
                                         [](test::ContentJson& choices) { choices["children"][0].erase("children"); });
                    },
                    "player/managers.layout.json", "Screen/Managers/AvatarManager", "avatarsParent",
                    "portrait #0 (0) needs an image as its first child"},
        ShippedCase{"HintWithoutItsLabel",
                    [](test::ContentFiles& files) {
                        // The second hint is spoiled and the first left whole, so the loader has
                        // to look at the hints one by one and not just at the first.
                        test::EditLayout(files, test::NamedObject("HintsParent"),
                                         [](test::ContentJson& hints) { hints["children"][1]["children"][0].erase("label"); });
                    },
                    "core/screen.layout.json", "Screen", "hintsParent", "needs a label as its first child"},

        // Every UI language has its countries list.
        ShippedCase{"NoPolishCountries", [](test::ContentFiles& files) { files.erase("resources/Countries_Polish.txt"); },
                    "resources/Countries_Polish.txt", "Countries_Polish", "", "missing"},
        ShippedCase{"EmptyRussianCountries", [](test::ContentFiles& files) { files.at("resources/Countries_Russian.txt") = ""; },
                    "resources/Countries_Russian.txt", "Countries_Russian", "", "empty"}),
    [](const ::testing::TestParamInfo<ShippedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lifelong
