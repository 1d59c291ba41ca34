// The setting from what the systems state: pure functions of their text.

#include "system/setting.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

#include "system/machine.h"
#include "system/text.h"

namespace {

// os-release's value: unquoted, its backslash escapes resolved.
std::string shell_value(std::string_view value)
{
    // Trimming first lets the quote test see the value's real ends, so `NAME="Arch Linux"`
    // followed by a newline still loses its quotes.
    value = trimmed(value);
    // Two characters at least, so a value that is one lone quote is kept as it is rather than cut
    // to a negative length.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    std::string text;
    for (size_t i = 0; i < value.size(); ++i)
        text += value[i] == '\\' && i + 1 < value.size() ? value[++i] : value[i];
    return text;
}

// A cpufreq policy's CPUs: affected_cpus is "0 1 2 3", related_cpus the same.
std::vector<int> policy_cpus(const std::map<std::string, std::string>& files)
{
    // affected_cpus is preferred; related_cpus is read only when the former is blank.
    std::string list = field(files, "affected_cpus");
    if (trimmed(list).empty())
        list = field(files, "related_cpus");
    std::vector<int> cpus;
    // Each pass trims before take_number, and the loop ends at the first token it gives a negative
    // for, keeping the numbers read so far.
    for (std::string_view rest = trimmed(list); !rest.empty(); rest = trimmed(rest)) {
        const int64_t cpu = take_number(rest);
        if (cpu < 0)
            break;
        cpus.push_back(static_cast<int>(cpu));
    }
    return cpus;
}

std::vector<ClockPolicy> clock_policies(const std::vector<std::map<std::string, std::string>>& policies,
                                        const std::vector<int>& allowed)
{
    std::vector<ClockPolicy> merged;
    for (const auto& files : policies) {
        // The fields go in ClockPolicy's declared order; a frequency whose file is missing keeps
        // number_of's negative result, which the rest of the code reads as unknown.
        ClockPolicy p{{},
                      first_word(field(files, "scaling_driver")),
                      first_word(field(files, "scaling_governor")),
                      first_word(field(files, "energy_performance_preference")),
                      number_of(field(files, "scaling_max_freq")),
                      number_of(field(files, "cpuinfo_max_freq"))};
        // An empty `allowed` keeps every CPU of the policy; otherwise only the allowed ones stay.
        for (const int cpu : policy_cpus(files))
            if (allowed.empty() || std::find(allowed.begin(), allowed.end(), cpu) != allowed.end())
                p.cpus.push_back(cpu);
        // A policy is dropped when none of its CPUs are allowed, or when it names neither driver
        // nor governor.
        if (p.cpus.empty() || (p.driver.empty() && p.governor.empty()))
            continue;
        const auto same = [&](const ClockPolicy& q) {
            // CPUs are left out of the comparison, so policy0 with CPUs 0-3 and policy4 with CPUs
            // 4-7 and the same settings merge into one entry for 0-7, while cores with a different
            // hardware maximum stay separate.
            return std::tie(q.driver, q.governor, q.preference, q.max_khz, q.hardware_max_khz) ==
                   std::tie(p.driver, p.governor, p.preference, p.max_khz, p.hardware_max_khz);
        };
        const auto it = std::find_if(merged.begin(), merged.end(), same);
        if (it == merged.end())
            merged.push_back(p);
        else
            it->cpus.insert(it->cpus.end(), p.cpus.begin(), p.cpus.end());
    }
    // Merging appends in the order policies came, so each list is sorted only here.
    for (ClockPolicy& p : merged)
        std::sort(p.cpus.begin(), p.cpus.end());
    return merged;
}

int boost_of(std::string_view cpufreq_boost, std::string_view no_turbo)
{
    const std::string boost = first_word(cpufreq_boost), off = first_word(no_turbo);
    // cpufreq/boost decides when it holds 0 or 1; only otherwise is no_turbo read, inverted:
    // no_turbo "1" means boost 0.
    if (boost == "1" || boost == "0")
        return boost == "1";
    if (off == "1" || off == "0")
        return off == "0";
    return -1;
}

// Each processor's "cpu MHz", by its "processor" number.
std::map<int, double> cpuinfo_mhz(std::string_view cpuinfo)
{
    std::map<int, double> mhz;
    int processor = -1;
    // A "cpu MHz" line belongs to the last "processor" line above it; one before any processor
    // line, or not above zero, is skipped. "processor : 3" then "cpu MHz : 2400.000" gives mhz[3]
    // = 2400.
    for (const auto& [key, value] : lines_of(cpuinfo, ':')) {
        if (key == "processor")
            processor = static_cast<int>(number_of(value));
        else if (key == "cpu MHz" && processor >= 0 && std::atof(value.c_str()) > 0)
            mhz[processor] = std::atof(value.c_str());
    }
    return mhz;
}

std::string microcode_of(std::string_view cpuinfo)
{
    return first_word(field(fields_of(cpuinfo, ':'), "microcode"));
}

// On AC where any mains supply is online; on battery where none is and a
// battery discharges; else unknown.
int on_battery_of(const std::vector<PowerSupply>& supplies)
{
    bool mains_online = false, discharging = false;
    for (const PowerSupply& s : supplies) {
        mains_online = mains_online || (first_word(s.type) == "Mains" && first_word(s.online) == "1");
        discharging = discharging || (first_word(s.type) == "Battery" && first_word(s.status) == "Discharging");
    }
    // Mains online wins over a discharging battery, and a system with no supplies listed gives -1.
    return mains_online ? 0 : discharging ? 1 : -1;
}

int64_t meminfo_bytes(std::string_view meminfo)
{
    const int64_t kib = number_of(field(fields_of(meminfo, ':'), "MemTotal"));
    // MemTotal is taken as KiB: 16 becomes 16384 bytes; a negative reading stays -1.
    return kib < 0 ? -1 : kib * 1024;
}

// os-release's name and version ("12 (bookworm)"), or its VERSION_ID.
std::pair<std::string, std::string> parse_os_release(std::string_view text)
{
    const auto fields = fields_of(text, '=');
    // VERSION, the longer form, is preferred; VERSION_ID is used only when VERSION is empty.
    std::string version = shell_value(field(fields, "VERSION"));
    if (version.empty())
        version = shell_value(field(fields, "VERSION_ID"));
    return {shell_value(field(fields, "NAME")), version};
}

// A vulnerabilities/ file's state: the text before its first colon, a
// leading "KVM: " (the host's word, which a guest's kernel passes on) left out.
std::string parse_vulnerability(std::string_view text)
{
    text = trimmed(text);
    if (text.starts_with("KVM: "))
        text.remove_prefix(5);
    // With no colon find gives npos and the whole text is kept: "Not affected" stays, "Mitigation:
    // PTI" gives "Mitigation", "KVM: Mitigation: VMX disabled" gives "Mitigation".
    return std::string(trimmed(text.substr(0, text.find(':'))));
}

} // namespace

