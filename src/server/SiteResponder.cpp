// The answers of lifelong-serve. Every refusal of a path is a bare 404 so a probe learns nothing
// about the folder.
#include "server/SiteResponder.h"

#include <exception>
#include <string>
#include <utility>

#include "server/AcceptEncoding.h"
#include "server/ByteRange.h"
#include "server/FileCaching.h"
#include "server/MimeTypes.h"

namespace lifelong {

namespace {

// A cache may store such an answer but must ask again before using it; for a file, the ETag then
// makes a short 304 possible.
constexpr const char* kNoCache = "no-cache";
// The build has a few dozen files; a folder with far more is read as it is asked.
constexpr std::size_t kMostFilesWarmed = 512;

// "app.js.br" beside "app.js" is a stored body of that file. A .gz or .br with no plain file next
// to it counts as a file in its own right.
bool IsStoredBody(const std::filesystem::path& path) {
    const std::filesystem::path extension = path.extension();
    return (extension == ".br" || extension == ".gz") && std::filesystem::exists(path.parent_path() / path.stem());
}

}  // namespace

SiteResponder::SiteResponder(std::optional<StaticFiles> files, TimeAnswer::Clock clock)
    : files_(std::move(files)), clock_(std::move(clock)) {}

HttpResponse SiteResponder::Respond(const HttpRequest& request) const {
    try {
        if (request.method != "GET" && request.method != "HEAD") return MethodNotAllowed();
        const std::string_view path = PathPart(request.target);
        // Compared without the query, so "/api/time?x=1" is answered too. The time comes before
        // the folder, so a file at either path would never be served.
        if (path == kTimePath || path == kGameTimePath) return AnswerTime();
        if (files_) return AnswerFile(request);
        return NotFound();
    } catch (const std::exception&) {
        // A failure while answering looks just like a missing file to the client.
        return NotFound();
    }
}

void SiteResponder::Warm() const {
    if (!files_) return;
    std::error_code error;
    std::filesystem::recursive_directory_iterator walk(files_->Root(), error);
    std::size_t warmed = 0;
    for (; !error && walk != std::filesystem::recursive_directory_iterator() && warmed < kMostFilesWarmed;
         walk.increment(error)) {
        const std::filesystem::directory_entry& entry = *walk;
        if (entry.path().filename().native().starts_with(".")) {
            // Without this the walk would still go down into a hidden folder, since `continue`
            // only skips the entry itself.
            if (entry.is_directory(error)) walk.disable_recursion_pending();
            continue;
        }
        // is_regular_file follows links, so a symlink has to be ruled out by its own test.
        if (entry.is_symlink(error) || !entry.is_regular_file(error) || IsStoredBody(entry.path())) continue;
        // The same arguments AnswerFile passes, so what is loaded here is what a request will ask
        // for. The two calls must stay alike.
        cache_.Load(entry.path(), MimeTypes::IsCompressible(MimeTypes::ForFileName(entry.path().filename().native())));
        ++warmed;
    }
}

void SiteResponder::AddCommonHeaders(HttpResponse& response) {
    response.SetHeader("Content-Security-Policy", std::string(kContentSecurityPolicy));
    response.SetHeader("X-Content-Type-Options", "nosniff");
    response.SetHeader("Referrer-Policy", "no-referrer");
    // Only fills a gap, so the rule AnswerFile chose for a file survives. It must therefore run
    // after the answer is made, as SiteServer does.
    if (!response.HasHeader("Cache-Control")) response.SetHeader("Cache-Control", kNoCache);
}

// Left without a body here; SiteServer::Answer puts the status in words in its place.
HttpResponse SiteResponder::NotFound() {
    HttpResponse response;
    response.status = 404;
    return response;
}

HttpResponse SiteResponder::MethodNotAllowed() {
    HttpResponse response;
    response.status = 405;
    // HTTP requires a 405 to name the methods allowed. SiteServer::Answer carries this header over
    // when it gives the refusal a body.
    response.SetHeader("Allow", "GET, HEAD");
    return response;
}

HttpResponse SiteResponder::Refusal(int status) {
    HttpResponse response;
    response.status = status;
    response.SetBody(std::to_string(status) + " " + std::string(HttpResponse::Reason(status)) + "\n");
    response.SetHeader("Content-Type", "text/plain; charset=utf-8");
    return response;
}

HttpResponse SiteResponder::AnswerTime() const {
    HttpResponse response;
    response.SetBody(TimeAnswer::Json(clock_()));
    response.SetHeader("Content-Type", "application/json");
    response.SetHeader("Cache-Control", kNoCache);
    return response;
}

HttpResponse SiteResponder::AnswerFile(const HttpRequest& request) const {
    const std::optional<std::filesystem::path> path = files_->Resolve(request.target);
    if (!path) return NotFound();
    const std::string name = path->filename().native();
    const std::string_view type = MimeTypes::ForFileName(name);
    // Holding the shared pointer keeps the file's bodies and tags alive until the answer is built.
    const std::shared_ptr<const FileCache::File> file = cache_.Load(*path, MimeTypes::IsCompressible(type));
    if (!file) return NotFound();

    HttpResponse response;
    response.SetHeader("Content-Type", std::string(type));
    response.SetHeader("Cache-Control", std::string(FileCaching::CacheControlFor(name)));
    response.SetHeader("Accept-Ranges", "bytes");
    // Set even when the plain body is sent, so a shared cache does not give one client's coding to
    // another that cannot read it.
    if (MimeTypes::IsCompressible(type)) response.SetHeader("Vary", "Accept-Encoding");
    // A byte range is of the plain file: a coded body cannot be cut into ranges of the file.
    const bool ranged = RangeApplies(request, file->identityTag);
    std::string_view coding = "identity";
    if (!ranged) {
        // The codings stand in the server's order of preference; an empty name takes the place of
        // one this file has no body for.
        coding = AcceptEncoding::Choose(request.HeaderList("Accept-Encoding"),
                                        {file->brotli ? "br" : "", file->gzip ? "gzip" : "", "identity"});
    }
    // Each coding has its own tag, so the coding must be settled first: a tag the client got with
    // a gzip body must not confirm a Brotli one.
    const std::string& tag = file->Tag(coding);
    response.SetHeader("ETag", tag);
    // Tested before the range is answered, so a client that already holds the file gets 304 even
    // when it asked for a part.
    if (const auto ifNoneMatch = request.Header("If-None-Match"); ifNoneMatch && FileCaching::Matches(*ifNoneMatch, tag)) {
        response.status = 304;
        return response;
    }
    if (ranged) {
        AnswerRange(request, *file, response);
        return response;
    }
    if (coding != "identity") response.SetHeader("Content-Encoding", std::string(coding));
    const std::shared_ptr<const std::string>& body = file->Body(coding);
    response.SetBody(body, 0, body->size());
    return response;
}

bool SiteResponder::RangeApplies(const HttpRequest& request, const std::string& tag) {
    if (!request.HasHeader("Range")) return false;
    // If-Range holds a tag or a date; this server gives no dates, so only its own tag, compared
    // strongly, lets the range through.
    const std::optional<std::string_view> ifRange = request.Header("If-Range");
    // With a tag from an older file the Range is ignored and the whole file sent, so the client
    // does not join parts of two versions. A weak tag (W/ in front) never equals a strong one.
    return !ifRange || *ifRange == tag;
}

void SiteResponder::AnswerRange(const HttpRequest& request, const FileCache::File& file, HttpResponse& response) {
    const std::shared_ptr<const std::string>& body = file.identity;
    const ByteRange range = ByteRange::Of(request.HeaderList("Range"), body->size());
    const std::string length = std::to_string(body->size());
    switch (range.kind) {
    case ByteRange::Kind::Whole:
        // The status is left alone, so the client gets an ordinary full answer.
        response.SetBody(body, 0, body->size());
        return;
    case ByteRange::Kind::Part:
        response.status = 206;
        response.SetHeader("Content-Range",
                           "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + length);
        // `last` is the final byte itself, hence the + 1: 0 to 99 of a 1234-byte file sends 100
        // bytes under "bytes 0-99/1234".
        response.SetBody(body, range.first, range.last - range.first + 1);
        return;
    case ByteRange::Kind::Unsatisfiable:
        response.status = 416;
        // The star stands for no range; the length tells the client what it could have asked for.
        response.SetHeader("Content-Range", "bytes */" + length);
        return;
    }
}

std::string_view SiteResponder::PathPart(std::string_view target) {
    // With neither mark present the search gives npos and substr keeps the whole target. The view
    // points into the request, which must outlive it.
    return target.substr(0, target.find_first_of("?#"));
}

}  // namespace lifelong
