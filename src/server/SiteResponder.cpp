// The answers of lifelong-serve. Every refusal is a bare 404 so a probe learns nothing about
// the folder, and nothing a client sends can make this throw out of Respond.
#include "server/SiteResponder.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <utility>

#include "server/FileCaching.h"
#include "server/GzipEncoding.h"
#include "server/MimeTypes.h"

namespace lifelong {

namespace {

constexpr const char* kNoCache = "no-cache";

}  // namespace

SiteResponder::SiteResponder(std::optional<StaticFiles> files, TimeAnswer::Clock clock)
    : files_(std::move(files)), clock_(std::move(clock)) {}

void SiteResponder::Respond(const httplib::Request& request, httplib::Response& response) const {
    try {
        const std::string_view path = PathPart(request.target);
        if (path == kTimePath || path == kGameTimePath) {
            AnswerTime(response);
        } else if (files_) {
            AnswerFile(request, response);
        } else {
            AnswerNotFound(response);
        }
    } catch (const std::exception&) {
        AnswerNotFound(response);
    }
}

void SiteResponder::AddCommonHeaders(httplib::Response& response) {
    SetHeader(response, "Content-Security-Policy", std::string(kContentSecurityPolicy));
    SetHeader(response, "X-Content-Type-Options", "nosniff");
    SetHeader(response, "Referrer-Policy", "no-referrer");
    if (!response.has_header("Cache-Control")) {
        response.set_header("Cache-Control", kNoCache);
    }
}

void SiteResponder::AnswerNotFound(httplib::Response& response) {
    response = httplib::Response{};
    response.status = 404;
}

void SiteResponder::AnswerMethodNotAllowed(httplib::Response& response) {
    response = httplib::Response{};
    response.status = 405;
    response.set_header("Allow", "GET, HEAD");
}

void SiteResponder::SetHeader(httplib::Response& response, const std::string& name, const std::string& value) {
    response.headers.erase(name);
    response.set_header(name, value);
}

void SiteResponder::AnswerTime(httplib::Response& response) const {
    response.status = 200;
    response.body = TimeAnswer::Json(clock_());
    SetHeader(response, "Content-Type", "application/json");
    SetHeader(response, "Cache-Control", kNoCache);
    SetHeader(response, "Vary", "Accept-Encoding");  // httplib compresses JSON when asked
}

void SiteResponder::AnswerFile(const httplib::Request& request, httplib::Response& response) const {
    const std::optional<std::filesystem::path> path = files_->Resolve(request.target);
    if (!path) {
        AnswerNotFound(response);
        return;
    }
    std::optional<std::string> body = ReadWhole(*path);
    if (!body) {
        AnswerNotFound(response);
        return;
    }
    const std::string_view type = MimeTypes::ForFileName(path->filename().native());
    response.status = 200;
    response.body = std::move(*body);
    SetHeader(response, "Content-Type", std::string(type));
    SetHeader(response, "Cache-Control", std::string(FileCaching::CacheControlFor(path->filename().native())));
    const std::string file = response.body;
    if (MimeTypes::IsCompressible(type)) {
        SetHeader(response, "Vary", "Accept-Encoding");
        CompressIfHttplibWillNot(request, response);
    }
    const std::string tag = FileCaching::StrongTag(file, ContentCoding(request, response));
    SetHeader(response, "ETag", tag);
    if (request.has_header("If-None-Match") && FileCaching::Matches(request.get_header_value("If-None-Match"), tag)) {
        response.status = 304;
        response.body.clear();
        response.headers.erase("Content-Encoding");
    }
}

std::string_view SiteResponder::ContentCoding(const httplib::Request& request, const httplib::Response& response) {
    if (response.has_header("Content-Encoding")) return "gzip";  // ours
    switch (httplib::detail::encoding_type(request, response)) {
        case httplib::detail::EncodingType::Gzip: return "gzip";
        case httplib::detail::EncodingType::Brotli: return "br";
        default: return "";
    }
}

void SiteResponder::CompressIfHttplibWillNot(const httplib::Request& request, httplib::Response& response) {
    // httplib compresses text/*, JSON and SVG on the way out but not application/wasm; asking
    // it keeps the two from ever both compressing one body. A gzip body cannot be cut into
    // byte ranges of the file, so range requests get the plain file.
    if (httplib::detail::encoding_type(request, response) != httplib::detail::EncodingType::None ||
        request.has_header("Range") || !GzipEncoding::IsAccepted(request.get_header_value("Accept-Encoding"))) {
        return;
    }
    std::optional<std::string> compressed = GzipEncoding::Compress(response.body);
    if (!compressed || compressed->size() >= response.body.size()) {
        return;
    }
    response.body = std::move(*compressed);
    SetHeader(response, "Content-Encoding", "gzip");
}

std::optional<std::string> SiteResponder::ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

std::string_view SiteResponder::PathPart(std::string_view target) {
    return target.substr(0, target.find_first_of("?#"));
}

}  // namespace lifelong