Setting setting_from_linux(const LinuxSettingFiles& f, const std::vector<int>& allowed)
{
    Setting s;
    std::tie(s.system, s.version) = parse_os_release(f.os_release);
    s.kernel = first_word(f.kernel);
    // The system's own word on a virtual machine: Xen's /sys/hypervisor,
    // else DMI's vendor and product, where the firmware names them.
    s.virtual_machine = first_word(f.hypervisor_type);
    if (s.virtual_machine.empty()) {
        const std::string vendor(trimmed(f.dmi_vendor)), product(trimmed(f.dmi_product));
        // The space goes in only when both are given: "QEMU" and "Standard PC" give "QEMU Standard
        // PC", a vendor alone gives just the vendor.
        s.virtual_machine = vendor + (vendor.empty() || product.empty() ? "" : " ") + product;
    }
    s.clock_policies = clock_policies(f.policies, allowed);
    s.boost = boost_of(f.boost, f.no_turbo);
    s.platform_profile = first_word(f.platform_profile);
    s.on_battery = on_battery_of(f.supplies);
    s.smt = first_word(f.smt_control);
    s.microcode = microcode_of(f.cpuinfo);
    // cpuinfo's figures go in first so the cpufreq hardware maximum below overwrites them:
    // cpuinfo's 1800 MHz for CPU 0 becomes 4200 when cpuinfo_max_freq is 4200000 kHz; CPUs outside
    // the allowed policies keep cpuinfo's value.
    s.stated_mhz = cpuinfo_mhz(f.cpuinfo);
    for (const ClockPolicy& p : s.clock_policies)
        for (const int cpu : p.cpus)
            if (p.hardware_max_khz > 0)
                s.stated_mhz[cpu] = static_cast<double>(p.hardware_max_khz) / 1000;
    // A file whose state parses to empty adds no entry.
    for (const auto& [name, text] : f.vulnerabilities)
        if (const std::string state = parse_vulnerability(text); !state.empty())
            s.vulnerabilities.push_back({name, state});
    s.memory_bytes = meminfo_bytes(f.meminfo);
    return s;
}

