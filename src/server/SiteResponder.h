// Answers one request of the site: the time (/api/time, and /api/json/est/now, the path the
// game's web time asks), or a file of the served folder with its type, cache rule, the body the
// client takes best (Brotli, then gzip, then plain: the bodies the build stored), a strong ETag
// for each of them (304 when If-None-Match names it) and single byte ranges of the plain file.
// Safe to call from several threads at once.
#pragma once

#include <optional>
#include <string_view>

#include "server/FileCache.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/StaticFiles.h"
#include "server/TimeAnswer.h"

namespace lifelong {

class SiteResponder {
public:
    static constexpr std::string_view kTimePath = "/api/time";
    static constexpr std::string_view kGameTimePath = "/api/json/est/now";
    static constexpr std::string_view kContentSecurityPolicy =
        "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
        "img-src 'self' data:; connect-src 'self'; object-src 'none'; base-uri 'none'; "
        "frame-ancestors 'none'";

    // Without `files` only the time is answered and every other path is not found.
    SiteResponder(std::optional<StaticFiles> files, TimeAnswer::Clock clock);

    // GET and HEAD are answered (a HEAD's body is left for the connection to leave out), any
    // other method refused 405. Nothing a client sends makes this throw.
    HttpResponse Respond(const HttpRequest& request) const;
    // Reads the folder's files (and checks their stored bodies) ahead of the first visit, so
    // even its first answers come from memory.
    void Warm() const;

    // Headers every answer carries, errors included.
    static void AddCommonHeaders(HttpResponse& response);
    // A bare 404: a refusal tells a probe nothing about the folder.
    static HttpResponse NotFound();
    static HttpResponse MethodNotAllowed();
    // An error answer with its status in words as the body ("431 Request Header Fields Too Large").
    static HttpResponse Refusal(int status);

private:
    HttpResponse AnswerTime() const;
    HttpResponse AnswerFile(const HttpRequest& request) const;
    // Whether the request's Range is to be read: there is one, and any If-Range names `tag`.
    static bool RangeApplies(const HttpRequest& request, const std::string& tag);
    static void AnswerRange(const HttpRequest& request, const FileCache::File& file, HttpResponse& response);
    static std::string_view PathPart(std::string_view target);

    std::optional<StaticFiles> files_;
    TimeAnswer::Clock clock_;
    mutable FileCache cache_;
};

}  // namespace lifelong
