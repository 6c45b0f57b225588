// Gzip for the responses httplib leaves alone (it does not compress application/wasm, the
// largest file of the build), and reading whether a client takes gzip at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lifelong {

class GzipEncoding {
public:
    // Reads an Accept-Encoding value: gzip (or *) listed without q=0.
    static bool IsAccepted(std::string_view acceptEncoding);
    // The gzip stream of `data`; empty only if zlib fails.
    static std::optional<std::string> Compress(std::string_view data);
};

}  // namespace lifelong
