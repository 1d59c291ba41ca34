// The temperature files on POSIX systems: Linux's hwmon and thermal zones
// (system/temperature.h says which); none elsewhere, whose folders are not
// there.
//
// Facts relied on: /sys/class/hwmon/hwmonN/name, tempK_label and
// tempK_input; /sys/devices/system/cpu/cpuN/topology/physical_package_id and
// core_id, cpuN/cache/indexK/level and shared_cpu_list;
// /sys/class/thermal/thermal_zoneN/type and temp. Each is readable without
// privilege, and absent where the kernel has no such sensor.

#include "system/temperature.h"

#include "system/file_text.h"
#include "system/text.h"

TemperatureFiles read_temperature_files(const std::string& root, const std::vector<int>& cpus)
{
    TemperatureFiles f;
    const std::string hwmon = root + "/sys/class/hwmon/";
    for (const std::string& name : names_in(hwmon)) {
        Hwmon h{hwmon + name, first_word(file_text(hwmon + name + "/name")), {}};
        for (const std::string& file : names_in(h.folder))
            if (file.starts_with("temp") && file.ends_with("_label"))
                h.labels[file.substr(0, file.size() - 6) + "_input"] = std::string(trimmed(file_text(h.folder + "/" + file)));
        f.hwmons.push_back(std::move(h));
    }
    for (const int cpu : cpus) {
        const std::string dir = root + "/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/";
        CpuPlace place{static_cast<int>(number_of(file_text(dir + "topology/physical_package_id"))),
                       static_cast<int>(number_of(file_text(dir + "topology/core_id"))), ""};
        for (const std::string& index : names_in(dir + "cache"))
            if (number_of(file_text(dir + "cache/" + index + "/level")) == 3)
                place.l3 = std::string(trimmed(file_text(dir + "cache/" + index + "/shared_cpu_list")));
        f.cpus[cpu] = place;
    }
    const std::string thermal = root + "/sys/class/thermal/";
    for (const std::string& zone : names_in(thermal))
        if (zone.starts_with("thermal_zone"))
            f.zones.push_back({first_word(file_text(thermal + zone + "/type")), thermal + zone + "/temp"});
    return f;
}

std::map<int, TemperatureSource> find_temperature_sources(const std::vector<int>& cpus)
{
    return temperature_sources(read_temperature_files("", cpus));
}

double read_temperature(const TemperatureSource& source)
{
    return temperature_of(file_text(source.path));
}
