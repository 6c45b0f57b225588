// The content parsed a JSON file at a time, for a host that spreads the read over several tasks
// (the page); Content::Parse reads every file at once this way.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "content/Content.h"

namespace lifelong {

class ContentReading {
public:
    // Reads `source`, which must outlive the reading.
    explicit ContentReading(const ContentSource& source);
    ~ContentReading();

    // Reads the files up to and with the next JSON file; false once every file is read or at
    // the first mistake.
    bool Step();
    // The content, or the first mistake; after Step returned false, and once.
    std::variant<Content, ContentError> Finish();

private:
    using Files = std::map<std::string, std::string, std::less<>>;
    const Files& files_;
    Files::const_iterator next_;
    std::unique_ptr<Content> content_;
    std::optional<ContentError> error_;
};

}  // namespace lifelong
