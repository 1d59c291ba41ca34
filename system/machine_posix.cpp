// The machine on POSIX systems.
//
// Facts relied on:
// - macOS names its processor in sysctl machdep.cpu.brand_string, FreeBSD in
//   hw.model (on macOS that is the Mac's model, read only after the first).
// - Linux on ARM names no processor: /proc/cpuinfo gives each core's
//   implementer and part numbers, the device tree the board's model. Under
//   qemu-user a program reads the host's /proc/cpuinfo, which has no such
//   numbers on an x86 host, and so names nothing.

#include "system/machine.h"

#include <unistd.h>

#include "system/arm_cores.h"
#include "system/cpuid.h"
#include "system/file_text.h"

std::string cpu_name()
{
    for (const std::string& name : {cpuid_brand(), sysctl_text("machdep.cpu.brand_string"), sysctl_text("hw.model"),
                                    arm_cpu_name(file_text("/proc/cpuinfo"), file_text("/proc/device-tree/model"))})
        if (!name.empty())
            return name;
    return "unknown";
}

std::string host_name()
{
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? name : "";
}
