// The core reaching up into a subsystem.
#include "career/Job.h"
