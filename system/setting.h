#pragma once
// The machine's setting: what, beside the processor, makes two results of
// one processor differ. The system and its kernel, the hypervisor, the
// clock's policy (driver, governor, energy-performance preference, the
// highest clock allowed and the hardware's, boost, the platform's profile),
// AC or battery, SMT, the microcode, the kernel's mitigations and the
// memory. Each item is read from where the system states it, and is unknown
// ("" or -1, or empty) where it does not: never guessed. Read before a run's
// clock starts, as its load is.
//
// The parsing is pure functions over the text the systems give, tested from
// files (tests/unit/setting_test.cpp); reading them is the platform's file.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Machine;

// One policy of the clock, and the CPUs (of this process's) it holds for;
// CPUs whose policies say the same share one.
struct ClockPolicy {
    std::vector<int> cpus;
    std::string driver, governor, preference; // preference: energy_performance_preference
    int64_t max_khz = -1;                      // the highest clock the policy allows
    int64_t hardware_max_khz = -1;             // and the hardware's
};

struct Vulnerability {
    std::string name;
    std::string state; // "Not affected", "Mitigation", "Vulnerable", "Unknown"
};

struct Setting {
    std::string system, version; // the operating system's name and version
    std::string kernel;          // its kernel's release
    std::string wine;            // Wine's version, where the program runs under it
    int hypervisor_bit = -1;     // CPUID's: 1 or 0 on x86, -1 elsewhere
    std::string hypervisor;      // CPUID's hypervisor vendor
    std::string virtual_machine; // what the system itself says of one
    std::vector<ClockPolicy> clock_policies;
    int boost = -1; // 1 on, 0 off
    std::string platform_profile;
    int on_battery = -1; // 1 on battery, 0 on AC
    std::string power_scheme;
    std::string smt; // "on", "off", "forceoff", "notsupported", "notimplemented"
    std::string microcode;
    std::vector<Vulnerability> vulnerabilities;
    int64_t memory_bytes = -1;
    // The clock the system states, in MHz, by CPU (-1: for every CPU): the
    // hardware's highest, where cpufreq gives it, else /proc/cpuinfo's;
    // Windows' and macOS's one figure. Never the clock a core runs at.
    std::map<int, double> stated_mhz;
};

// The clock the system states for `cpu`; -1 where it states none.
double stated_mhz_of(const Setting& setting, int cpu);

// What this system states of the setting, now, for the CPUs of `machine`.
Setting read_setting(const Machine& machine);

// How many of the kernel's vulnerabilities are in each state, by state.
std::map<std::string, int> vulnerability_states(const Setting& setting);

// What in the setting keeps the processor from its full speed, each in a
// few words: boost off; on battery; an energy-performance preference of
// power; the powersave governor under a driver where it means the lowest
// clock.
std::vector<std::string> setting_cautions(const Setting& setting);

// What Linux states, as its files give it: /etc/os-release, the kernel's
// release, /sys/hypervisor/type, DMI's sys_vendor and product_name, each
// cpufreq policy's files (policyN: affected_cpus, scaling_driver,
// scaling_governor, energy_performance_preference, scaling_max_freq,
// cpuinfo_max_freq), cpufreq/boost, intel_pstate/no_turbo, the ACPI
// platform_profile, each power supply's type with its online or status,
// smt/control, /proc/cpuinfo, each vulnerabilities/ file and /proc/meminfo.
struct PowerSupply {
    std::string type, online, status;
};
struct LinuxSettingFiles {
    std::string os_release, kernel, hypervisor_type, dmi_vendor, dmi_product;
    std::vector<std::map<std::string, std::string>> policies;
    std::string boost, no_turbo, platform_profile;
    std::vector<PowerSupply> supplies;
    std::string smt_control, cpuinfo, meminfo;
    std::map<std::string, std::string> vulnerabilities;
};
// Reads them under `root`: "/" on the machine, a captured tree in the tests.
LinuxSettingFiles read_linux_setting_files(const std::string& root);
// The setting they state, for the CPUs of `allowed`.
Setting setting_from_linux(const LinuxSettingFiles& files, const std::vector<int>& allowed);

// SMT as the topology shows it, where the system does not state it: "on"
// where a core has more than one CPU, "one CPU a core" where none has, ""
// where the cores are unknown.
std::string smt_of(const Machine& machine);

// What macOS and FreeBSD state through sysctl, by name:
// kern.osproductversion, kern.osversion, kern.osrelease,
// kern.hv_vmm_present, hw.memsize, hw.cpufrequency (macOS); kern.vm_guest,
// hw.physmem, hw.clockrate (FreeBSD).
Setting setting_from_sysctl(const std::map<std::string, std::string>& values);
// A captured `sysctl NAME...` output ("kern.osproductversion: 14.2"), by name.
std::map<std::string, std::string> parse_sysctl_lines(std::string_view text);