std::map<std::string, std::string> parse_sysctl_lines(std::string_view text)
{
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : fields_of(text, ':'))
        values[name] = std::string(trimmed(value));
    return values;
}

Setting setting_from_sysctl(const std::map<std::string, std::string>& values)
{
    Setting s;
    const std::string version = field(values, "kern.osproductversion"), build = field(values, "kern.osversion");
    // The system is called macOS only when kern.osproductversion is given, with the build appended
    // in parentheses when there is one.
    if (!version.empty()) {
        s.system = "macOS";
        s.version = version + (build.empty() ? "" : " (" + build + ")");
    }
    s.kernel = field(values, "kern.osrelease");
    // macOS's word on a virtual machine, or FreeBSD's (its guest's kind).
    const std::string vmm = field(values, "kern.hv_vmm_present"), guest = field(values, "kern.vm_guest");
    // kern.hv_vmm_present "1" wins; otherwise kern.vm_guest counts unless it is "none", and an
    // absent one, as on macOS, leaves "".
    s.virtual_machine = vmm == "1" ? "a virtual machine (kern.hv_vmm_present)" : guest != "none" ? guest : "";
    // macOS's in hertz, where it has one (not on Apple's own processors);
    // FreeBSD's in MHz.
    if (const int64_t hz = number_of(field(values, "hw.cpufrequency")); hz > 0)
        s.stated_mhz[-1] = static_cast<double>(hz) / 1e6;
    else if (const int64_t mhz = number_of(field(values, "hw.clockrate")); mhz > 0)
        s.stated_mhz[-1] = static_cast<double>(mhz);
    s.memory_bytes = number_of(field(values, "hw.memsize"));
    if (s.memory_bytes < 0)
        s.memory_bytes = number_of(field(values, "hw.physmem"));
    return s;
}

std::map<std::string, int> vulnerability_states(const Setting& setting)
{
    std::map<std::string, int> states;
    for (const Vulnerability& v : setting.vulnerabilities)
        ++states[v.state];
    return states;
}

double stated_mhz_of(const Setting& setting, int cpu)
{
    // A CPU's own figure comes first, then the one for every CPU under -1, then -1 when neither is
    // there.
    auto it = setting.stated_mhz.find(cpu);
    if (it == setting.stated_mhz.end())
        it = setting.stated_mhz.find(-1);
    return it == setting.stated_mhz.end() ? -1 : it->second;
}

std::string smt_of(const Machine& machine)
{
    if (machine.core_cpus.empty())
        return "";
    // One core with two CPUs is enough for "on".
    const bool shared = std::any_of(machine.core_cpus.begin(), machine.core_cpus.end(),
                                    [](const Core& core) { return core.cpus.size() > 1; });
    return shared ? "on" : "one CPU a core";
}

std::vector<std::string> setting_cautions(const Setting& s)
{
    std::vector<std::string> cautions;
    if (s.boost == 0)
        cautions.push_back("boost is off");
    if (s.on_battery == 1)
        cautions.push_back("it runs on battery");
    for (const ClockPolicy& p : s.clock_policies) {
        if (p.preference == "power")
            cautions.push_back("the energy-performance preference is power");
        // In intel_pstate's and amd-pstate's active modes powersave is their
        // normal default; under the others it holds the lowest clock.
        if (p.governor == "powersave" && p.driver != "intel_pstate" && p.driver != "amd-pstate-epp")
            cautions.push_back("the powersave governor under " + p.driver + " holds the lowest clock");
    }
    // Several policies can add the same caution, so sorting lets unique drop the repeats and gives
    // a fixed order.
    std::sort(cautions.begin(), cautions.end());
    cautions.erase(std::unique(cautions.begin(), cautions.end()), cautions.end());
    return cautions;
}
