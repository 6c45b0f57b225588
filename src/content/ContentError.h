// A mistake in the content: which file, which entry, which field, and what is wrong.
#pragma once

#include <string>

namespace lifelong {

struct ContentError {
    std::string file;
    std::string entry;
    std::string field;
    std::string problem;

    // "layout.json: entry \"Screen/TopBar\": field \"label\": expected a string"
    std::string Message() const;
};

}  // namespace lifelong
