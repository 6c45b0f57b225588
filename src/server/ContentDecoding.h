// Decodes a stored gzip or Brotli body, to check it is the file it stands beside before it is
// ever sent: a body left over from another build of the file is never served in its place.
// Decoding stops past `mostBytes`, so a crafted body cannot make the server hold more than that.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lifelong {

class ContentDecoding {
public:
    // The decoded bytes; nothing when the body is not one whole stream of the coding or decodes
    // to more than `mostBytes`.
    static std::optional<std::string> Gunzip(std::string_view body, std::size_t mostBytes);
    static std::optional<std::string> Unbrotli(std::string_view body, std::size_t mostBytes);
    // Whether `body` in `coding` ("gzip", "br") decodes to exactly `file`.
    static bool DecodesTo(std::string_view coding, std::string_view body, std::string_view file);
};

}  // namespace lifelong
