// Windows states a processor's temperature only to privileged programs (its
// WMI thermal zone, a driver's): none is read.

#include "system/temperature.h"

TemperatureFiles read_temperature_files(const std::string&, const std::vector<int>&)
{
    return {};
}

std::map<int, TemperatureSource> find_temperature_sources(const std::vector<int>&)
{
    return {};
}

double read_temperature(const TemperatureSource&)
{
    return -1;
}
