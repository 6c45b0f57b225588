// The game in a browser: the functions the page calls (see docs/RENDERER.md). Each returns the
// turn's changes as JSON; the page applies them and sets one timer for the next due call.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/ContentReading.h"
#include "host/GameHost.h"
#include "platform/Language.h"
#include "platform/StandardServices.h"
#include "platform/TurnWriter.h"
#include "platform/web/PageDatabase.h"
#include "platform/web/PageSaves.h"
#include "platform/web/PageStorage.h"
#include "platform/web/WebHostCalls.h"
#include "web/PackedContent.h"

// clang-format off
// The page's origin ("http://127.0.0.1:8080"), or nothing when it has none (a file:// page).
EM_JS(char*, lifelong_page_origin, (), {
    const origin = String(location.origin || "");
    if (!/^https?:[/][/]/.test(origin)) return 0;
    return ((s) => { const n = lengthBytesUTF8(s) + 1; const p = _malloc(n); if (p) stringToUTF8(s, p, n); return p; })(origin);
});
// clang-format on

namespace lifelong {
namespace {

// The web time is asked of the server the page came from (lifelong-serve answers it): the
// page fetches only its own origin, so the content's public addresses would always fail here.
std::string PageOrigin() {
    char* text = lifelong_page_origin();
    std::string origin(text ? text : "");
    std::free(text);
    return origin;
}

// The start in the order it runs, one step per call of lifelong_start_step, so the page can let
// the browser breathe between them: the content read (a JSON file a step, then merged), the
// services and the host set up, the screen built (its layout, its catalogues, its checks), the
// screen started, the first turn written; lifelong_start then hands the turn over, and the game
// has started.
enum class StartStep {
    ReadContent, FinishContent, SetUpServices, MakeHost, BuildScreen, StartScreen, WriteFirstTurn, HandOver, Started
};

// The packed content, the same for every game of the page; the page reads its own files in it
// (page/texts.json) before any game has started.
const ContentSource& Packed() {
    static const ContentSource source = PackedContent();
    return source;
}

// The stores come before the services that are built on them, and go after them.
struct WebGame {
    StartStep next = StartStep::ReadContent;
    std::unique_ptr<ContentReading> reading;  // while the content is read
    std::unique_ptr<Content> content;
    WebAudioOutput audio;
    PageDatabase database;
    std::unique_ptr<PageSaves> saves;
    StandardServices services;
    std::unique_ptr<GameHost> host;
    std::string languages;
    double seed = 0;
    std::string startError;
    std::string turn;
};

WebGame* game = nullptr;

// The byte length of the text the last call returned, so the page reads it without scanning
// the heap for its end (lifelong_returned_length).
std::size_t returnedLength = 0;

const char* Returned(const char* text, std::size_t length) {
    returnedLength = length;
    return text;
}

const char* Returned(const std::string& text) { return Returned(text.c_str(), text.size()); }

// "tr-TR,en" -> the device language by its English name ("Other" for one the game does not
// speak) and the number culture.
std::pair<std::string, std::string> DeviceLanguage(std::string_view languages) {
    const std::string first(languages.substr(0, languages.find(',')));
    const auto spoken = FindLanguageCoded(first.substr(0, first.find_first_of("-_")));
    const std::string name = spoken ? std::string(NameOf(*spoken)) : std::string("Other");
    return {name, first.empty() ? std::string("en-US") : first};
}

// A content mistake cannot happen in a shipped build, but if it did the page says so.
std::string ErrorTurn(const std::string& message) {
    std::string out = "{\"changes\":[{\"op\":\"create\",\"parent\":0,\"index\":0,\"node\":{\"id\":1,\"name\":\"Error\","
                      "\"style\":\"fatal\",\"active\":true,\"label\":{\"text\":";
    AppendJsonString(out, "Lifelong could not start: " + message);
    return out + ",\"rich\":false},\"children\":[]}}],\"nextTimerMs\":-1,\"frames\":false}";
}

const char* Turn() {
    if (!game->host) {
        game->turn = ErrorTurn(game->startError);
        return Returned(game->turn);
    }
    Screen& screen = game->host->GetScreen();
    Scheduler& clock = *game->services.scheduler;
    const auto next = clock.SecondsToNextTimer();
    game->turn = WriteTurn(screen, screen.Changes().Take(), next ? *next * 1000.0 : -1.0, clock.HasFrameCalls(),
                           game->services.requests->TakeNew(), game->host->TakeEffect(), TurnDetail::ShownFirst);
    return Returned(game->turn);
}

// Input and the clock reach a game only once its first turn is handed over; before, the page
// has nothing of it to press.
bool Playing() { return game && game->host && game->next == StartStep::Started; }

SceneObject* Object(double id) {
    if (!Playing() || !(id >= 1 && id <= 4294967295.0)) return nullptr;
    return game->host->GetScreen().FindById(static_cast<std::uint32_t>(id));
}

// A new game whose start is still to run: its log, its content files, the seed and the page's
// languages kept for the services.
void BeginStart(const char* languages, double seed) {
    delete game;
    game = new WebGame();
    game->languages = languages ? languages : "";
    game->seed = seed;
    game->services.log->SetSink([](LogLevel level, std::string_view text) { WebLog(LogLevelName(level), text); });
    game->reading = std::make_unique<ContentReading>(Packed());
}

// A mistake at any step ends the start there: the first turn says so.
void StopStart(const std::string& message) {
    game->startError = message;
    game->services.log->Error(message);
    game->host.reset();
    game->next = StartStep::WriteFirstTurn;
}

// The content parsed, a JSON file a step; then, each a step of its own, the files merged into one
// screen, the services set up on the page's stores, audio, language and date, and the host made.
void ReadContent() {
    if (game->reading->Step()) return;  // a file a step
    game->next = StartStep::FinishContent;
}

void FinishContent() {
    auto parsed = game->reading->Finish();
    game->reading.reset();
    if (auto* error = std::get_if<ContentError>(&parsed)) return StopStart(error->Message());
    game->content = std::make_unique<Content>(std::move(std::get<Content>(parsed)));
    game->next = StartStep::SetUpServices;
}

void SetUpServices() {
    Services& services = game->services;
    game->saves = std::make_unique<PageSaves>(game->database, PageStorage(), *services.log,
                                              SaveNotices{[] { WebStorageRefused(); }, [] { WebStorageSaved(); }});
    game->services.UseStore(game->saves->Save());
    game->services.UseRecords(game->saves->Records());
    game->services.UseTexts(game->content->Resources());
    services.random->Seed(static_cast<std::uint64_t>(game->seed));
    const auto [language, culture] = DeviceLanguage(game->languages);
    services.audio = &game->audio;
    services.culture = NumberCulture::FromTag(culture);
    services.systemLanguage = language;
    services.today = [] { return WebToday(); };
    services.timeService = PageOrigin();
    // The world boards are served beside the page, by the same lifelong-serve.
    services.boardsService = services.timeService;
    // A rating is asked for on the game's own page, the one this page came from.
    if (!services.timeService.empty()) services.gamePage = services.timeService + "/";
    // The page opens addresses: the renderer fulfils the request with a new tab.
    services.openUrl = [&services](const std::string& url) { services.requests->Post("openUrl", {{"url", url}}); };
    game->next = StartStep::MakeHost;
}

void MakeHost() {
    game->host = std::make_unique<GameHost>(game->services, *game->content);
    game->host->BeginBuild();
    game->next = StartStep::BuildScreen;
}

void RunStartStep() {
    switch (game->next) {
    case StartStep::ReadContent:
        return ReadContent();
    case StartStep::FinishContent:
        return FinishContent();
    case StartStep::SetUpServices:
        return SetUpServices();
    case StartStep::MakeHost:
        return MakeHost();
    case StartStep::BuildScreen:  // in its parts, one a step
        if (game->host->BuildStep()) return;
        if (auto error = game->host->BuildError()) return StopStart(error->Message());
        game->next = StartStep::StartScreen;
        return;
    case StartStep::StartScreen:
        game->host->StartScreen();
        game->next = StartStep::WriteFirstTurn;
        return;
    case StartStep::WriteFirstTurn:
        Turn();
        game->next = StartStep::HandOver;
        return;
    case StartStep::HandOver:
    case StartStep::Started:
        return;
    }
}

}  // namespace
}  // namespace lifelong

