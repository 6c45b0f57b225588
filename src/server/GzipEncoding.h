// Gzip made at request time, for a file of the served folder that has no stored gzip body beside
// it (the build stores one for each of its files, so this serves hand-made folders and tests).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lifelong {

class GzipEncoding {
public:
    // The gzip stream of `data`; empty only if zlib fails.
    static std::optional<std::string> Compress(std::string_view data);
};

}  // namespace lifelong
