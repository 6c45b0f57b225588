// Routing and answers of the boards' API.
#include "server/BoardsApi.h"

#include <chrono>
#include <iostream>

#include <nlohmann/json.hpp>

#include "server/BoardPostReading.h"
#include "server/BoardRules.h"

namespace lifelong {

namespace {

using Json = nlohmann::json;

HttpResponse JsonAnswer(int status, const Json& body) {
    HttpResponse response;
    response.status = status;
    // Compact output with UTF-8 left unescaped. The replace handler puts U+FFFD in place of
    // invalid bytes, where the default would throw.
    response.SetBody(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    response.SetHeader("Content-Type", "application/json; charset=utf-8");
    response.SetHeader("Cache-Control", "no-store");
    return response;
}

HttpResponse Refused(int status, const std::string& reason) { return JsonAnswer(status, {{"error", reason}}); }

HttpResponse TooMany(int seconds) {
    HttpResponse response = Refused(429, "too many posts; try again in " + std::to_string(seconds) + " s");
    // The same wait as in the sentence, in the header HTTP clients read.
    response.SetHeader("Retry-After", std::to_string(seconds));
    return response;
}

Json EntryJson(const RankedEntry& entry) {
    Json json = {{"rank", entry.rank}, {"name", entry.name}, {"country", entry.country}, {"score", entry.score}};
    // The field is present only when true; readers should take its absence as false.
    if (entry.own) json["own"] = true;
    return json;
}

Json EntriesJson(const std::vector<RankedEntry>& entries) {
    Json list = Json::array();
    for (const RankedEntry& entry : entries) list.push_back(EntryJson(entry));
    return list;
}

// The value of `install=` in a query; "" when it has none, nothing when the query holds
// anything else.
std::optional<std::string> InstallOf(std::string_view query) {
    // No query at all means nobody in particular is asking. A bare "install=" is different: its
    // empty value is no install id, so it is refused like any other unknown query.
    if (query.empty()) return std::string();
    constexpr std::string_view kField = "install=";
    if (!query.starts_with(kField)) return std::nullopt;
    const std::string_view value = query.substr(kField.size());
    if (!BoardPostReading::IsInstallId(value)) return std::nullopt;
    return std::string(value);
}

}  // namespace

BoardsApi::BoardsApi(std::unique_ptr<BoardStore> store, const BoardLimits& limits, Clock clock)
    : store_(std::move(store)), limits_(limits), clock_(std::move(clock)),
      perInstall_(limits.installPostsPerMinute, limits.installPostsPerMinute),
      perAddress_(limits.addressPostsPerMinute, limits.addressPostsPerMinute) {}

std::int64_t BoardsApi::SystemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool BoardsApi::Handles(std::string_view target) {
    // The prefix without its last character is also taken. Answer then finds an empty name, which
    // is no board, and gives 404.
    return target.starts_with(kPrefix) || target == kPrefix.substr(0, kPrefix.size() - 1);
}

HttpResponse BoardsApi::Answer(const HttpRequest& request) {
    ++requests_;
    const std::string_view target = request.target;
    const std::size_t mark = target.find('?');
    // Without a question mark, `mark` is npos and the path is the whole target.
    const std::string_view path = target.substr(0, mark);
    const std::string_view query = mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
    const std::string name(path.size() > kPrefix.size() ? path.substr(kPrefix.size()) : std::string_view());
    const bool isGet = request.method == "GET" || request.method == "HEAD";
    // Handled before the board lookup, so "remove" could not serve as the name of a board.
    if (name == "remove") {
        if (request.method != "POST") return Refused(405, "remove takes a POST");
        return Remove(request);
    }
    // An unknown board gives 404 whatever the method. PostScore relies on this check when it
    // dereferences Find's result.
    if (!BoardRules::Find(name)) return Refused(404, "there is no such board");
    if (isGet) return Read(name, query);
    if (request.method == "POST") return PostScore(name, request);
    HttpResponse refused = Refused(405, "a board takes GET or POST");
    refused.SetHeader("Allow", "GET, HEAD, POST");
    return refused;
}

HttpResponse BoardsApi::Read(const std::string& board, std::string_view query) {
    const std::optional<std::string> install = InstallOf(query);
    if (!install) return Refused(400, "the only question a board takes is install=ID");
    const auto top = store_->Top(board, limits_.topCount, *install);
    if (!top) return Unavailable();
    Json answer = {{"board", board}, {"top", EntriesJson(*top)}, {"you", nullptr}};
    if (!install->empty()) {
        const auto standing = store_->StandingOf(board, *install, limits_.neighbours);
        // Two levels of optional: an empty outer one means the store failed and gives 503, an
        // empty inner one means the install has no entry here, and "you" stays null.
        if (!standing) return Unavailable();
        if (*standing) {
            const Standing& own = **standing;
            Json you = EntryJson(own.entry);
            you["of"] = own.of;
            you["above"] = EntriesJson(own.above);
            you["below"] = EntriesJson(own.below);
            // The standing already carries the board's size, which spares the separate Count
            // below.
            answer["of"] = own.of;
            answer["you"] = std::move(you);
        }
    }
    // Reached without a size when no install was named or the named one has no entry on this
    // board.
    if (!answer.contains("of")) {
        const auto count = store_->Count(board);
        if (!count) return Unavailable();
        answer["of"] = *count;
    }
    return JsonAnswer(200, answer);
}

std::optional<HttpResponse> BoardsApi::RefusedAtTheDoor(const HttpRequest& request) {
    // Asked before the body is looked at, so oversized and malformed posts go through this limit
    // too. Score posts and removals use the same key, and so share one allowance per address.
    if (const int wait = perAddress_.Take("address " + request.peer)) return TooMany(wait);
    if (request.bodyDropped || request.body.size() > limits_.mostBodyBytes) {
        return Refused(413, "a post is at most " + std::to_string(limits_.mostBodyBytes) + " bytes");
    }
    return std::nullopt;
}

HttpResponse BoardsApi::PostScore(const std::string& board, const HttpRequest& request) {
    if (auto refused = RefusedAtTheDoor(request)) return *refused;
    auto read = BoardPostReading::Score(request.body);
    if (const auto* refused = std::get_if<PostRefused>(&read)) return Refused(refused->status, refused->reason);
    const ScoreSent& sent = std::get<ScoreSent>(read);
    // This limit has to wait until the body is read, as the install id comes from there. The board
    // is part of the key, so posting to one board does not use up the allowance of the other.
    if (const int wait = perInstall_.Take(board + " " + sent.install)) return TooMany(wait);
    const std::int64_t now = clock_();
    const auto firstPost = store_->FirstPostOf(sent.install);
    if (!firstPost) return Unavailable();
    // An install with no first post gets an elapsed time of 0, hence one month's bound. On
    // highest_level that is 1000; 45 days after the first post it is (1 + 45 / 30) * 1000 = 2000.
    const std::int64_t reachable = BoardRules::Reachable(*BoardRules::Find(board), now - firstPost->value_or(now));
    if (sent.score > reachable) return Refused(422, "score is beyond what the game can reach yet");
    // Stores the same `now` the bound was worked out from, so the check and the entry agree on the
    // time of the post.
    const auto outcome = store_->Post({board, sent.install, sent.name, sent.country, sent.score, now});
    if (!outcome) return Unavailable();
    // A post that does not beat the install's best is still a 200; "improved" tells the two cases
    // apart.
    return JsonAnswer(200, {{"board", board}, {"best", outcome->best}, {"improved", outcome->improved}});
}

HttpResponse BoardsApi::Remove(const HttpRequest& request) {
    if (auto refused = RefusedAtTheDoor(request)) return *refused;
    auto read = BoardPostReading::Removal(request.body);
    if (const auto* refused = std::get_if<PostRefused>(&read)) return Refused(refused->status, refused->reason);
    const auto removed = store_->RemoveInstall(std::get<std::string>(read));
    // Tests whether the store answered, not the count, so removing an install that has no entries
    // is still a 200, with 0.
    if (!removed) return Unavailable();
    return JsonAnswer(200, {{"removed", *removed}});
}

HttpResponse BoardsApi::Unavailable() {
    // The database's own words go to the server's error stream, never to the client.
    std::cerr << "lifelong-serve: the boards' database failed: " << store_->LastError() << "\n";
    HttpResponse response = Refused(503, "the boards are not available just now");
    // Asks the client to wait five seconds, marking the failure as a passing one.
    response.SetHeader("Retry-After", "5");
    return response;
}

}  // namespace lifelong
