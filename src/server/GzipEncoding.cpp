// Accept-Encoding parsing and one-shot gzip with zlib.
#include "server/GzipEncoding.h"

#include <cctype>
#include <cstddef>
#include <limits>

#include <zlib.h>

namespace lifelong {

namespace {

// Decides from an Accept-Encoding value whether gzip may be sent, and makes the gzip stream in
// memory. The header is cut at commas into codings and each coding at semicolons into parameters,
// which are trimmed and lowercased before they are compared. Compression is one zlib call into a
// buffer sized beforehand, and each failure comes back as an empty optional, so a caller can fall
// back to the plain bytes.
std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for a negative char, which bytes above 127 can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower;
    for (char c : text) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return lower;
}

// "q=0", "q=0.0", "q=0.000": the client refuses this coding.
bool IsZeroQuality(std::string_view parameters) {
    for (std::size_t start = 0; start < parameters.size();) {
        std::size_t end = parameters.find(';', start);
        if (end == std::string_view::npos) {
            end = parameters.size();
        }
        const std::string parameter = Lower(Trim(parameters.substr(start, end - start)));
        if (parameter.starts_with("q=")) {
            const std::string value = parameter.substr(2);
            // The first q decides. "0.000" holds only zeros and dots, so it refuses; "0.5" does
            // not, and neither does an empty value.
            return !value.empty() && value.find_first_not_of("0.") == std::string::npos;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

bool GzipEncoding::IsAccepted(std::string_view acceptEncoding) {
    bool accepted = false;
    bool gzipNamed = false;
    // The last item sets end to the size, so start becomes size + 1 and the loop stops. An empty
    // header gives one empty item, which matches nothing.
    for (std::size_t start = 0; start <= acceptEncoding.size();) {
        std::size_t end = acceptEncoding.find(',', start);
        if (end == std::string_view::npos) {
            end = acceptEncoding.size();
        }
        const std::string_view item = acceptEncoding.substr(start, end - start);
        const std::size_t semicolon = item.find(';');
        const std::string coding = Lower(Trim(item.substr(0, semicolon)));
        const std::string_view parameters =
            semicolon == std::string_view::npos ? std::string_view{} : item.substr(semicolon + 1);
        if (coding == "gzip" || coding == "x-gzip") {
            // Once gzip is named, a "*" no longer counts, and a gzip after a "*" overwrites its
            // answer. So "gzip;q=0, *" and "*, gzip;q=0" both refuse.
            gzipNamed = true;
            accepted = !IsZeroQuality(parameters);
        } else if (coding == "*" && !gzipNamed) {
            accepted = !IsZeroQuality(parameters);
        }
        start = end + 1;
    }
    return accepted;
}

std::optional<std::string> GzipEncoding::Compress(std::string_view data) {
    // One deflate call takes at most uInt bytes in and out; the build's files are far smaller.
    if (data.size() > std::numeric_limits<uInt>::max() / 2) {
        return std::nullopt;
    }
    z_stream stream{};
    // 15 window bits + 16 asks zlib for a gzip header and trailer instead of a zlib one.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    // deflateBound needs the initialised stream, as the bound depends on its settings. It can
    // exceed the input size, which is why the limit above is half of uInt's range. A buffer this
    // large lets a single Z_FINISH call end the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    // zlib declares its input pointer non-const by default but only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    // Runs before the result is checked, so zlib's memory is freed on failure as well.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(written);
    return out;
}

}  // namespace lifelong
