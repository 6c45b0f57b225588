// The table of file types the browser build is made of.
#include "server/MimeTypes.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace lifelong {

namespace {

// One table ties each file extension to its Content-Type and to whether gzip is worthwhile.
// ForFileName searches it by extension and IsCompressible by the type text, so the second is meant
// to be given what the first returned.
struct MimeEntry {
    std::string_view extension;
    std::string_view type;
    bool compressible;
};

constexpr std::array<MimeEntry, 10> kTypes{{
    {"html", "text/html; charset=utf-8", true},
    {"js", "text/javascript; charset=utf-8", true},
    {"css", "text/css; charset=utf-8", true},
    {"wasm", "application/wasm", true},
    {"json", "application/json", true},
    {"webmanifest", "application/manifest+json", true},
    {"svg", "image/svg+xml", true},
    {"png", "image/png", false},
    {"ico", "image/x-icon", false},
    {"txt", "text/plain; charset=utf-8", true},
}};

constexpr std::string_view kUnknown = "application/octet-stream";

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only the first argument is lowercased, so the table's extensions must be written in
        // lower case.
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view MimeTypes::ForFileName(std::string_view fileName) {
    // Folders are cut off first, so a dot in "v1.2/readme" is not taken for the start of an
    // extension.
    const std::size_t slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos) {
        fileName.remove_prefix(slash + 1);
    }
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) {
        return kUnknown;
    }
    // Only the part after the last dot counts: "app.js.map" is looked up as "map" and is unknown.
    const std::string_view extension = fileName.substr(dot + 1);
    for (const MimeEntry& entry : kTypes) {
        if (SameIgnoringCase(extension, entry.extension)) {
            return entry.type;
        }
    }
    return kUnknown;
}

bool MimeTypes::IsCompressible(std::string_view mimeType) {
    for (const MimeEntry& entry : kTypes) {
        // The whole text must match, charset included: plain "text/html" is not found and counts
        // as not compressible.
        if (entry.type == mimeType) {
            return entry.compressible;
        }
    }
    return false;
}

}  // namespace lifelong
