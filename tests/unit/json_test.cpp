// The JSON writer: any text makes a valid string, and a result's document
// has its fields in their order and form.

#include <string>

#include <gtest/gtest.h>

#include "console/json.h"
#include "console/json_writer.h"

namespace {

TEST(JsonString, AnyTextMakesAValidString)
{
    const struct {
        const char* name;
        std::string text;
        std::string json;
    } rows[] = {
        {"plain", "AMD EPYC", "\"AMD EPYC\""},
        {"quotes and backslashes", "a \"quoted\" \\name\\", "\"a \\\"quoted\\\" \\\\name\\\\\""},
        {"control bytes", "\x01\t\n\x1f", "\"\\u0001\\u0009\\u000a\\u001f\""},
        {"UTF-8 kept", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"a stray byte", "\xff", "\"\\ufffd\""},
        {"a sequence cut short", "\xc3\x28", "\"\\ufffd(\""},
        {"an overlong form", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"a surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"cut at the end", "x\xe2\x82", "\"x\\ufffd\\ufffd\""},
        {"a NUL inside", std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(json_string(row.text), row.json) << row.name;
}

TEST(ResultJson, WritesEveryFieldInItsOrder)
{
    About a{"1.0.0", "g++ 12.2.0", "x86_64 Linux", "Release", "AMD \"EPYC\"", "lab-1", {}};
    a.machine.cpus = 8;
    a.machine.cores = 6;
    a.machine.kinds = {{"performance", 2, 4}, {"efficiency", 4, 4}};
    // Thread one's cpu 1 lies in the core {0, 1}, whose kind index 0 names performance, which is
    // how that thread's kind is found.
    a.machine.core_cpus = {{{0, 1}, 0}, {{2, 3}, 0}, {{4}, 1}, {{5}, 1}, {{6}, 1}, {{7}, 1}};
    a.machine.cpu_quota = 1.5;
    RunResult r;
    r.started = 1796983200; // 2026-12-11T10:00:00Z
    r.threads = 2;
    // Two threads make the mode rate, and 201 hundredths prints as 2.01 runs a minute.
    r.rate_hundredths = 201;
    r.elapsed_ms = 59701;
    // Only the first thread is given every field. The second has just its time and primes, so its
    // other fields print as null or empty arrays and its probe times as 0.000. Each -1 prints as
    // null.
    r.per_thread = {{59650, {15485863, 32452843}, 0.99649, {300, 700}, {290, 650}, {1, -1}, 1, {3470.24, 0.0041, 1, 1.9},
                     {3301.5, 0.012, 1, 2.0}, {10.5217, {3466.6, -1}}},
                    {59701, {15485863, 32452843}}};
    r.probe_ms = 2.0004;
    r.bound = true;
    // A slowed verdict prints steady as false, and the slowdown and load round to fixed places:
    // 0.12341 to 0.1234, 0.931 to 0.93.
    r.verdict.steady = Steadiness::SLOWED;
    r.verdict.slowdown = 0.12341;
    r.verdict.other_load = 0.931;
    r.verdict.steal_ms = 120;
    r.verdict.throttle_events = 0;
    r.verdict.by_clock = true;
    r.verdict.cause = Cause::CLOCK;
    r.setting.system = "Debian GNU/Linux";
    // Zero hypervisor and boost flags print as false. The boost flag and the powersave policy
    // under acpi-cpufreq each add a line to cautions.
    r.setting.hypervisor_bit = 0;
    r.setting.clock_policies = {{{0, 1}, "acpi-cpufreq", "powersave", "", 2200000, 3400000}};
    r.setting.boost = 0;
    r.setting.vulnerabilities = {{"meltdown", "Not affected"}, {"spectre_v2", "Mitigation"}};
    // The whole document is matched as text, so spacing, field order and each number's digits all
    // count: 2.0004 prints 2.000, 0.99649 prints 0.996, 10.5217 prints 10.522 and 3466.6 prints
    // 3467.
    EXPECT_EQ(result_json(a, r), R"({
  "schema": 1,
  "program": {"name": "primebench", "version": "1.0.0", "compiler": "g++ 12.2.0", "target": "x86_64 Linux", "build_type": "Release"},
  "cpu": "AMD \"EPYC\"",
  "cpus": 8,
  "cores": 6,
  "kinds": [{"name": "performance", "cores": 2, "cpus": 4}, {"name": "efficiency", "cores": 4, "cpus": 4}],
  "cpu_quota": 1.50,
  "host": "lab-1",
  "start_utc": "2026-12-11T10:00:00Z",
  "mode": "rate",
  "threads": 2,
  "ended": "completed",
  "elapsed_ms": 59701,
  "runs_a_minute": 2.01,
  "bound": true,
  "valid": true,
  "steady": false,
  "slowdown": 0.1234,
  "other_load": 0.93,
  "load_average": null,
  "steal_ms": 120,
  "throttle_events": 0,
  "swapped_pages": null,
  "cause": "clock",
  "probe_ms": 2.000,
  "per_thread": [
    {"elapsed_ms": 59650, "millionth_primes": [15485863, 32452843], "cpu_share": 0.996, "cpu": 1, "kind": "performance",
     "checkpoint_ms": [300, 700],
     "checkpoint_cpu": [1, null],
     "steady_ms": [290, 650],
     "clock_mhz": [3470.2, 3301.5], "clock_cpu": [1, 1], "clock_spread": [0.0041, 0.0120], "probe_ms": [1.900, 2.000], "cycles_per_division": 10.522,
     "checkpoint_clock_mhz": [3467, null]},
    {"elapsed_ms": 59701, "millionth_primes": [15485863, 32452843], "cpu_share": null, "cpu": null, "kind": null,
     "checkpoint_ms": [],
     "checkpoint_cpu": [],
     "steady_ms": [],
     "clock_mhz": [null, null], "clock_cpu": [null, null], "clock_spread": [null, null], "probe_ms": [0.000, 0.000], "cycles_per_division": null,
     "checkpoint_clock_mhz": []}
  ],
  "setting": {
    "system": "Debian GNU/Linux",
    "version": null,
    "kernel": null,
    "wine": null,
    "hypervisor_bit": false,
    "hypervisor": null,
    "virtual_machine": null,
    "clock": [
      {"cpus": [0, 1], "driver": "acpi-cpufreq", "governor": "powersave", "preference": null, "max_khz": 2200000, "hardware_max_khz": 3400000}
    ],
    "boost": false,
    "platform_profile": null,
    "on_battery": null,
    "power_scheme": null,
    "smt": null,
    "microcode": null,
    "vulnerabilities": {
      "meltdown": "Not affected",
      "spectre_v2": "Mitigation"
    },
    "vulnerability_states": {"Mitigation": 1, "Not affected": 1},
    "memory_bytes": null,
    "cautions": ["boost is off", "the powersave governor under acpi-cpufreq holds the lowest clock"]
  }
})");

    // The single run cut short: no rate, no time of its own, one thread.
    r.threads = 0;
    // Zero threads make the mode single and report one thread. One wrong result makes the run
    // invalid, an unknown core count nulls both cores and kinds, and a thread time of -1 prints
    // null with no primes. Only these fragments are looked for, not the whole text.
    r.end = RunResult::ESC;
    r.wrong = 1;
    r.per_thread = {{-1, {}}};
    r.verdict.steady = Steadiness::UNKNOWN;
    a.machine.cores = -1;
    const std::string single = result_json(a, r);
    for (const char* field : {"\"mode\": \"single\"", "\"threads\": 1", "\"ended\": \"esc\"", "\"runs_a_minute\": null",
                              "\"valid\": false", "\"steady\": null", "\"cores\": null", "\"kinds\": null", "{\"elapsed_ms\": null, \"millionth_primes\": []"})
        EXPECT_NE(single.find(field), std::string::npos) << field << " in " << single;
}

} // namespace
