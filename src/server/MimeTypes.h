// The Content-Type of each kind of file in the browser build, and which of them are worth
// compressing.
#pragma once

#include <string_view>

namespace lifelong {

class MimeTypes {
public:
    // By the file name's extension, ignoring case; application/octet-stream when unknown.
    static std::string_view ForFileName(std::string_view fileName);
    // Text-like types shrink well with gzip; images and unknown bytes do not.
    static bool IsCompressible(std::string_view mimeType);
};

}  // namespace lifelong
