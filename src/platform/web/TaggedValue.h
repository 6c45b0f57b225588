// A saved value as the page's storage keeps it: text tagged with its type ("i:5", "f:3000",
// "s:text"); a float keeps its exact bits, a NaN other than the usual one as "f:nan:<bits>".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

namespace lifelong {

class TaggedValue {
public:
    // "i:5" -> 5; a text that is no tagged value gives nothing.
    static std::optional<StoredValue> Decode(std::string_view text);
    static std::string Encode(const StoredValue& value);
};

}  // namespace lifelong
