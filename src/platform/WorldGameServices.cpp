// The queue and the service's answers. Scores are decimal text in the records store (it keeps
// 32-bit numbers); a post goes to `boardsService + /api/boards/<board>`.
#include "platform/WorldGameServices.h"

#include <algorithm>
#include <charconv>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/Services.h"

namespace lifelong {

namespace {

using Json = nlohmann::json;
constexpr std::string_view kInstallKey = "world.install";

// A fraction such as 12.5, a string or a null gives 0. A plain get would throw on a string or a
// null, and one odd field would cost the whole answer.
std::int64_t IntegerOf(const Json& value) {
    return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

std::string TextOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

WorldBoardView BoardOf(const std::string& name, const Json& answer) {
    WorldBoardView board;
    board.name = name;
    board.of = IntegerOf(answer["of"]);
    if (answer["top"].is_array()) {
        for (const Json& row : answer["top"]) {
            // A row that is not an object has no fields to read by name, so it is left out and the
            // other rows still show.
            if (!row.is_object()) continue;
            board.rows.push_back({IntegerOf(row["rank"]), TextOf(row["name"]), TextOf(row["country"]),
                                  IntegerOf(row["score"]), row.contains("own") && row["own"] == true});
        }
    }
    // Without a "you" object the player's own rank and score keep the defaults of WorldBoardView.
    if (answer["you"].is_object()) {
        board.ownRank = IntegerOf(answer["you"]["rank"]);
        board.ownScore = IntegerOf(answer["you"]["score"]);
    }
    return board;
}

}  // namespace

WorldGameServices::WorldGameServices(LocalGameServices& local, KeyValueStore& records, Services& services)
    : local_(local), records_(records), services_(services) {}

// ReportScore and Flush both ask this first, so while the agreement, the address, the name or the
// web client is missing, a new report stays local and nothing is posted.
bool WorldGameServices::Sending() const {
    return choice_.agreed && !services_.boardsService.empty() && !choice_.name.empty() && services_.web;
}

// The text must be a number to its last character: "700" gives 700, while "70x", an empty text or
// a number too big for 64 bits counts as absent.
std::optional<std::int64_t> WorldGameServices::Read(const std::string& key) const {
    const std::string text = records_.GetString(key, "");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> WorldGameServices::Queued(std::string_view leaderboard) const {
    return Read(QueuedKey(leaderboard));
}

std::string WorldGameServices::InstallId() {
    std::string id = records_.GetString(std::string(kInstallKey), "");
    if (id.size() == 32) return id;
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 8; ++i) {
        // Each draw adds its low 16 bits as four hex digits, lowest first, so 8 draws make the 32
        // digits the length check above expects. A draw ending in 0x1a2b adds "b2a1".
        const unsigned int bits = entropy();
        for (int k = 0; k < 4; ++k) id += kHex[(bits >> (4 * k)) & 15];
    }
    // Stored before it is handed out, so later posts, asks and removals all name the same install.
    records_.SetString(std::string(kInstallKey), id);
    return id;
}

void WorldGameServices::ReportScore(std::string_view leaderboard, std::int64_t score) {
    local_.ReportScore(leaderboard, score);
    // The local record is already made here, whatever the player chose about the world boards; a
    // negative score goes no further than that.
    if (!Sending() || score < 0) return;
    Queue(leaderboard, score);
    Flush();
}

void WorldGameServices::Queue(std::string_view leaderboard, std::int64_t score) {
    // A missing number counts as -1, so a first score of 0 still gets in. With 500 sent and 700
    // queued, 650 is dropped and 800 takes the place of the 700.
    const std::int64_t sent = Read(SentKey(leaderboard)).value_or(-1);
    const std::int64_t queued = Queued(leaderboard).value_or(-1);
    if (score <= sent || score <= queued) return;
    records_.SetString(QueuedKey(leaderboard), std::to_string(score));
}

// The entry in inFlight_ is not proof enough: its request must also still be pending. When it is
// not, Flush posts the board again.
bool WorldGameServices::OnItsWay(const std::string& leaderboard) const {
    const auto found = inFlight_.find(leaderboard);
    if (found == inFlight_.end() || !services_.requests) return false;
    // A reload forgets what was waiting: such a post will never be answered.
    for (const OutsideRequest& waiting : services_.requests->Pending()) {
        if (waiting.id == found->second) return true;
    }
    return false;
}

void WorldGameServices::Flush() {
    if (!Sending()) return;
    for (const std::string& board : local_.Leaderboards()) {
        const std::optional<std::int64_t> queued = Queued(board);
        // One post per board at a time. A better score queued meanwhile stays in the store, and a
        // later Flush posts it once the first is no longer pending.
        if (!queued || OnItsWay(board)) continue;
        const Json body = {{"install", InstallId()}, {"name", choice_.name}, {"country", choice_.country},
                           {"score", *queued}};
        const std::int64_t posted = *queued;
        // The score stays queued until Answered removes it, so a lost answer costs a second post
        // and not the score. The replace handler swaps bytes of the name that are not UTF-8 for a
        // replacement character, where the default one would throw.
        inFlight_[board] = services_.web->Post(
            services_.boardsService + "/api/boards/" + board, body.dump(-1, ' ', false, Json::error_handler_t::replace),
            kTimeoutSeconds,
            [this, board, posted](int status, const std::string& answer) { Answered(board, posted, status, answer); });
    }
}

void WorldGameServices::Answered(const std::string& leaderboard, std::int64_t posted, int status,
                                 const std::string& body) {
    // Erased whatever the status, so that a score still queued can be posted by the next Flush.
    inFlight_.erase(leaderboard);
    const std::int64_t queued = Queued(leaderboard).value_or(-1);
    if (status == 200) {
        const Json answer = Json::parse(body, nullptr, false);
        // The service may know a better score than the one posted. With 700 posted and 900
        // answered, 900 is kept as sent and a queued 700 or 850 is dropped, while a queued 950
        // stays for the next Flush. An answer that does not parse counts as 0, which leaves the
        // posted score.
        const std::int64_t best = std::max(posted, answer.is_object() ? IntegerOf(answer["best"]) : 0);
        records_.SetString(SentKey(leaderboard), std::to_string(std::max(best, Read(SentKey(leaderboard)).value_or(0))));
        if (queued <= best) records_.DeleteKey(QueuedKey(leaderboard));
        return;
    }
    // Refused for good (not a wait, not a failure of the service): sending it again would only
    // be refused again.
    const bool refused = status >= 400 && status < 500 && status != 408 && status != 429;
    // Only the very score that was refused is dropped; a better one queued since then still gets
    // its own try. After a 408, a 429, a 5xx or no answer the score stays queued.
    if (refused && queued == posted) {
        records_.DeleteKey(QueuedKey(leaderboard));
        if (services_.log) services_.log->Write(LogLevel::Warning, "the world boards refused a score for " + leaderboard + " (" +
                                                                    std::to_string(status) + ")");
    }
}

void WorldGameServices::SetWorldBoards(const WorldBoardsChoice& choice) {
    const bool renamed = choice.name != choice_.name || choice.country != choice_.country;
    const bool wasAgreed = choice_.agreed;
    // Set before the calls below, because Flush takes the agreement, the name and the country from
    // choice_.
    choice_ = choice;
    if (!choice.agreed) {
        // What the player no longer agrees to send is not sent later either.
        for (const std::string& board : local_.Leaderboards()) records_.DeleteKey(QueuedKey(board));
        return;
    }
    // The service keeps the name of every post: the best so far goes again under the new one.
    if (renamed && wasAgreed) {
        for (const std::string& board : local_.Leaderboards()) {
            if (const auto sent = Read(SentKey(board))) {
                // The sent mark has to go first, or Queue would turn the score down as already
                // sent. With 500 sent and nothing waiting, 500 is queued again; with 700 waiting,
                // the 700 stays and goes out under the new name.
                records_.DeleteKey(SentKey(board));
                Queue(board, *sent);
            }
        }
    }
    Flush();
}

void WorldGameServices::RemoveFromWorldBoards(std::function<void(bool removed)> done) {
    const std::string id = records_.GetString(std::string(kInstallKey), "");
    // Here `done` is called before this method returns; otherwise it is called when the answer
    // comes.
    if (services_.boardsService.empty() || !services_.web) {
        if (done) done(false);
        return;
    }
    const Json body = {{"install", id.size() == 32 ? id : InstallId()}};
    services_.web->Post(services_.boardsService + "/api/boards/remove", body.dump(), kTimeoutSeconds,
                        [this, done](int status, const std::string&) {
                            // The marks go only once the service confirms. A sent mark of 900 left
                            // behind would keep a later 600 from being queued, though the board no
                            // longer holds the 900. The install id is kept.
                            if (status == 200) {
                                for (const std::string& board : local_.Leaderboards()) {
                                    records_.DeleteKey(SentKey(board));
                                    records_.DeleteKey(QueuedKey(board));
                                }
                            }
                            if (done) done(status == 200);
                        });
}

void WorldGameServices::SetDisplay(GameServicesDisplay* display) {
    // Kept here as well as in the local client, because the world view is shown from this class.
    display_ = display;
    local_.SetDisplay(display);
}

void WorldGameServices::ShowLeaderboards() {
    local_.ShowLeaderboards();
    AskWorld();
}

void WorldGameServices::AskWorld() {
    if (!display_) return;
    if (!choice_.agreed) {
        ShowWorld({WorldBoardsView::Status::Off, {}});
        return;
    }
    if (services_.boardsService.empty() || !services_.web) {
        ShowWorld({WorldBoardsView::Status::Offline, {}});
        return;
    }
    // The number tells this ask from later ones: if the screen is opened again while answers are
    // on their way, asking_ moves on and the older ask shows nothing.
    const std::uint64_t ask = ++asking_;
    const std::vector<std::string>& boards = local_.Leaderboards();
    auto view = std::make_shared<WorldBoardsView>();
    view->status = WorldBoardsView::Status::Shown;
    view->boards.resize(boards.size());
    // Set to the full count before the first request goes out, so an early answer cannot look like
    // the last. The callbacks share it and the view, which live until the last callback is gone.
    auto left = std::make_shared<std::size_t>(boards.size());
    const std::string install = InstallId();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const std::string board = boards[i];
        services_.web->Get(services_.boardsService + "/api/boards/" + board + "?install=" + install, kTimeoutSeconds,
                           [this, ask, view, left, i, board](const std::string& body) {
                               const Json answer = Json::parse(body, nullptr, false);
                               // Each answer fills the place of its own board, so the order of
                               // arrival does not matter. One unusable answer turns the whole view
                               // Offline.
                               if (!answer.is_object()) view->status = WorldBoardsView::Status::Offline;
                               else view->boards[i] = BoardOf(board, answer);
                               // The count goes down even for an outdated ask. With three boards
                               // it runs 2, 1, 0, and only the last answer goes on to show the
                               // view.
                               if (--*left > 0 || ask != asking_) return;
                               if (view->status != WorldBoardsView::Status::Shown) view->boards.clear();
                               ShowWorld(*view);
                           });
    }
}

void WorldGameServices::ShowWorld(const WorldBoardsView& view) {
    // Checked again because the display may have been taken away while the answers were on their
    // way.
    if (display_) display_->ShowWorldBoards(view);
}

}  // namespace lifelong
