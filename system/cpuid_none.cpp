#include "system/cpuid.h"

// No CPUID on this architecture: the system names the processor.
std::string cpuid_brand()
{
    return "";
}

int cpuid_hypervisor(std::string&)
{
    return -1;
}
