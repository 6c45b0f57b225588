// What the saved-game store asks of the browser's storage: a flat map of text keys to text
// values, read by index and by key. A write the browser refuses (quota, storage turned off)
// reports false and changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lifelong {

class BrowserStorage {
public:
    virtual ~BrowserStorage() = default;

    virtual int Count() const = 0;
    // The key at `index` (0 .. Count() - 1), in the browser's own order; nothing past the end.
    virtual std::optional<std::string> Key(int index) const = 0;
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    virtual bool Remove(std::string_view key) = 0;
};

}  // namespace lifelong