using namespace lifelong;

extern "C" {

// Runs the start's next step (a new start when none is under way); true while a step remains
// before the first turn is ready, which lifelong_start then hands over.
EMSCRIPTEN_KEEPALIVE int lifelong_start_step(const char* languages, double seed) {
    if (!game || game->next == StartStep::Started) {
        BeginStart(languages, seed);
        return 1;
    }
    RunStartStep();
    return game->next != StartStep::HandOver;
}

// Runs what remains of the start (all of it when none is under way) and returns the first turn.
EMSCRIPTEN_KEEPALIVE const char* lifelong_start(const char* languages, double seed) {
    if (!game || game->next == StartStep::Started) BeginStart(languages, seed);
    while (game->next != StartStep::HandOver) RunStartStep();
    game->next = StartStep::Started;
    return Returned(game->turn);
}

EMSCRIPTEN_KEEPALIVE const char* lifelong_advance(double ms) {
    static constexpr std::string_view kNoTurn = "{\"changes\":[],\"nextTimerMs\":-1,\"frames\":false}";
    if (!game || game->next != StartStep::Started) return Returned(kNoTurn.data(), kNoTurn.size());
    if (game->host && ms > 0) game->host->Advance(ms / 1000.0, ms / 1000.0);
    return Turn();
}

EMSCRIPTEN_KEEPALIVE const char* lifelong_click(double id) {
    if (SceneObject* object = Object(id)) game->host->Click(*object);
    return lifelong_advance(0);
}

EMSCRIPTEN_KEEPALIVE const char* lifelong_end_edit(double id, const char* text) {
    if (SceneObject* object = Object(id)) game->host->EndEdit(*object, text ? text : "");
    return lifelong_advance(0);
}

EMSCRIPTEN_KEEPALIVE const char* lifelong_select(double id, double index) {
    if (SceneObject* object = Object(id)) game->host->Select(*object, static_cast<int>(index));
    return lifelong_advance(0);
}

// The host's answer to a request of an earlier turn; unknown or repeated ids are ignored.
EMSCRIPTEN_KEEPALIVE const char* lifelong_answer(double id, const char* body) {
    if (Playing() && id >= 1 && id <= 4294967295.0) {
        game->host->Answer(static_cast<RequestId>(id), body ? body : "");
    }
    return lifelong_advance(0);
}

EMSCRIPTEN_KEEPALIVE const char* lifelong_content(const char* path) {
    const std::string* text = path ? Packed().Find(path) : nullptr;
    return text ? Returned(*text) : Returned("", 0);
}

// The children of an object that a turn left out (its node's "later"), as they are now; "[]"
// for an object the screen no longer has.
EMSCRIPTEN_KEEPALIVE const char* lifelong_children(double id) {
    if (!Playing() || !(id >= 1 && id <= 4294967295.0)) return Returned("[]", 2);
    game->turn = WriteChildren(game->host->GetScreen(), static_cast<std::uint32_t>(id));
    return Returned(game->turn);
}

// The byte length of the text the last call returned (a turn or a content file).
EMSCRIPTEN_KEEPALIVE double lifelong_returned_length() { return static_cast<double>(returnedLength); }

// How the page's transaction `id` ended (see PageDatabase::Finished).
EMSCRIPTEN_KEEPALIVE void lifelong_storage_written(double id, int outcome) {
    if (game) game->database.Finished(id, outcome);
}

}  // extern "C"
