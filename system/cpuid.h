#pragma once
// What an x86 processor says of itself through CPUID, on every system:
// built for x86 targets only (cpuid_x86.cpp), unknown everywhere else
// (cpuid_none.cpp).

#include <string>

std::string cpuid_brand();

// CPUID's hypervisor bit (leaf 1, ECX bit 31): 1 or 0, and where it is set
// the hypervisor's vendor (leaf 0x40000000: "KVMKVMKVM", "Microsoft Hv",
// "VMwareVMware"); -1 where the target is not x86.
int cpuid_hypervisor(std::string& vendor);
