// The runner's commands and the loop that reads them.
// Index of this file:
//   [WORDS]     a command's words, numbers and texts; a store entry as printed
//   [START]     the store opened (SQLite or memory) and the game started
//   [COMMANDS]  the table of commands, one lambda a command
//   [GOTO]      the road of presses to an object; requests and breaks shown after the screen
//   [LOOP]      a line run, the clock's frames, the web's answers in the order asked
#include "headless/HeadlessRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>

#include "core/MoneyText.h"
#include "headless/BoardsReport.h"
#include "headless/Navigator.h"
#include "headless/RunnerBackup.h"
#include "headless/SceneDump.h"
#include "headless/ScenePath.h"
#include "platform/MemoryStore.h"
#include "platform/TurnWriter.h"
#include "platform/native/SqliteStore.h"
#include "player/LifeStory.h"
#include "rewards/RewardedBreakView.h"

namespace lifelong {

namespace {

// One frame is 50 ms, or 50,000 microseconds as AdvanceFrames counts it; a wait of one second is
// 20 frames.
constexpr double kFrameSeconds = 1.0 / 20.0;
// ---- [WORDS] ----

// A day of game time is 1.7 million frames; a longer wait is a typing slip, not a plan.
constexpr double kLongestWaitSeconds = 24 * 60 * 60;
// The stand-in's control paths answer at once.
constexpr double kServiceControlSeconds = 5;

// Keeps the characters a URL may carry bare and writes each other byte as "%" and two hex digits,
// so "10:30 am" becomes "10%3A30%20am" and a UTF-8 letter of two bytes becomes two such groups.
std::string PercentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read unsigned: a negative char would be out of range for isalnum and would
    // index kHex outside its sixteen digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// "YYYY-MM-DD" by its shape; whether the day exists is the game's business.
bool LooksLikeDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // Positions 4 and 7 are the dashes tested above; these eight must be digits. The length test
    // comes first, so no index here passes the end.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// The first word of `text` and the rest; a word in double quotes may hold spaces
// ("Golden Wheat Bakery"), and its quotes are not part of it.
std::pair<std::string, std::string> SplitFirst(const std::string& text) {
    if (text.size() > 1 && text.front() == '"') {
        const std::size_t close = text.find('"', 1);
        // A closing quote counts only at the end of the text or before a space. `"a"b c` therefore
        // falls through to the plain split and gives `"a"b` and `c`, quotes kept.
        if (close != std::string::npos && (close + 1 == text.size() || text[close + 1] == ' ')) {
            return {text.substr(1, close - 1), close + 1 < text.size() ? text.substr(close + 2) : std::string()};
        }
    }
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) return {text, ""};
    // Just one space is dropped, so further spaces stay at the front of the rest; a value such as
    // the text of `put` keeps them.
    return {text.substr(0, space), text.substr(space + 1)};
}

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "3s" is refused. strtod also takes leading blanks, "inf"
    // and "nan", so a caller that needs a finite number has to test for it, as `wait` does.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseInteger(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading blank or plus sign, and a number too large for 64 bits is an
    // error, so "+5" and an overflowing value both give nothing, while "-5" is read.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            // `\n` and `\t` become a newline and a tab; before any other character the backslash
            // is just dropped, so `\"` gives a quote and `\\` one backslash. A lone backslash at
            // the end of the text is kept by the branch below.
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormatEntry(const StoreEntry& entry) {
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) return entry.key + " = int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&entry.value)) {
        char text[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // float, so 0.1f prints as 0.1 and not as a long tail of digits.
        auto [end, error] = std::to_chars(text, text + sizeof text, *f);
        return entry.key + " = float " + (error == std::errc() ? std::string(text, end) : std::string("?"));
    }
    return entry.key + " = string " + QuoteText(std::get<std::string>(entry.value));
}

}  // namespace

