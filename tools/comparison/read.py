"""Reading and checking result files: each the JSON of `primebench --json`,
one run (schema 1) or a series (schema 2) counting as its runs, each run a
flat dict of what the comparison uses. A file that is no result of ours
raises NotAResult, saying why; a series whose summary disagrees with its
runs is named in a note, and its runs are used."""
import json
import os
import statistics

from . import stats

SCHEMAS = (1, 2)


class NotAResult(Exception):
    pass


def result_files(paths):
    """The files to read: each path named, and each folder's .json files, in
    order of name."""
    files = []
    for path in paths:
        if os.path.isdir(path):
            files.extend(os.path.join(path, name) for name in sorted(os.listdir(path)) if name.endswith(".json"))
        else:
            files.append(path)
    return files


def read_runs(path):
    """The runs of one result file, and the notes on it: one run, or each run
    of a series with the series' program and machine."""
    try:
        with open(path, encoding="utf-8") as f:
            r = json.load(f)
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as e:
        raise NotAResult(f"cannot be read as JSON: {e}")
    if not isinstance(r, dict) or not isinstance(r.get("program"), dict) or r["program"].get("name") != "primebench":
        raise NotAResult("it is no primebench result")
    if r.get("schema") not in SCHEMAS:
        raise NotAResult(f"its schema is {r.get('schema')!r}; this tool reads {' and '.join(map(str, SCHEMAS))}")
    if r.get("mode") == "machine":
        raise NotAResult("it describes a machine (primebench --machine), not a run")
    if r["schema"] == 1:
        return [run_of(path, r)], []
    if not isinstance(r.get("runs"), list) or not r["runs"] or not all(isinstance(run, dict) for run in r["runs"]):
        raise NotAResult("a field is missing or wrong: 'runs'")
    top = {key: value for key, value in r.items() if key not in ("runs", "summary", "schema")}
    runs = [run_of(path, {**top, **run}) for run in r["runs"]]
    # A machine that computed a wrong prime in one run ranks with none.
    if not all(run["valid"] for run in runs):
        for run in runs:
            run["ranked"] = False
    return runs, summary_notes(r.get("summary"), runs)


def run_of(path, r):
    try:
        elapsed = int(r["elapsed_ms"])
        completed = r["ended"] == "completed"
        rate = float(r["runs_a_minute"]) if r["mode"] == "rate" and completed else None
        # Ratios take their logarithms: a completed run takes some time.
        if completed and (elapsed <= 0 or (rate is not None and rate <= 0)):
            raise ValueError("a completed run of no time")
        # The steady-runs fields are an addition: an older program's run has
        # none, and one too short to judge has null. Both are unknown.
        steady = r.get("steady")
        threads = r["per_thread"]
        if not isinstance(threads, list) or not all(isinstance(t, dict) for t in threads):
            raise TypeError("'per_thread' is no list of threads")
        slowest = max(threads, key=lambda t: t.get("elapsed_ms") or 0) if threads else {}
        steady_ends = [int(t["steady_ms"][-1]) for t in threads if t.get("steady_ms")]
        run = {
            "file": path,
            "host": str(r["host"]) or path,
            "cpu": str(r["cpu"]),
            "cpus": int(r["cpus"]),
            "mode": str(r["mode"]),
            "threads": int(r["threads"]),
            "version": str(r["program"]["version"]),
            "compiler": str(r["program"]["compiler"]),
            "target": str(r["program"]["target"]),
            "build_type": str(r["program"]["build_type"]),
            "start_utc": str(r.get("start_utc", "")),
            "ms": elapsed,
            "rate": rate,
            "ended": str(r["ended"]),
            "valid": bool(r["valid"]),
            "steady": steady if isinstance(steady, bool) else None,
            "slowdown": r.get("slowdown"),
            "share": min((t["cpu_share"] for t in threads if isinstance(t.get("cpu_share"), (int, float))), default=None),
            "at": [int(x) for x in slowest.get("checkpoint_ms", [])],
            "steady_at": [int(x) for x in slowest.get("steady_ms", [])],
            "setting": setting_of(r.get("setting")),
            # Its steady pace's time (each thread's last steady_ms, the
            # slowest's), its clock and its cycles per division, each the
            # threads' mean; None where a thread lacks one (older programs).
            "pace_ms": max(steady_ends) if steady_ends and len(steady_ends) == len(threads) else None,
            "clock": mean_of(mhz for t in threads for mhz in (t.get("clock_mhz") or [])),
            "cycles": mean_of(t.get("cycles_per_division") for t in threads),
        }
    except (KeyError, TypeError, ValueError, AttributeError) as e:
        raise NotAResult(f"a field is missing or wrong: {e}")
    run["ranked"] = completed and run["valid"]
    return run


