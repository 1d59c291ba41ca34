// Which temperature covers each CPU, read from made-up trees of Linux's
// files (tests/unit/temperature, its README says what each holds): the
// reading of the most specific sensor of each CPU, and none where none is
// stated.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "system/temperature.h"

TEST(Temperature, EachCpuHasItsCoresSensorElseItsCcdsElseItsPackagesElseAZone)
{
    using Of = TemperatureOf;
    struct Reading {
        double celsius;
        Of of;
        bool operator==(const Reading&) const = default;
    };
    const struct {
        const char* tree;
        std::map<int, Reading> readings;
        std::vector<int> cpus = {0, 1, 2, 3};
    } rows[] = {
        {"k10temp", {{0, {61.25, Of::CCD}}, {1, {61.25, Of::CCD}}, {2, {70.5, Of::CCD}}, {3, {70.5, Of::CCD}}}},
        {"k10temp_tdie", {{0, {60, Of::PACKAGE}}, {1, {60, Of::PACKAGE}}, {2, {60, Of::PACKAGE}}, {3, {60, Of::PACKAGE}}}},
        {"coretemp", {{0, {52, Of::CORE}}, {1, {58, Of::CORE}}, {2, {52, Of::CORE}}, {3, {58, Of::CORE}}}},
        {"zone", {{0, {48, Of::ZONE}}, {1, {48, Of::ZONE}}}, {0, 1}},
        {"none", {}, {0, 1}},
    };
    for (const auto& row : rows) {
        const std::string root = std::string(TEMPERATURE_INPUTS) + "/" + row.tree;
        std::map<int, Reading> read;
        for (const auto& [cpu, source] : temperature_sources(read_temperature_files(root, row.cpus)))
            read[cpu] = {read_temperature(source), source.of};
        EXPECT_EQ(read, row.readings) << row.tree;
    }
    EXPECT_EQ(temperature_of("-5000\n"), -1);
    EXPECT_EQ(temperature_of("x"), -1);
}
