// The page's localStorage behind BrowserStorage. Keys and values cross as UTF-8 with their
// length, so a NUL inside one survives. Natively there is no page: it holds nothing and
// refuses every write.
#pragma once

#include "platform/web/BrowserStorage.h"

namespace lifelong {

class PageStorage : public BrowserStorage {
public:
    // Asks the browser, once a page, to keep the storage from being evicted (some ask the player).
    PageStorage();

    int Count() const override;
    std::optional<std::string> Key(int index) const override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    bool Remove(std::string_view key) override;
};

}  // namespace lifelong