def mean_of(values):
    """The mean of the numbers among the values; None where there are none."""
    numbers = [v for v in values if isinstance(v, (int, float)) and not isinstance(v, bool)]
    return statistics.mean(numbers) if numbers else None


def setting_of(s):
    """The machine's setting as a run states it, each item as text, by the
    name a reader knows it by; {} for an older program's run."""
    if not isinstance(s, dict):
        return {}
    def text(*keys):
        return " ".join(str(s[k]) for k in keys if s.get(k) not in (None, ""))
    def flag(key, yes, no):
        return {True: yes, False: no}.get(s.get(key), "")
    clock = s.get("clock") or []
    states = s.get("vulnerability_states") or {}
    memory = s.get("memory_bytes")
    setting = {
        "system": text("system", "version"),
        "kernel": text("kernel"),
        "wine": text("wine"),
        "hypervisor": text("hypervisor"),
        "driver": ", ".join(sorted({str(p.get("driver")) for p in clock})),
        "governor": ", ".join(sorted({str(p.get("governor")) for p in clock})),
        "preference": ", ".join(sorted({str(p.get("preference")) for p in clock if p.get("preference")})),
        "max MHz": ", ".join(sorted({str(p["max_khz"] // 1000) for p in clock if isinstance(p.get("max_khz"), int)})),
        "boost": flag("boost", "on", "off"),
        "profile": text("platform_profile"),
        "power": flag("on_battery", "battery", "AC"),
        "SMT": text("smt"),
        "microcode": text("microcode"),
        "mitigations": ", ".join(f"{n} {state}" for state, n in sorted(states.items())),
        "memory": f"{memory / 2 ** 30:.1f} GiB" if isinstance(memory, int) and memory > 0 else "",
    }
    return {name: value for name, value in setting.items() if value}


def same(said, value):
    """A number, or a pair of them, as written (to a tenth); or both None."""
    if said is None or value is None:
        return said is value
    said, value = (said, value) if isinstance(value, tuple) else ([said], [value])
    return (isinstance(said, list) and len(said) == len(value)
            and all(isinstance(x, (int, float)) and abs(x - y) <= 0.5 for x, y in zip(said, value)))


def summary_notes(summary, runs):
    """Where a series' summary says other than its completed runs do: what
    differs. The program writes the summary from the same runs, so a
    difference is an edited or damaged file."""
    if summary is None:
        return []
    if not isinstance(summary, dict):
        return ["its summary is no object: its runs are used"]
    completed = [r for r in runs if r["ended"] == "completed"]
    times = [r["ms"] for r in completed]
    expected = {"runs": len(completed),
                "steady": sum(r["steady"] is True for r in completed),
                "unknown": sum(r["steady"] is None for r in completed)}
    if times:
        expected.update(best_ms=min(times), median_ms=statistics.median(times), worst_ms=max(times))
    differing = []
    for field, value in expected.items():
        said = summary.get(field)
        if not isinstance(said, (int, float)) or abs(said - value) > 0.5:
            differing.append(f"{field} {said!r} against {value:g}")
    # Of the steady runs, in the summaries of programs that write them.
    steady = [r["ms"] for r in completed if r["steady"] is True]
    if "steady_best_ms" in summary and not same(summary["steady_best_ms"], min(steady) if steady else None):
        differing.append(f"steady_best_ms {summary['steady_best_ms']!r} against {min(steady) if steady else None}")
    if "interval_ms" in summary and not same(summary["interval_ms"], stats.interval(steady)):
        differing.append(f"interval_ms {summary['interval_ms']!r} against {stats.interval(steady)}")
    if not differing:
        return []
    return ["its summary disagrees with its runs (" + ", ".join(differing) + "): its runs are used"]
