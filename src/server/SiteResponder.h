// Answers one GET or HEAD request of the site: the time (/api/time, and /api/json/est/now, the
// path the game's web time asks), or a file of the served folder with its type, cache rule,
// strong ETag (304 when If-None-Match names it) and, for what httplib will not compress itself,
// gzip.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>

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

    void Respond(const httplib::Request& request, httplib::Response& response) const;

    // Headers every answer carries, errors included.
    static void AddCommonHeaders(httplib::Response& response);
    static void AnswerNotFound(httplib::Response& response);
    static void AnswerMethodNotAllowed(httplib::Response& response);
    // Replaces any earlier value, where httplib's set_header would add a second one.
    static void SetHeader(httplib::Response& response, const std::string& name, const std::string& value);

private:
    void AnswerTime(httplib::Response& response) const;
    void AnswerFile(const httplib::Request& request, httplib::Response& response) const;
    static void CompressIfHttplibWillNot(const httplib::Request& request, httplib::Response& response);
    // The content coding the body goes out in: ours, or the one httplib will apply.
    static std::string_view ContentCoding(const httplib::Request& request, const httplib::Response& response);
    static std::optional<std::string> ReadWhole(const std::filesystem::path& path);
    static std::string_view PathPart(std::string_view target);

    std::optional<StaticFiles> files_;
    TimeAnswer::Clock clock_;
};

}  // namespace lifelong
