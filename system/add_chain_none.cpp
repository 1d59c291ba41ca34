// No chain on this architecture or compiler: the clock is not measured.

#include "system/core_clock.h"

bool add_chain(uint64_t)
{
    return false;
}
