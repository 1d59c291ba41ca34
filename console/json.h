#pragma once
// A run's result as one JSON object, for tools that compare many machines:
// what the program and the machine were (About), and the run's own result
// value (engine/result.h). Its fields are defined in the manual page; a
// field is never renamed without a new schema version.

#include <string>
#include <vector>

#include "console/json_writer.h"
#include "engine/result.h"
#include "system/machine.h"

// What a result says of the program and the machine it ran on: the same
// for every run of a series, and all that --machine says.
struct About {
    std::string version, compiler, target, build_type;
    std::string cpu, host;
    Machine machine;
};
About about_this_program(const Machine& machine);

// One run's result, "schema": 1.
std::string result_json(const About& about, const RunResult& result);

// The machine alone, "schema": 1, "mode": "machine", with the clock
// measured on the CPU it ran on.
struct Setting;
std::string machine_json(const About& about, const Setting& setting, const CoreClock& clock);

// A series' results, "schema": 2: the program's and the machine's fields,
// then each run's fields as schema 1 has them, then the summary.
struct SeriesSummary;
std::string series_json(const About& about, const std::vector<RunResult>& runs, const SeriesSummary& summary);

// A check's result, "schema": 3, "mode": "check": the program's and the
// machine's fields, the check's, each thread's, and the setting.
struct CheckResult;
std::string check_json(const About& about, const CheckResult& check);
