// The setting on POSIX systems: Linux's files, macOS's sysctl, the BSDs'
// uname.
//
// Facts relied on:
// - uname() gives every system's name and release, without /proc.
// - Linux: /etc/os-release; /sys/hypervisor/type (Xen), DMI's
//   /sys/class/dmi/id/sys_vendor and product_name; cpufreq's
//   /sys/devices/system/cpu/cpufreq/policyN/ (an empty cpufreq folder where
//   the host holds the clock), cpufreq/boost (acpi-cpufreq, amd-pstate) or
//   intel_pstate/no_turbo; /sys/firmware/acpi/platform_profile;
//   /sys/class/power_supply/*/type with online (Mains) or status (Battery);
//   /sys/devices/system/cpu/smt/control; /proc/cpuinfo's microcode;
//   /sys/devices/system/cpu/vulnerabilities/*; /proc/meminfo's MemTotal.
//   All of it is absent in an empty root, and then unknown.
// - macOS: sysctl kern.osproductversion, kern.osversion, kern.osrelease,
//   kern.hv_vmm_present and hw.memsize; its power state needs frameworks the
//   cross build lacks. FreeBSD: kern.osrelease, kern.vm_guest ("none" on
//   bare metal) and hw.physmem; uname names the system.

#include "system/setting.h"

#include <sys/utsname.h>

#include <cstdint>

#include "system/cpuid.h"
#include "system/file_text.h"
#include "system/machine.h"

LinuxSettingFiles read_linux_setting_files(const std::string& root)
{
    LinuxSettingFiles f;
    const std::string cpu = root + "/sys/devices/system/cpu/";
    f.os_release = file_text(root + "/etc/os-release");
    f.hypervisor_type = file_text(root + "/sys/hypervisor/type");
    f.dmi_vendor = file_text(root + "/sys/class/dmi/id/sys_vendor");
    f.dmi_product = file_text(root + "/sys/class/dmi/id/product_name");
    for (const std::string& policy : names_in(cpu + "cpufreq")) {
        if (!policy.starts_with("policy"))
            continue;
        std::map<std::string, std::string> files;
        for (const char* name : {"affected_cpus", "related_cpus", "scaling_driver", "scaling_governor",
                                 "energy_performance_preference", "scaling_max_freq", "cpuinfo_max_freq"})
            files[name] = file_text(cpu + "cpufreq/" + policy + "/" + name);
        f.policies.push_back(files);
    }
    f.boost = file_text(cpu + "cpufreq/boost");
    f.no_turbo = file_text(cpu + "intel_pstate/no_turbo");
    f.platform_profile = file_text(root + "/sys/firmware/acpi/platform_profile");
    const std::string supplies = root + "/sys/class/power_supply/";
    for (const std::string& supply : names_in(supplies))
        f.supplies.push_back({file_text(supplies + supply + "/type"), file_text(supplies + supply + "/online"),
                              file_text(supplies + supply + "/status")});
    f.smt_control = file_text(cpu + "smt/control");
    f.cpuinfo = file_text(root + "/proc/cpuinfo");
    for (const std::string& name : names_in(cpu + "vulnerabilities"))
        f.vulnerabilities[name] = file_text(cpu + "vulnerabilities/" + name);
    f.meminfo = file_text(root + "/proc/meminfo");
    return f;
}

Setting read_setting(const Machine& machine)
{
    Setting s;
    utsname names{};
    const bool named = uname(&names) == 0;
#ifdef PRIMEBENCH_HAVE_SYSCTLBYNAME
    std::map<std::string, std::string> values;
    for (const char* name : {"kern.osproductversion", "kern.osversion", "kern.osrelease", "kern.vm_guest"})
        values[name] = sysctl_text(name);
    for (const char* name : {"kern.hv_vmm_present", "hw.memsize", "hw.physmem", "hw.cpufrequency", "hw.clockrate"})
        if (const int64_t n = sysctl_number(name); n >= 0)
            values[name] = std::to_string(n);
    s = setting_from_sysctl(values);
#else
    LinuxSettingFiles files = read_linux_setting_files("");
    if (named)
        files.kernel = names.release;
    s = setting_from_linux(files, machine.cpu_numbers);
#endif
    // Where no file names the system (the BSDs, an empty root): uname's.
    if (s.system.empty() && named) {
        s.system = names.sysname;
        if (s.kernel.empty())
            s.kernel = names.release;
    }
    if (s.smt.empty())
        s.smt = smt_of(machine);
    s.hypervisor_bit = cpuid_hypervisor(s.hypervisor);
    return s;
}
