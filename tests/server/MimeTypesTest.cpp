// The Content-Type sent for each kind of file of the browser build; a wrong one stops the
// browser from compiling the game (wasm) or running it (scripts under nosniff).
#include "server/MimeTypes.h"

#include <gtest/gtest.h>

#include <string_view>

namespace lifelong {
namespace {

// Compares the full Content-Type string, charset included, that MimeTypes::ForFileName gives for a
// name. The second test passes such looked-up types on to IsCompressible, so it relies on the
// lookup as well.
struct MimeCase {
    std::string_view fileName;
    std::string_view type;
};

TEST(MimeTypesTest, TypeByExtension) {
    // The ending counts from the last dot of the last path segment, in either case:
    // "archive.tar.gz" is judged by "gz", and "folder.js/file" has no ending at all. A bare "js"
    // without a dot falls back to application/octet-stream too.
    const MimeCase cases[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"lifelong.js", "text/javascript; charset=utf-8"},
        {"style.css", "text/css; charset=utf-8"},
        {"lifelong.wasm", "application/wasm"},
        {"content/layout.json", "application/json"},
        {"site.webmanifest", "application/manifest+json"},
        {"icon.svg", "image/svg+xml"},
        {"img/avatar.png", "image/png"},
        {"favicon.ico", "image/x-icon"},
        {"licenses.txt", "text/plain; charset=utf-8"},
        {"INDEX.HTML", "text/html; charset=utf-8"},
        {"Game.Wasm", "application/wasm"},
        {"archive.tar.gz", "application/octet-stream"},
        {"lifelong.data", "application/octet-stream"},
        {"README", "application/octet-stream"},
        {"trailing.", "application/octet-stream"},
        {"js", "application/octet-stream"},
        {"folder.js/file", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    for (const MimeCase& c : cases) {
        EXPECT_EQ(MimeTypes::ForFileName(c.fileName), c.type) << c.fileName;
    }
}

TEST(MimeTypesTest, TextLikeTypesAreCompressible) {
    for (std::string_view file : {"a.html", "a.js", "a.css", "a.wasm", "a.json", "a.webmanifest", "a.svg", "a.txt"}) {
        EXPECT_TRUE(MimeTypes::IsCompressible(MimeTypes::ForFileName(file))) << file;
    }
    // PNG data is already deflated inside, so another pass would cost time and save next to
    // nothing.
    for (std::string_view file : {"a.png", "a.ico", "a.bin"}) {
        EXPECT_FALSE(MimeTypes::IsCompressible(MimeTypes::ForFileName(file))) << file;
    }
}

}  // namespace
}  // namespace lifelong
