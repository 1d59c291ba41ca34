#pragma once
// The temperatures the system states without privilege, for each CPU:
// where a sensor of its own core is read, that one; else its CCD's, else its
// package's or die's, else a thermal zone of the processor's. None where the
// system states none (Windows' need privilege; macOS and the BSDs are not
// read): never a guess.
//
// On Linux, from hwmon (/sys/class/hwmon/hwmonN: name, tempK_label,
// tempK_input in thousandths of a degree): coretemp's "Core N" (the CPUs
// whose topology/core_id is N, in the package of its "Package id P") and
// "Package id P"; k10temp's "Tccd1".. (the CCDs, where as many as the
// package's L3 caches, each cpuN/cache/index3/shared_cpu_list a CCD, in
// order) and "Tctl" or "Tdie" (the package), where there is one k10temp.
// Else /sys/class/thermal/thermal_zoneN (type, temp) of a type that names
// the processor (x86_pkg_temp, cpu-thermal, soc_thermal, ...). The parsing is
// pure functions tested on made-up trees of those files.

#include <map>
#include <string>
#include <vector>

enum class TemperatureOf { CORE, CCD, PACKAGE, ZONE };

// A file that states a temperature, and what of.
struct TemperatureSource {
    std::string path;
    TemperatureOf of = TemperatureOf::ZONE;
};

// The files as the kernel gives them, under a root ("" on the machine).
struct Hwmon {
    std::string folder, name;
    std::map<std::string, std::string> labels; // tempK_input's file name -> its label
};
struct CpuPlace {
    int package = -1, core = -1;
    std::string l3; // its L3 cache's CPU list
};
struct ThermalZone {
    std::string type, path; // its temp file
};
struct TemperatureFiles {
    std::vector<Hwmon> hwmons;
    std::map<int, CpuPlace> cpus;
    std::vector<ThermalZone> zones;
};
TemperatureFiles read_temperature_files(const std::string& root, const std::vector<int>& cpus);

// Each CPU's source; a CPU that none covers is not there.
std::map<int, TemperatureSource> temperature_sources(const TemperatureFiles& files);

// What the system states for `cpus` now: their sources, found once.
std::map<int, TemperatureSource> find_temperature_sources(const std::vector<int>& cpus);

// A source's reading in degrees Celsius; -1 where it cannot be read.
double read_temperature(const TemperatureSource& source);

// The text a temperature file holds (thousandths of a degree), in degrees;
// -1 where it holds none.
double temperature_of(const std::string& text);
