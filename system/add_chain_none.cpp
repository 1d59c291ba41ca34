// No chain on this architecture or compiler: the clock is not measured.

#include "system/clock_probe.h"

bool add_chain(uint64_t)
{
    return false;
}
