// What the page reads of localStorage, where older versions of the page kept the saved life: a
// flat map of text keys to text values, read by index and by key. The game no longer writes it.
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
};

}  // namespace lifelong
