// localStorage in memory, as an older page left it, for the tests that move a life out of it:
// byte-exact keys and values, in key order.
#pragma once

#include <map>
#include <string>

#include "platform/web/BrowserStorage.h"

namespace lifelong {

class FakeBrowserStorage : public BrowserStorage {
public:
    int Count() const override { return static_cast<int>(items_.size()); }
    std::optional<std::string> Key(int index) const override;
    std::optional<std::string> Get(std::string_view key) const override;

    void Set(std::string_view key, std::string_view value) { items_.insert_or_assign(std::string(key), std::string(value)); }

private:
    std::map<std::string, std::string, std::less<>> items_;
};

}  // namespace lifelong
