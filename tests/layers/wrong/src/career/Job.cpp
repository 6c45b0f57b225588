// A subsystem reaching into another.
#include "family/Person.h"