// The parameter is moved into options_, so services_ takes its seed from the member; options_ must
// stay declared ahead of services_ in the class, as members are built in declaration order.
HeadlessRunner::HeadlessRunner(RunnerOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      outBuffer_(out),
      errBuffer_(err),
      out_(&outBuffer_),
      err_(&errBuffer_),
      services_(options_.seed) {
    services_.audio = &audio_;
    services_.culture = NumberCulture::FromTag(options_.culture);
    services_.systemLanguage = options_.language;
    services_.timeService = options_.timeService;
    services_.boardsService = options_.boardsService;
    while (!services_.boardsService.empty() && services_.boardsService.back() == '/') services_.boardsService.pop_back();
    services_.gamePage = options_.gamePage;
    // The game adds "/" and "/api/json/est/now" to it.
    while (!services_.timeService.empty() && services_.timeService.back() == '/') services_.timeService.pop_back();
    // The function reads options_.today when called, not now, so a later `device-date` shows
    // through it. Without a date given, the services keep their own clock.
    if (!options_.today.empty()) services_.today = [this] { return options_.today; };
    AddCommands();
}

// ---- [START] ----

HeadlessRunner::~HeadlessRunner() {
    // The game goes before the store, because it was built on services_, which were handed a
    // reference to that store.
    host_.reset();
    store_.reset();
}

// Opens the save and the services' records and hands both to services_ only once both are open. No
// game may be running on the old stores: `restart` drops the host before calling this, and Start
// has none yet.
bool HeadlessRunner::OpenStore() {
    if (options_.storePath.empty()) return true;  // the services' memory stores live as long as the runner
    // The old handles are closed before the same files are opened again; assigning over them below
    // would open the second handle while the first was still held.
    store_.reset();
    records_.reset();
    // The services keep their records in a file of their own beside the save, so a new life
    // (which clears the save) keeps them; one file for both would lose them.
    const std::string folder = std::filesystem::path(options_.storePath).parent_path().string();
    // A bare file name has no parent folder, so "save.db" puts the records at "./services.db".
    const std::string recordsPath = (folder.empty() ? std::string(".") : folder) + "/services.db";
    std::error_code ignored;
    // The paths are compared after "..", "." and links are resolved, so "saves/../services.db" is
    // caught as well. The weak form also accepts a file that does not exist yet, as on a first
    // run.
    if (std::filesystem::weakly_canonical(options_.storePath, ignored) ==
        std::filesystem::weakly_canonical(recordsPath, ignored)) {
        err_ << "error: the save cannot be " << recordsPath << ": that is the game services' own file\n";
        return false;
    }
    store_ = SqliteStore::Open(options_.storePath, *services_.log);
    // The records are tried only when the save opened, so a null store_ means that the save
    // failed; the message below uses this to name the right file.
    records_ = store_ ? SqliteStore::Open(recordsPath, *services_.log) : nullptr;
    if (!store_ || !records_) {
        // The store's own errors name the file that failed and why.
        for (const LogLine& line : services_.log->TakeLines()) {
            if (line.level == LogLevel::Error) err_ << "error: " << line.text << "\n";
        }
        err_ << "error: cannot open the store " << (store_ ? recordsPath : options_.storePath) << "\n";
        return false;
    }
    services_.UseStore(*store_);
    services_.UseRecords(*records_);
    return true;
}

// Builds a game on the stores and content already in place, so OpenStore and the parsing in Start
// must have succeeded before. The clock and texts are set ahead of the host, which is built on
// those services.
bool HeadlessRunner::StartGame() {
    // A new run of the game: a new clock, and game services that have not signed in yet.
    services_.RestartClock();
    services_.UseTexts(content_->Resources());
    host_ = std::make_unique<GameHost>(services_, *content_);
    if (auto error = host_->Start()) {
        err_ << "error: " << error->Message() << "\n";
        return false;
    }
    // Web requests posted while the game starts are answered here, so the first command meets a
    // game that already has its replies.
    AnswerWebRequests();
    return true;
}

// Reads and parses the content before touching the store, so a faulty content folder ends the
// start before any save is opened. The parsed content is kept in content_, and `restart` repeats
// only the last two steps.
bool HeadlessRunner::Start() {
    std::string readError;
    auto source = ContentSource::ReadFolder(options_.contentDir, readError);
    if (!source) {
        err_ << "error: " << readError << "\n";
        return false;
    }
    auto parsed = Content::Parse(*source);
    if (auto* error = std::get_if<ContentError>(&parsed)) {
        err_ << "error: " << error->Message() << "\n";
        return false;
    }
    content_ = std::make_unique<Content>(std::move(std::get<Content>(parsed)));
    return OpenStore() && StartGame();
}

// Gives the object or the reason there is none. The pointer is good for the command at hand, not
// for keeping: a press may rebuild the screen and destroy its objects.
std::variant<SceneObject*, std::string> HeadlessRunner::Resolve(const std::string& path) {
    return ResolveScenePath(host_->GetScreen(), path);
}

// ---- [COMMANDS] ----

void HeadlessRunner::AddCommands() {
    // Resolves a path and passes the object on, or returns the resolver's complaint as the
    // command's own. The lambdas below capture it by copy because this local is gone once the
    // constructor returns, while the commands live on. In all of them nullopt means done and a
    // text is the refusal that Execute passes on.
    auto needObject = [this](const std::string& path, auto&& use) -> std::optional<std::string> {
        auto resolved = Resolve(path);
        if (auto* problem = std::get_if<std::string>(&resolved)) return *problem;
        return use(*std::get<SceneObject*>(resolved));
    };

    commands_["wait"] = {"wait SECONDS", [this](const std::string& args) -> std::optional<std::string> {
        auto seconds = ParseNumber(args);
        // "nan" gets past the test for a negative number, since comparisons with it are false, and
        // "inf" is not negative; the isfinite test refuses both.
        if (!seconds || *seconds < 0 || !std::isfinite(*seconds)) return "wait takes a number of seconds";
        if (*seconds > kLongestWaitSeconds) return "wait takes at most a day (86400 seconds)";
        AdvanceFrames(*seconds);
        return std::nullopt;
    }};
    commands_["click"] = {"click PATH", [this, needObject](const std::string& args) {
        return needObject(args, [this](SceneObject& object) -> std::optional<std::string> {
            // The obstacles are tested one by one so that the refusal says which one stops the
            // press: no button, hidden, not interactable or covered.
            if (!object.button) return object.Name() + " is not a button";
            if (!object.ActiveInHierarchy()) return object.Name() + " is hidden";
            if (!object.button->interactable) return object.Name() + " is not interactable";
            if (const SceneObject* cover = object.CoveredBy()) return object.Name() + " is covered by " + cover->Name();
            host_->Click(object);
            if (auto effect = host_->TakeEffect()) out_ << "effect: " << effect->text << "\n";
            return std::nullopt;
        });
    }};
    commands_["goto"] = {"goto PATH", [this](const std::string& args) { return GoTo(args); }};
    commands_["type"] = {"type PATH TEXT", [this, needObject](const std::string& args) {
        auto [path, text] = SplitPath(args);
        std::string typed = text;
        // The outer quotes go before the escapes are read, so an escaped quote inside survives:
        // `"a\"b"` types `a"b`. The size test keeps a lone quote from counting as both ends.
        if (typed.size() >= 2 && typed.front() == '"' && typed.back() == '"') typed = typed.substr(1, typed.size() - 2);
        return needObject(path, [this, text = Unescape(typed)](SceneObject& object) -> std::optional<std::string> {
            if (!object.input) return object.Name() + " is not a text input";
            if (const SceneObject* cover = object.CoveredBy()) return object.Name() + " is covered by " + cover->Name();
            if (!host_->EndEdit(object, text)) return object.Name() + " is hidden";
            return std::nullopt;
        });
    }};
    commands_["select"] = {"select PATH INDEX", [this, needObject](const std::string& args) {
        // The split is at the last space, so the path itself may hold spaces: "My List 2" is the
        // path "My List" and the index 2.
        const std::size_t space = args.rfind(' ');
        if (space == std::string::npos) return std::optional<std::string>("select takes a path and an index");
        auto index = ParseInteger(args.substr(space + 1));
        if (!index) return std::optional<std::string>("select takes a whole index");
        return needObject(args.substr(0, space), [this, index](SceneObject& object) -> std::optional<std::string> {
            if (!object.dropdown) return object.Name() + " is not a drop-down";
            if (const SceneObject* cover = object.CoveredBy()) return object.Name() + " is covered by " + cover->Name();
            if (!host_->Select(object, static_cast<int>(*index))) return "cannot select " + std::to_string(*index);
            return std::nullopt;
        });
    }};
    commands_["dump"] = {"dump [depth=N] [PATH]", [this, needObject](const std::string& args) -> std::optional<std::string> {
        std::string path = args;
        std::optional<int> depth;
        if (path.rfind("depth=", 0) == 0) {
            auto [option, rest] = SplitFirst(path);
            // Six characters are the length of "depth=". For "depth=2 Home" the option gives 2 and
            // the rest, "Home", becomes the path; with no rest the whole scene is dumped to that
            // depth.
            auto levels = ParseInteger(option.substr(6));
            if (!levels || *levels < 0 || *levels > 1000) return "dump depth= takes a whole number of levels";
            depth = static_cast<int>(*levels);
            path = rest;
        }
        if (path.empty()) {
            // Waiting requests and a showing break belong to the game as a whole, so they follow
            // the dump of the full scene but not the dump of one object.
            out_ << DumpScene(host_->GetScreen().Root(), depth) << PendingRequests() << ShowingBreak();
            return std::nullopt;
        }
        return needObject(path, [this, depth](SceneObject& object) -> std::optional<std::string> {
            out_ << DumpScene(object, depth);
            return std::nullopt;
        });
    }};
    commands_["text"] = {"text PATH", [this, needObject](const std::string& args) {
        return needObject(args, [this](SceneObject& object) -> std::optional<std::string> {
            if (!object.label) return object.Name() + " is not a label";
            std::string line;
            // Newlines are written as a backslash and an n, which keeps one label to one line of
            // output.
            for (char c : object.label->text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
            out_ << line << "\n";
            return std::nullopt;
        });
    }};
    commands_["store"] = {"store [KEY...]", [this](const std::string& args) -> std::optional<std::string> {
        // Read through services_ and not store_, which stays null when no save path was given and
        // the services keep the game in memory.
        const std::vector<StoreEntry> entries = services_.store->Entries();
        if (args.empty()) {
            for (const StoreEntry& entry : entries) out_ << FormatEntry(entry) << "\n";
            return std::nullopt;
        }
        // The keys asked for, in the order asked: a script shows what it is about and nothing else.
        for (std::string rest = args; !rest.empty();) {
            auto [key, more] = SplitFirst(rest);
            rest = more;
            auto found = std::find_if(entries.begin(), entries.end(), [&key](const StoreEntry& e) { return e.key == key; });
            // A missing key is printed as absent and is no failure, so a script can show that
            // something was not saved.
            if (found != entries.end()) out_ << FormatEntry(*found) << "\n";
            else out_ << key << " absent\n";
        }
        return std::nullopt;
    }};
    commands_["put"] = {"put KEY int|float|string VALUE", [this](const std::string& args) -> std::optional<std::string> {
        auto [key, rest] = SplitFirst(args);
        auto [type, value] = SplitFirst(rest);
        if (key.empty()) return "put needs a key";
        if (type == "int") {
            auto number = ParseInteger(value);
            // ParseInteger reads 64 bits, so 2147483648 parses and has to be refused here; the
            // cast below would otherwise store a different number.
            if (!number || *number < INT32_MIN || *number > INT32_MAX) return "put int takes a 32-bit integer";
            services_.store->SetInt(key, static_cast<std::int32_t>(*number));
        } else if (type == "float") {
            auto number = ParseNumber(value);
            if (!number && value != "nan") return "put float takes a number";
            services_.store->SetFloat(key, number ? static_cast<float>(*number) : NAN);
        } else if (type == "string") {
            std::string text = value;
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
            services_.store->SetString(key, Unescape(text));
        } else {
            return "put takes int, float or string";
        }
        return std::nullopt;
    }};
    commands_["remove"] = {"remove KEY", [this](const std::string& args) -> std::optional<std::string> {
        services_.store->DeleteKey(args);
        return std::nullopt;
    }};
    commands_["wipe"] = {"wipe", [this](const std::string&) -> std::optional<std::string> {
        services_.store->DeleteAll();  // the saved game only, as a new life does; the services keep theirs
        return std::nullopt;
    }};
    commands_["backup"] = {"backup PATH", [this](const std::string& args) { return BackUpToFile(*host_, args, out_); }};
    commands_["restore"] = {"restore [--ask] PATH", [this](const std::string& args) { return RestoreFromFile(*host_, args, out_); }};
    commands_["reload"] = {"reload", [this](const std::string&) -> std::optional<std::string> {
        // The runner keeps its host and stores here, whereas `restart` drops the host, opens the
        // stores again and builds a new game.
        host_->Reload();
        return std::nullopt;
    }};
    commands_["restart"] = {"restart", [this](const std::string&) -> std::optional<std::string> {
        // The old game must be gone before OpenStore closes the store under it. If the store
        // cannot be reopened, host_ stays null, which is the state that the tests of host_ in Run,
        // AdvanceFrames and AnswerWebRequests look for.
        host_.reset();
        if (!OpenStore()) return "cannot reopen the store";
        if (!StartGame()) return "cannot start the game again";
        return std::nullopt;
    }};
    commands_["sounds"] = {"sounds", [this](const std::string&) -> std::optional<std::string> {
        if (const std::size_t dropped = audio_.DroppedClips()) out_ << "(" << dropped << " earlier clips not kept)\n";
        for (const PlayedClip& clip : audio_.TakePlayed()) out_ << clip.source << " " << clip.clip << "\n";
        return std::nullopt;
    }};
    commands_["log"] = {"log", [this](const std::string&) -> std::optional<std::string> {
        if (const std::size_t dropped = services_.log->DroppedLines()) out_ << "(" << dropped << " earlier lines not kept)\n";
        for (const LogLine& line : services_.log->TakeLines()) out_ << LogLevelName(line.level) << ": " << line.text << "\n";
        return std::nullopt;
    }};
    commands_["format"] = {"format money|gem VALUE", [this](const std::string& args) -> std::optional<std::string> {
        auto [kind, value] = SplitFirst(args);
        if (kind == "money") {
            auto number = ParseNumber(value);
            // "nan" is let through on purpose of the format, so the text that MoneyText gives for
            // it can be printed too.
            if (!number && value != "nan" && value != "NaN") return "format money takes a number";
            out_ << MoneyText(number ? static_cast<float>(*number) : NAN, services_.culture) << "\n";
        } else if (kind == "gem") {
            auto number = ParseInteger(value);
            if (!number) return "format gem takes a whole number";
            out_ << GemText(*number, services_.culture) << "\n";
        } else {
            return "format takes money or gem";
        }
        return std::nullopt;
    }};
    commands_["services"] = {"services", [this](const std::string&) -> std::optional<std::string> {
        for (const std::string& board : services_.LocalServices().Leaderboards()) {
            for (const LeaderboardRow& row : services_.LocalServices().Leaderboard(board)) {
                out_ << board << " " << row.score << " " << QuoteText(row.playerName) << (row.current ? " (this life)" : "")
                     << "\n";
            }
        }
        for (const auto& [name, date] : services_.LocalServices().Unlocked()) out_ << "achievement " << name << "\n";
        return std::nullopt;
    }};
    // The host's answer to an outside request: the rest of the line is its body.
    commands_["answer"] = {"answer ID [BODY]", [this](const std::string& args) -> std::optional<std::string> {
        auto [idText, body] = SplitFirst(args);
        auto id = ParseInteger(idText);
        // The upper bound keeps the cast to RequestId below from wrapping a large number round to
        // another request's id.
        if (!id || *id < 1 || *id > UINT32_MAX) return "answer takes a request id";
        if (body.size() >= 2 && body.front() == '"' && body.back() == '"') body = body.substr(1, body.size() - 2);
        // An id that is not waiting is reported as output, not as an error, so a script goes on
        // after it.
        if (!host_->Answer(static_cast<RequestId>(*id), Unescape(body))) out_ << "request " << *id << " is not waiting\n";
        return std::nullopt;
    }};
    // The rewarded videos: `show` starts one for a placement as an ad button would, `complete`
    // lets the break run to its end, `skip` presses its close button.
    commands_["ad"] = {"ad show PLACEMENT|complete|skip", [this](const std::string& args) { return Ad(args); }};
    commands_["turn"] = {"turn", [this](const std::string&) -> std::optional<std::string> {
        Screen& screen = host_->GetScreen();
        const auto next = services_.scheduler->SecondsToNextTimer();
        // Sorts new requests first, so that those posted since the last sorting are in forTurn_
        // before it is taken.
        TakeRequests();
        std::vector<OutsideRequest> shown;
        // The swap leaves forTurn_ empty, so each request goes out with one turn; requests
        // gathered over several commands wait here until a `turn` is asked for.
        shown.swap(forTurn_);
        // The wait until the next timer is passed in milliseconds, 0.25 s as 250, and -1 stands
        // for no timer. Changes are taken after the requests have been sorted.
        out_ << WriteTurn(screen, screen.Changes().Take(), next ? *next * 1000 : -1, services_.scheduler->HasFrameCalls(),
                          std::move(shown))
             << "\n";
        return std::nullopt;
    }};
    // A step the game must refuse: the refusal is printed, and a step that goes through fails.
    commands_["refused"] = {"refused COMMAND", [this](const std::string& args) -> std::optional<std::string> {
        if (SplitFirst(args).first == "refused") return "refused takes another command";
        // Runs the inner line through Execute, so its web requests are answered as for any
        // command. An empty or comment line counts as done there, and so fails here as not
        // refused.
        auto problem = Execute(args);
        if (!problem) return args + " was not refused";
        // A mistyped command would otherwise pass for a refusal by the game. The test relies on
        // the opening words of Execute's message, so the two have to be changed together.
        if (problem->rfind("unknown command", 0) == 0) return problem;
        out_ << "refused: " << *problem << "\n";
        return std::nullopt;
    }};
    // The stand-in time service of the tests, through the same web client as the game's GETs.
    commands_["service"] = {"service date TEXT|answer KIND|delay SECONDS",
                            [this](const std::string& args) { return Service(args); }};
    // The device's own clock (Services::today), which the web time must not depend on.
    commands_["device-date"] = {"device-date YYYY-MM-DD", [this](const std::string& args) { return DeviceDate(args); }};
    // Both tabs of the leaderboards, as the leaderboard view shows them.
    commands_["boards"] = {"boards", [this](const std::string&) -> std::optional<std::string> {
        if (!services_.gameServices) return "there are no game services";
        services_.gameServices->ShowLeaderboards();
        // What the view asks of the web is answered before the report reads the screen; the
        // answering at the end of Execute would come after the text is printed.
        AnswerWebRequests();
        out_ << BoardsReport(host_->GetScreen());
        return std::nullopt;
    }};
    commands_["story"] = {"story", [this](const std::string&) -> std::optional<std::string> {
        out_ << LifeStory::Report(host_->GetScreen());
        return std::nullopt;
    }};
    commands_["help"] = {"help", [this](const std::string&) -> std::optional<std::string> {
        for (const auto& [name, command] : commands_) out_ << command.usage << "\n";
        return std::nullopt;
    }};
}

// ---- [GOTO] ----

// Presses the tabs and panel buttons a player would press to bring the object on screen, one
// line each; a `>Action` segment means the first button calling it, shown or not, as the
// `click` after a `goto` finds it once it is shown.
std::optional<std::string> HeadlessRunner::GoTo(const std::string& path) {
    auto resolved = ResolveScenePath(host_->GetScreen(), path, ButtonSearch::ShownOrHidden);
    if (auto* problem = std::get_if<std::string>(&resolved)) return *problem;
    SceneObject& target = *std::get<SceneObject*>(resolved);
    // The name is copied now because the messages below may be needed after a press has destroyed
    // the target.
    const std::string name = target.Name();
    const Navigator navigator(host_->GetScreen());
    auto road = navigator.RoadTo(target);
    // A null road means that none exists and fails here. An empty one is no failure: the loop of
    // presses is skipped and the check at the end decides.
    if (!road) return "no road of presses brings " + name + " on screen: " + navigator.WhyNoRoad(target);
    // By id: a press may rebuild the screen, and the objects of the old one are gone with it.
    std::vector<std::uint32_t> presses;
    for (SceneObject* press : *road) presses.push_back(press->Id());
    const std::uint32_t targetId = target.Id();
    for (std::uint32_t id : presses) {
        // Looked up afresh for each press, as the one before may have replaced the objects; a
        // button that is gone ends the road with an error.
        SceneObject* press = host_->GetScreen().FindById(id);
        if (!press) return "the road to " + name + " broke: a button on it is gone";
        out_ << "press " << ScenePathOf(*press) << "\n";
        // The click goes straight to the host, so web requests raised along the road are not
        // answered between presses but once the command is over, by Execute.
        if (!host_->Click(*press)) return "the road to " + name + " broke: " + press->Name() + " took no press";
    }
    const SceneObject* reached = host_->GetScreen().FindById(targetId);
    // Each press may have been taken and the object still be out of reach, so the goal itself is
    // tested: found, active with its parents, and not covered.
    if (!reached || !reached->ActiveInHierarchy() || reached->CoveredBy()) {
        return "the presses did not bring " + name + " on screen";
    }
    return std::nullopt;
}

// One line a waiting request, after the screen: "request 2 openUrl url="https://..."".
std::string HeadlessRunner::PendingRequests() const {
    std::string lines;
    // The list is read and not taken, so a request shows in each dump for as long as it stays
    // pending.
    for (const OutsideRequest& request : services_.requests->Pending()) {
        lines += "request " + std::to_string(request.id) + " " + request.kind;
        for (const auto& [name, value] : request.fields) lines += " " + name + "=" + QuoteText(value);
        lines += "\n";
    }
    return lines;
}

// Starts, ends or skips a rewarded break. Starting needs that none is showing, the other two that
// one is; each refusal has its own text, so `refused ad ...` shows which rule held.
std::optional<std::string> HeadlessRunner::Ad(const std::string& args) {
    auto [verb, placement] = SplitFirst(args);
    LocalRewardedVideos& videos = services_.LocalVideos();
    if (verb == "show") {
        if (placement.empty()) return "ad show takes a placement";
        if (videos.IsShowing()) return "a break is showing already";
        if (!videos.Show(placement)) return "no video is ready";
        return std::nullopt;
    }
    if (verb != "complete" && verb != "skip") return "ad takes show PLACEMENT, complete or skip";
    if (!placement.empty()) return "ad " + verb + " takes nothing more";
    if (!videos.IsShowing()) return "no break is showing";
    if (verb == "skip") {
        // The skip goes through the break's own button and the host's click, so what runs is the
        // game's handling of that press. A missing view, a missing button and an untaken press
        // give the same message.
        const RewardedBreakView* view = host_->GetScreen().First<RewardedBreakView>();
        SceneObject* close = view ? view->CloseButton() : nullptr;
        if (!close || !host_->Click(*close)) return "the break's close button took no press";
        return std::nullopt;
    }
    // Frame by frame, as the player waits, until the last second has counted down.
    const int frames = static_cast<int>(std::ceil((videos.SecondsLeft() + 1) / kFrameSeconds));
    for (int frame = 0; frame < frames && videos.IsShowing(); ++frame) {
        host_->Advance(kFrameSeconds, kFrameSeconds);
        AnswerWebRequests();
    }
    // A break still showing after those frames is an error, so a countdown that does not finish
    // cannot hold a script for ever.
    if (videos.IsShowing()) return "the break did not end";
    return std::nullopt;
}

// "break PLACEMENT N s left" after the screen while a rewarded break is showing.
std::string HeadlessRunner::ShowingBreak() {
    LocalRewardedVideos& videos = services_.LocalVideos();
    // An empty text lets the callers print the result without asking whether a break is showing.
    if (!videos.IsShowing()) return "";
    return "break " + QuoteText(videos.ShowingPlacement()) + " " + std::to_string(videos.SecondsLeft()) + " s left\n";
}

// ---- [LOOP] ----

bool HeadlessRunner::Press(SceneObject& button) {
    // The result is kept before the web requests are answered, because an answer may change the
    // screen; `button` is not used after the click.
    const bool taken = host_->Click(button);
    AnswerWebRequests();
    return taken;
}

bool HeadlessRunner::Type(SceneObject& input, const std::string& text) {
    // Takes the text as it is: quotes and escapes are handled by the `type` command, not here. As
    // in Press, the web is answered before returning.
    const bool taken = host_->EndEdit(input, text);
    AnswerWebRequests();
    return taken;
}

// Runs one line and returns the refusal, or nothing when it went through. Both the loop in Run and
// the `refused` command come through here, so trimming, comments and web answers work alike for
// them.
std::optional<std::string> HeadlessRunner::Execute(const std::string& rawLine) {
    // Trailing spaces and a carriage return are cut, so files with Windows line ends work. A value
    // that must end in a space needs quotes around it.
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const std::size_t first = line.find_first_not_of(' ');
    // Blank lines and lines whose first visible character is "#" count as done, which lets scripts
    // hold comments.
    if (first == std::string::npos || line[first] == '#') return std::nullopt;
    auto [name, args] = SplitFirst(line.substr(first));
    auto it = commands_.find(name);
    if (it == commands_.end()) return "unknown command " + name + " (try help)";
    auto problem = it->second.run(args);
    // Done after a refused command too, since part of it may have run, such as the first presses
    // of a `goto`. The next line then starts with the requests of this one answered.
    AnswerWebRequests();
    // Flushed after each command, so a program that drives the runner through a pipe can read the
    // output before it sends the next line.
    out_.flush();
    return problem;
}

// Cuts the wait into frames and a shorter last step: 0.12 s is 120,000 microseconds, run as
// 50,000, 50,000 and 20,000. Counting in integers keeps rounding errors from adding up over a long
// wait. Zero seconds runs no frame.
void HeadlessRunner::AdvanceFrames(double seconds) {
    // Whole microseconds, as the host counts them, so the frames fall where one long advance
    // would put them.
    std::int64_t remaining = std::llround(seconds * 1e6);
    const std::int64_t frame = std::llround(kFrameSeconds * 1e6);
    while (remaining > 0 && host_) {
        const std::int64_t step = std::min(remaining, frame);
        // The first argument is the time to pass, which shrinks on the last step; the second stays
        // the full frame length.
        host_->Advance(static_cast<double>(step) / 1e6, kFrameSeconds);
        remaining -= step;
        // Answered between frames, so a reply reaches the game at the frame after which it was
        // asked for, and not at the end of the whole wait.
        AnswerWebRequests();
    }
}

void HeadlessRunner::TakeRequests() {
    // Splits the new requests in two: the web gets that the runner sends itself, and the rest,
    // which are held in forTurn_ for the next `turn` in the order they were posted.
    for (OutsideRequest& request : services_.requests->TakeNew()) {
        if (RunnerWebGets::Sends(request)) webGets_.Send(request);
        else forTurn_.push_back(std::move(request));
    }
}

// Waits until no web get is left open, so commands see the game with its answers in. It blocks for
// as long as the service takes to reply.
void HeadlessRunner::AnswerWebRequests() {
    TakeRequests();
    // An answer may ask again (the date after the connectivity test): that is the next round.
    while (host_ && !webGets_.Idle()) {
        for (const auto& [id, body] : webGets_.WaitForAll()) {
            // The host is tested again for each answer, as handling an earlier one in the same
            // batch must not leave a later one with no game to go to.
            if (host_) host_->Answer(id, body);
        }
        // Requests posted by the answers are sent now, which makes webGets_ busy again; the loop
        // ends after a round that sends nothing new.
        TakeRequests();
    }
}

std::optional<std::string> HeadlessRunner::Service(const std::string& args) {
    auto [verb, value] = SplitFirst(args);
    static const std::map<std::string, std::string> kControls = {
        {"date", "/standin/date?value="}, {"answer", "/standin/answer?kind="}, {"delay", "/standin/delay?seconds="}};
    auto control = kControls.find(verb);
    if (control == kControls.end() || value.empty()) return "service takes date TEXT, answer KIND or delay SECONDS";
    if (services_.timeService.empty()) return "service needs a time service (--time-service URL)";
    // Each control path starts with "/", and the constructor has cut the slashes from the end of
    // the address, so the two join with exactly one. The get is made at once and does not pass
    // through the game's requests.
    if (!webGets_.GetNow(services_.timeService + control->second + PercentEncoded(value), kServiceControlSeconds)) {
        return "the time service did not take service " + args;
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessRunner::DeviceDate(const std::string& args) {
    if (!LooksLikeDate(args)) return "device-date takes a date, YYYY-MM-DD";
    options_.today = args;
    // Set again here because the constructor installs this function only when a date was given at
    // the start.
    services_.today = [this] { return options_.today; };
    return std::nullopt;
}

// Feeds lines to Execute until the input ends and returns 0. In a script the first refusal ends
// the run with 2, so later steps are not played on a wrong state; an interactive player sees the
// error and goes on.
int HeadlessRunner::Run(std::istream& in) {
    std::string line;
    if (options_.interactive) out_ << "> " << std::flush;
    while (std::getline(in, line)) {
        if (auto problem = Execute(line)) {
            err_ << "error: " << *problem << "\n";
            // Without a game (a restart that could not reopen the save) there is nothing to play on.
            if (!options_.interactive || !host_) {
                // Flushed before leaving, so the reason for the exit code is out by the time the
                // caller sees it.
                err_.flush();
                return 2;
            }
        }
        if (options_.interactive) {
            // After each interactive line, also a refused one, the whole scene is printed with its
            // requests and break, then the prompt, flushed because no newline follows it.
            out_ << DumpScene(host_->GetScreen().Root()) << PendingRequests() << ShowingBreak() << "> " << std::flush;
        }
    }
    return 0;
}

}  // namespace lifelong
