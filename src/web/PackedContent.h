// The content folder packed into the program (generated at build time by tools/pack-content).
#pragma once

#include "content/ContentSource.h"

namespace lifelong {

ContentSource PackedContent();

}  // namespace lifelong
