// A subsystem on the core and the platform: fine.
#include "core/GameManager.h"
#include "platform/Screen.h"
