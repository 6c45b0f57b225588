// A screen being built from the content in parts (the layout, the catalogues, the checks), for a
// host that spreads the build over several tasks (the page); Content::Build runs every part at once.
#pragma once

#include <optional>

#include "content/ContentError.h"

namespace lifelong {

class ContentBuilding {
public:
    virtual ~ContentBuilding() = default;

    // Builds the next part; false once nothing remains, at the end or at the first mistake.
    virtual bool Step() = 0;
    // The first mistake met so far.
    virtual std::optional<ContentError> Error() const = 0;
};

}  // namespace lifelong
