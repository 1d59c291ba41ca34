// Which temperature file covers each CPU: pure functions of the files'
// names and labels.

#include "system/temperature.h"

#include <algorithm>
#include <set>

#include "system/text.h"

namespace {

// The number after `prefix` in a label ("Core 4", "Package id 1", "Tccd2");
// -1 where the label is not of that form.
int number_after(const std::string& label, const std::string& prefix)
{
    if (!label.starts_with(prefix))
        return -1;
    std::string_view rest(label);
    rest.remove_prefix(prefix.size());
    const int64_t n = take_number(rest);
    return trimmed(rest).empty() ? static_cast<int>(n) : -1;
}

bool names_the_processor(const std::string& zone_type)
{
    for (const char* word : {"x86_pkg_temp", "cpu", "soc", "tcpu", "package"})
        if (zone_type.find(word) != std::string::npos)
            return true;
    return false;
}

// Where a more specific source is not there yet.
void offer(std::map<int, TemperatureSource>& found, int cpu, const std::string& path, TemperatureOf of)
{
    const auto it = found.find(cpu);
    if (it == found.end() || of < it->second.of)
        found[cpu] = {path, of};
}

} // namespace

double temperature_of(const std::string& text)
{
    std::string_view rest = trimmed(text);
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative)
        rest.remove_prefix(1);
    const int64_t n = take_number(rest);
    return n < 0 || negative ? -1 : static_cast<double>(n) / 1000.0;
}

std::map<int, TemperatureSource> temperature_sources(const TemperatureFiles& f)
{
    std::map<int, TemperatureSource> found;
    const auto k10temps = std::count_if(f.hwmons.begin(), f.hwmons.end(), [](const Hwmon& h) { return h.name == "k10temp"; });
    for (const Hwmon& h : f.hwmons) {
        if (h.name == "coretemp") {
            // Its package first: every core label is of that package.
            int package = -1;
            for (const auto& [input, label] : h.labels)
                if (const int p = number_after(label, "Package id "); p >= 0)
                    package = p;
            for (const auto& [input, label] : h.labels) {
                const std::string path = h.folder + "/" + input;
                const int core = number_after(label, "Core ");
                for (const auto& [cpu, place] : f.cpus) {
                    if (place.package != package && package >= 0)
                        continue;
                    if (core >= 0 && place.core == core)
                        offer(found, cpu, path, TemperatureOf::CORE);
                    else if (number_after(label, "Package id ") >= 0)
                        offer(found, cpu, path, TemperatureOf::PACKAGE);
                }
            }
        } else if (h.name == "k10temp" && k10temps == 1) {
            // The CCDs by their L3 caches, in order, where there are as many.
            std::vector<std::string> l3s;
            for (const auto& [cpu, place] : f.cpus)
                if (!place.l3.empty() && std::find(l3s.begin(), l3s.end(), place.l3) == l3s.end())
                    l3s.push_back(place.l3);
            int ccds = 0;
            bool tdie = false;
            for (const auto& [input, label] : h.labels) {
                ccds += number_after(label, "Tccd") >= 1;
                tdie = tdie || label == "Tdie";
            }
            for (const auto& [input, label] : h.labels) {
                const std::string path = h.folder + "/" + input;
                const int ccd = number_after(label, "Tccd");
                // Tctl, the fan's control temperature, carries an offset on
                // some processors that state Tdie beside it.
                if (label == "Tctl" && tdie)
                    continue;
                for (const auto& [cpu, place] : f.cpus) {
                    if (ccd >= 1 && ccds == static_cast<int>(l3s.size()) && ccd <= ccds && place.l3 == l3s[static_cast<size_t>(ccd - 1)])
                        offer(found, cpu, path, TemperatureOf::CCD);
                    else if (label == "Tctl" || label == "Tdie")
                        offer(found, cpu, path, TemperatureOf::PACKAGE);
                }
            }
        }
    }
    for (const ThermalZone& zone : f.zones)
        if (names_the_processor(zone.type))
            for (const auto& [cpu, place] : f.cpus)
                offer(found, cpu, zone.path, TemperatureOf::ZONE);
    return found;
}
