#include "console/json.h"

#include <cstdio>

#include "engine/series.h"

namespace {

// The length of the UTF-8 sequence at the start of `text`, 0 when it is not
// one: a lead byte, its continuation bytes, no overlong form, no surrogate,
// nothing above U+10FFFF.
size_t utf8_length(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length;
    unsigned low = 0x80, high = 0xbf; // the bounds of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else
        return 0;
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    return length;
}

std::string number_list(const std::vector<int64_t>& numbers)
{
    std::string text = "[";
    for (size_t i = 0; i < numbers.size(); ++i)
        text += (i ? ", " : "") + std::to_string(numbers[i]);
    return text + "]";
}

// A figure that is -1 where it is unknown: null then.
std::string figure(int64_t value)
{
    return value < 0 ? "null" : std::to_string(value);
}

std::string figure(double value, int decimals)
{
    if (value < 0)
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

const char* end_name(RunResult::End end)
{
    switch (end) {
    case RunResult::COMPLETED:
        return "completed";
    case RunResult::ESC:
        return "esc";
    case RunResult::CANDIDATE_LIMIT:
        return "candidate_limit";
    }
    return "unknown";
}


} // namespace

std::string json_string(std::string_view text)
{
    std::string out = "\"";
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        const size_t length = utf8_length(text);
        if (length == 0) {
            out += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out + "\"";
}

namespace {

// Each kind with its cores and CPUs; null where the cores are unknown.
std::string kinds_list(const RunResult& r)
{
    if (r.cores < 0)
        return "null";
    std::string text = "[";
    for (size_t i = 0; i < r.kinds.size(); ++i)
        text += std::string(i ? ", " : "") + "{\"name\": " + json_string(r.kinds[i].first) + ", \"cores\": " +
                std::to_string(r.kinds[i].second.first) + ", \"cpus\": " + std::to_string(r.kinds[i].second.second) + "}";
    return text + "]";
}

// The program's and the machine's fields, each on a line of its own.
std::string machine_fields(const RunResult& r)
{
    return "  \"program\": {\"name\": \"primebench\", \"version\": " + json_string(r.version) + ", \"compiler\": " +
           json_string(r.compiler) + ", \"target\": " + json_string(r.target) + ", \"build_type\": " +
           json_string(r.build_type) + "},\n"
           "  \"cpu\": " + json_string(r.cpu) + ",\n"
           "  \"cpus\": " + std::to_string(r.cpus) + ",\n"
           "  \"cores\": " + figure(static_cast<int64_t>(r.cores)) + ",\n"
           "  \"kinds\": " + kinds_list(r) + ",\n"
           "  \"cpu_quota\": " + figure(r.cpu_quota, 2) + ",\n"
           "  \"host\": " + json_string(r.host) + ",\n";
}

std::string cpu_list(const std::vector<int64_t>& cpus)
{
    std::string text = "[";
    for (size_t i = 0; i < cpus.size(); ++i)
        text += (i ? ", " : "") + figure(cpus[i]);
    return text + "]";
}

// A run's fields, from its start on, each line begun with `in`.
std::string run_fields(const RunResult& r, const std::string& in)
{
    std::string threads = "[";
    for (size_t i = 0; i < r.per_thread.size(); ++i) {
        const RunResult::Thread& t = r.per_thread[i];
        threads += std::string(i ? ",\n" : "\n") + in + "  {\"elapsed_ms\": " + figure(t.elapsed_ms) +
                   ", \"millionth_primes\": " + number_list(t.primes) + ", \"cpu_share\": " + figure(t.cpu_share, 3) +
                   ", \"cpu\": " + figure(t.cpu) + ", \"kind\": " + (t.kind.empty() ? "null" : json_string(t.kind)) +
                   ",\n" + in + "   \"checkpoint_ms\": " + number_list(t.checkpoint_ms) + ",\n" + in +
                   "   \"checkpoint_cpu\": " + cpu_list(t.checkpoint_cpu) + ",\n" + in +
                   "   \"steady_ms\": " + number_list(t.steady_ms) + "}";
    }
    threads += "\n" + in + "]";
    std::string rate = "null";
    if (r.threads > 0 && r.end == RunResult::COMPLETED) {
        char text[32];
        std::snprintf(text, sizeof text, "%u.%02u", static_cast<unsigned>(r.rate_hundredths / 100),
                      static_cast<unsigned>(r.rate_hundredths % 100));
        rate = text;
    }
    return in + "\"start_utc\": " + json_string(r.start_utc) + ",\n" +
           in + "\"mode\": \"" + (r.threads > 0 ? "rate" : "single") + "\",\n" +
           in + "\"threads\": " + std::to_string(r.threads > 0 ? r.threads : 1) + ",\n" +
           in + "\"ended\": \"" + end_name(r.end) + "\",\n" +
           in + "\"elapsed_ms\": " + std::to_string(r.elapsed_ms) + ",\n" +
           in + "\"runs_a_minute\": " + rate + ",\n" +
           in + "\"bound\": " + (r.bound ? "true" : "false") + ",\n" +
           in + "\"valid\": " + (r.valid ? "true" : "false") + ",\n" +
           in + "\"steady\": " + (r.steady < 0 ? "null" : r.steady ? "true" : "false") + ",\n" +
           in + "\"slowdown\": " + figure(r.slowdown, 4) + ",\n" +
           in + "\"other_load\": " + figure(r.other_load, 2) + ",\n" +
           in + "\"load_average\": " + figure(r.load_average, 2) + ",\n" +
           in + "\"steal_ms\": " + figure(r.steal_ms) + ",\n" +
           in + "\"throttle_events\": " + figure(r.throttle_events) + ",\n" +
           in + "\"swapped_pages\": " + figure(r.swapped_pages) + ",\n" +
           in + "\"per_thread\": " + threads + "\n";
}

} // namespace

std::string result_json(const RunResult& r)
{
    return "{\n  \"schema\": 1,\n" + machine_fields(r) + run_fields(r, "  ") + "}";
}

std::string machine_json(const RunResult& r)
{
    const std::string placement = r.placement_all.empty() ? "null"
                                  : "{\"all\": " + number_list(r.placement_all) +
                                        ", \"cores\": " + number_list(r.placement_cores) + "}";
    return "{\n  \"schema\": 1,\n  \"mode\": \"machine\",\n" + machine_fields(r) + "  \"placement\": " + placement +
           "\n}";
}

std::string series_json(const std::vector<RunResult>& runs, const SeriesSummary& s)
{
    std::string text = "{\n  \"schema\": 2,\n" + machine_fields(runs.front()) + "  \"runs\": [";
    for (size_t i = 0; i < runs.size(); ++i)
        text += std::string(i ? "," : "") + "\n    {\n" + run_fields(runs[i], "      ") + "    }";
    // Nothing to sum up where no run completed.
    const auto of_runs = [&](double value, int decimals) { return s.runs > 0 ? figure(value, decimals) : "null"; };
    text += "\n  ],\n  \"summary\": {\"runs\": " + std::to_string(s.runs) + ", \"best_ms\": " +
            of_runs(s.best_ms, 0) + ", \"median_ms\": " + of_runs(s.median_ms, 1) + ", \"worst_ms\": " +
            of_runs(s.worst_ms, 0) + ", \"apart\": " + of_runs(s.apart, 4) + ",\n              \"steady\": " +
            std::to_string(s.steady) + ", \"unknown\": " + std::to_string(s.unknown);
    if (s.rate)
        text += ", \"best_runs_a_minute\": " + of_runs(s.best_rate, 2) + ", \"median_runs_a_minute\": " +
                of_runs(s.median_rate, 3) + ", \"worst_runs_a_minute\": " + of_runs(s.worst_rate, 2) +
                ", \"apart_runs_a_minute\": " + of_runs(s.apart_rate, 4);
    return text + "}\n}";
}
