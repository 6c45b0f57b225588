// The platform reaching up into the core.
#include "core/GameManager.h"
// Its own folder and the standard library are fine.
#include "platform/Screen.h"
#include <string>
