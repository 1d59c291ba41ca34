// The setting from Linux's files, captured or written from the kernel's
// documentation (setting/README), and from macOS's sysctl lines: what each
// states, read as the program reads it, and its cautions.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "system/file_text.h"
#include "system/setting.h"

namespace {

// SETTING_INPUTS is a macro that names the directory holding the captured Linux trees and the
// sysctl file.
const std::string INPUTS = SETTING_INPUTS;

// The setting in one line: each item, "-" where it is not stated.
std::string summary(const Setting& s)
{
    // Empty text prints as "-", so an item that is not stated still keeps its place, and each
    // expected string can be compared field by field.
    const auto or_dash = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
    std::string text = or_dash(s.system) + " " + or_dash(s.version) + "; " + or_dash(s.virtual_machine) + ";";
    // A setting with no clock policy at all shows a single "-" in place of the bracketed groups.
    if (s.clock_policies.empty())
        text += " -";
    for (const ClockPolicy& p : s.clock_policies) {
        text += " [";
        for (const int cpu : p.cpus)
            text += std::to_string(cpu) + " ";
        // Each policy shows max_khz/hardware_max_khz; for example, CPU 1 in
        // amd-acpi-cpufreq-powersave shows 2200000/3400000.
        text += p.driver + " " + p.governor + " " + or_dash(p.preference) + " " + std::to_string(p.max_khz) + "/" +
                std::to_string(p.hardware_max_khz) + "]";
    }
    // Numbers print as they are, so -1 appears where a value was not read: the no-such-tree row
    // has -1 for boost, battery and memory.
    text += "; boost " + std::to_string(s.boost) + ", profile " + or_dash(s.platform_profile) + ", battery " +
            std::to_string(s.on_battery) + ", smt " + or_dash(s.smt) + ", microcode " + or_dash(s.microcode) + ";";
    // Only vulnerabilities in a state other than "Not affected" are named, but the count covers
    // every listed one: kvm-xeon names 5 and lists 19.
    for (const Vulnerability& v : s.vulnerabilities)
        if (v.state != "Not affected")
            text += " " + v.name + " " + v.state + ",";
    return text + " " + std::to_string(s.vulnerabilities.size()) + " listed; " + std::to_string(s.memory_bytes);
}

TEST(Setting, FromLinuxFiles)
{
    const struct {
        const char* tree;
        std::vector<int> allowed;
        std::string setting;
        // The cautions are compared as a whole vector, so both their wording and their order must
        // match.
        std::vector<std::string> cautions;
    } rows[] = {
        {"kvm-xeon", {0, 1},
         "Debian GNU/Linux 12 (bookworm); -; -; boost -1, profile -, battery -1, smt notsupported, microcode 0x1; "
         "indirect_target_selection Mitigation, retbleed Vulnerable, spec_store_bypass Vulnerable, spectre_v1 "
         "Mitigation, spectre_v2 Mitigation, 19 listed; 25276018688",
         {}},
        {"intel-laptop-on-battery", {0, 1, 2, 3},
         "Fedora Linux 40 (Workstation Edition); -; [0 1 2 3 intel_pstate powersave balance_power 4700000/4700000]; "
         "boost 1, profile low-power, battery 1, smt on, microcode 0x4121; spectre_v2 Mitigation, 2 listed; 16537600000",
         {"it runs on battery"}},
        {"amd-acpi-cpufreq-powersave", {1, 2},
         "Ubuntu 22.04.4 LTS (Jammy Jellyfish); -; [1 acpi-cpufreq powersave - 2200000/3400000] [2 acpi-cpufreq "
         "performance - 3400000/3400000]; boost 0, profile -, battery 0, smt off, microcode -; l1tf Mitigation, "
         "retbleed Vulnerable, spec_rstack_overflow Mitigation, 3 listed; -1",
         {"boost is off", "the powersave governor under acpi-cpufreq holds the lowest clock"}},
        {"amd-pstate-epp-power", {},
         "- -; -; [0 amd-pstate-epp powersave power 5000000/5000000]; boost 1, profile -, battery -1, smt -, microcode -; "
         "0 listed; -1",
         {"the energy-performance preference is power"}},
        {"intel-passive", {},
         "- -; -; [0 intel_cpufreq schedutil - 3900000/4200000]; boost 0, profile -, battery -1, smt -, microcode -; 0 "
         "listed; -1",
         {"boost is off"}},
        {"no-such-tree", {}, "- -; -; -; boost -1, profile -, battery -1, smt -, microcode -; 0 listed; -1", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tree);
        // Each row reads one tree and passes its allowed CPUs. In amd-acpi-cpufreq-powersave, the
        // allowed {1, 2} match the only two policies in its expected line, and rows with no
        // allowed CPUs show a policy for CPU 0.
        const Setting s = setting_from_linux(read_linux_setting_files(INPUTS + "/" + row.tree), row.allowed);
        EXPECT_EQ(summary(s), row.setting);
        EXPECT_EQ(setting_cautions(s), row.cautions);
    }
}

TEST(Setting, FromMacosSysctl)
{
    // The macOS case goes through the sysctl line parser. Its kernel release is checked separately
    // because summary does not print it.
    const Setting s = setting_from_sysctl(parse_sysctl_lines(file_text(INPUTS + "/macos.sysctl")));
    EXPECT_EQ(summary(s), "macOS 14.2.1 (23C71); -; -; boost -1, profile -, battery -1, smt -, microcode -; 0 listed; 17179869184");
    EXPECT_EQ(s.kernel, "23.2.0");
    // These pairs are given directly, with no file. The expected line shows kern.vm_guest as the
    // virtual machine and hw.physmem as the memory, while the system and version stay "-".
    const Setting freebsd =
        setting_from_sysctl({{"kern.osrelease", "14.0-RELEASE"}, {"kern.vm_guest", "kvm"}, {"hw.physmem", "8573001728"}});
    EXPECT_EQ(summary(freebsd), "- -; kvm; -; boost -1, profile -, battery -1, smt -, microcode -; 0 listed; 8573001728");
}

// The clock each states: cpufreq's highest over /proc/cpuinfo's, by CPU; one
// for all from a sysctl; none for a CPU it does not name.
TEST(Setting, TheClockItStates)
{
    const Setting kvm = setting_from_linux(read_linux_setting_files(INPUTS + "/kvm-xeon"), {}),
                  laptop = setting_from_linux(read_linux_setting_files(INPUTS + "/intel-laptop-on-battery"), {}),
                  mac = setting_from_sysctl(parse_sysctl_lines(file_text(INPUTS + "/macos.sysctl")));
    // The laptop's CPU 0 policy states 4700000 kHz, which gives 4700 MHz. kvm gives 2599.998 for
    // CPU 1 and -1 for CPU 2, which it does not name. A lone hw.clockrate of 2994 gives 2994 for
    // CPU 0.
    EXPECT_EQ(std::vector<double>({stated_mhz_of(kvm, 1), stated_mhz_of(kvm, 2), stated_mhz_of(laptop, 0), stated_mhz_of(mac, 3),
                                   stated_mhz_of(setting_from_sysctl({{"hw.clockrate", "2994"}}), 0)}),
              std::vector<double>({2599.998, -1, 4700, 3200, 2994}));
}

} // namespace
