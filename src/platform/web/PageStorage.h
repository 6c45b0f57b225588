// The page's localStorage behind BrowserStorage, read once for the life an older page kept
// there. Keys and values cross as UTF-8 with their length, so a NUL inside one survives.
// Natively there is no page: it holds nothing.
#pragma once

#include "platform/web/BrowserStorage.h"

namespace lifelong {

class PageStorage : public BrowserStorage {
public:
    int Count() const override;
    std::optional<std::string> Key(int index) const override;
    std::optional<std::string> Get(std::string_view key) const override;
};

}  // namespace lifelong
