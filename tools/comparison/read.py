"""Reading results: each file the JSON of `primebench --json`, read once
into typed runs (Run). Every schema the program has written is upgraded
here, and nowhere else:

- schema 1: one run (`mode` "single" or "rate"). The fields that later
  versions added (the steady-runs fields, the setting, the clock and the
  cycles per division) are None, or empty, where an older program wrote
  none. Its `mode` "machine" is --machine's description, not a run.
- schema 2: a series (--runs): the program's and the machine's fields once,
  then each run's fields as schema 1 has them, then its summary, which is
  held to its runs.
- schema 3: a check (--check, `mode` "check"), read as one Check: never
  runs to rank, since its runs were not timed alone.

A file of another schema or mode, or that is no result of ours, raises
NotAResult, saying why: it is skipped, never read as another kind. A run
keeps what the comparison uses, not its file: its texts shared with the
other runs that have them, its checkpoint times as arrays."""
import array
import dataclasses
import json
import os
import statistics
import sys
import types

from . import stats

SCHEMAS = {1: ("single", "rate"), 2: ("single", "rate"), 3: ("check",)}


class NotAResult(Exception):
    pass


@dataclasses.dataclass(slots=True)
class Run:
    """One run of the benchmark as the comparison reads it."""
    file: str
    host: str
    cpu: str
    cpus: int
    mode: str  # "single" or "rate"
    threads: int
    version: str
    compiler: str
    target: str
    build_type: str
    start_utc: str  # "" where an older program wrote none
    ms: int  # its time; a rate run's, its slowest thread's
    rate: float | None  # a completed rate run's runs a minute
    ended: str  # "completed", "esc", "candidate_limit"
    valid: bool
    steady: bool | None  # None: not known (an older program, too short a run)
    slowdown: float | None
    share: float | None  # the least share of a CPU a thread had
    at: array.array  # its slowest thread's checkpoint times
    steady_at: array.array  # and its steady pace's, where it has one
    setting: types.MappingProxyType  # the setting's items as text, by name; empty where none is stated
    pace_ms: int | None  # its steady pace's time (the slowest thread's), where every thread has one
    clock: float | None  # the threads' mean clock, MHz
    cycles: float | None  # and their mean cycles per division
    ranked: bool = True  # completed and valid, in a series with no wrong prime


@dataclasses.dataclass(slots=True)
class CheckThread:
    """One thread of a check, or one core of a check of each core in turn,
    as its table shows it."""
    cpu: int | None  # None: unbound
    core: tuple  # its core's CPUs; empty where not told
    runs: int
    best_ms: int | None
    median_ms: float | None
    clock: float | None
    cycles: float | None
    share: float | None
    wrong: int
    wrong_cpus: tuple  # the CPUs its wrong primes were computed on
    table_changed: bool
    # Each core in turn: whether it was tested, its temperature, how far its
    # best run is slower and its clock lower than the other cores' median,
    # and whether it stands out, or lost its CPU to another program.
    tested: bool = True
    temperature: float | None = None
    slower_by: float | None = None
    clock_lower_by: float | None = None
    stands_out: bool = False
    lost_cpu: bool = False


@dataclasses.dataclass(slots=True)
class Check:
    """One check (--check) as the comparison reads it."""
    file: str
    host: str
    cpu: str
    cpus: int
    version: str
    start_utc: str
    threads: int
    asked_ms: int
    done_ms: int
    ended: str  # "deadline", "esc", "signal", "wrong"
    runs: int
    wrong: int
    per_thread: tuple  # of CheckThread
    each_core: bool = False


@dataclasses.dataclass(slots=True)
class Contents:
    """What one result file holds: its runs or its check, and the notes on it."""
    runs: list
    checks: list
    notes: list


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
    of a series; a check is no runs."""
    contents = read_file(path)
    if contents.checks:
        raise NotAResult("it is a check (primebench --check), whose runs are not timed alone")
    return contents.runs, contents.notes


def read_file(path):
    """What one result file holds."""
    try:
        with open(path, encoding="utf-8") as f:
            r = json.load(f)
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as e:
        raise NotAResult(f"cannot be read as JSON: {e}")
    if not isinstance(r, dict) or not isinstance(r.get("program"), dict) or r["program"].get("name") != "primebench":
        raise NotAResult("it is no primebench result")
    schema, mode = r.get("schema"), r.get("mode")
    if schema not in SCHEMAS:
        raise NotAResult(f"its schema is {schema!r}, which this tool does not read "
                         f"(it reads {', '.join(map(str, SCHEMAS))}): a newer program's?")
    if schema == 1 and mode == "machine":
        raise NotAResult("it describes a machine (primebench --machine), not a run")
    if schema == 3:
        return Contents([], [check_of(path, r)], [])
    if schema == 1:
        return Contents([run_of(path, r, r)], [], [])
    if not isinstance(r.get("runs"), list) or not r["runs"] or not all(isinstance(run, dict) for run in r["runs"]):
        raise NotAResult("a field is missing or wrong: 'runs'")
    runs = [run_of(path, r, run) for run in r["runs"]]
    # A machine that computed a wrong prime in one run ranks with none.
    if not all(run.valid for run in runs):
        for run in runs:
            run.ranked = False
    return Contents(runs, [], summary_notes(r.get("summary"), runs))


def check_of(path, r):
    """A check from its fields."""
    def number(value):
        return value if isinstance(value, (int, float)) and not isinstance(value, bool) else None
    try:
        if r["mode"] not in SCHEMAS[3]:
            raise NotAResult(f"its mode {r['mode']!r} is not one this tool reads")
        threads = tuple(CheckThread(
            cpu=number(t["cpu"]), core=tuple(int(c) for c in t.get("core") or ()), runs=int(t["runs"]),
            best_ms=number(t.get("best_ms")), median_ms=number(t.get("median_ms")), clock=number(t.get("clock_mhz")),
            cycles=number(t.get("cycles_per_division")), share=number(t.get("cpu_share")), wrong=int(t["wrong"]),
            wrong_cpus=tuple(sorted({w["cpu"] for w in t.get("wrong_primes", []) if number(w.get("cpu")) is not None})),
            table_changed=bool(t.get("table_changed")), tested=t.get("tested", True) is not False,
            temperature=number(t.get("temperature_c")), slower_by=number(t.get("slower_by")),
            clock_lower_by=number(t.get("clock_lower_by")), stands_out=t.get("stands_out") is True,
            lost_cpu=t.get("lost_cpu") is True) for t in r["per_thread"])
        return Check(file=shared(path), host=shared(r["host"] or path), cpu=shared(r["cpu"]), cpus=int(r["cpus"]),
                     version=shared(r["program"]["version"]), start_utc=shared(r.get("start_utc", "")),
                     threads=int(r["threads"]), asked_ms=int(r["asked_ms"]), done_ms=int(r["done_ms"]),
                     ended=shared(r["ended"]), runs=int(r["runs"]), wrong=int(r["wrong"]), per_thread=threads,
                     each_core=r.get("each_core") is True)
    except (KeyError, TypeError, ValueError, AttributeError) as e:
        raise NotAResult(f"a field is missing or wrong: {e}")


def shared(text):
    """A text as one object for every run that has it."""
    return sys.intern(str(text))


# The settings read so far, each once, whichever runs state it.
_settings = {}


def run_of(path, top, r):
    """A run from its fields (`r`), and the program's and the machine's (`top`,
    the same object for a single run)."""
    try:
        mode = r["mode"]
        if mode not in SCHEMAS[top["schema"]]:
            raise NotAResult(f"its mode {mode!r} is not one this tool reads")
        elapsed = int(r["elapsed_ms"])
        completed = r["ended"] == "completed"
        rate = float(r["runs_a_minute"]) if mode == "rate" and completed else None
        # Ratios take their logarithms: a completed run takes some time.
        if completed and (elapsed <= 0 or (rate is not None and rate <= 0)):
            raise ValueError("a completed run of no time")
        steady = r.get("steady")
        threads = r["per_thread"]
        if not isinstance(threads, list) or not all(isinstance(t, dict) for t in threads):
            raise TypeError("'per_thread' is no list of threads")
        slowest = max(threads, key=lambda t: t.get("elapsed_ms") or 0) if threads else {}
        steady_ends = [int(t["steady_ms"][-1]) for t in threads if t.get("steady_ms")]
        program = top["program"]
        setting = setting_of(r.get("setting"))
        run = Run(
            file=shared(path),
            host=shared(top["host"] or path),
            cpu=shared(top["cpu"]),
            cpus=int(top["cpus"]),
            mode=shared(mode),
            threads=int(r["threads"]),
            version=shared(program["version"]),
            compiler=shared(program["compiler"]),
            target=shared(program["target"]),
            build_type=shared(program["build_type"]),
            start_utc=shared(r.get("start_utc", "")),
            ms=elapsed,
            rate=rate,
            ended=shared(r["ended"]),
            valid=bool(r["valid"]),
            steady=steady if isinstance(steady, bool) else None,
            slowdown=r.get("slowdown"),
            share=min((t["cpu_share"] for t in threads if isinstance(t.get("cpu_share"), (int, float))), default=None),
            at=array.array("i", (int(x) for x in slowest.get("checkpoint_ms", []))),
            steady_at=array.array("i", (int(x) for x in slowest.get("steady_ms", []))),
            setting=_settings.setdefault(tuple(setting.items()), types.MappingProxyType(setting)),
            pace_ms=max(steady_ends) if steady_ends and len(steady_ends) == len(threads) else None,
            clock=stats.mean_of(mhz for t in threads for mhz in (t.get("clock_mhz") or [])),
            cycles=stats.mean_of(t.get("cycles_per_division") for t in threads),
        )
    except (KeyError, TypeError, ValueError, AttributeError, OverflowError) as e:
        raise NotAResult(f"a field is missing or wrong: {e}")
    run.ranked = completed and run.valid
    return run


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
    return {name: shared(value) for name, value in setting.items() if value}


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
    completed = [r for r in runs if r.ended == "completed"]
    times = [r.ms for r in completed]
    expected = {"runs": len(completed),
                "steady": sum(r.steady is True for r in completed),
                "unknown": sum(r.steady is None for r in completed)}
    if times:
        expected.update(best_ms=min(times), median_ms=statistics.median(times), worst_ms=max(times))
    differing = []
    for field, value in expected.items():
        said = summary.get(field)
        if not isinstance(said, (int, float)) or abs(said - value) > 0.5:
            differing.append(f"{field} {said!r} against {value:g}")
    # Of the steady runs, in the summaries of programs that write them.
    steady = [r.ms for r in completed if r.steady is True]
    if "steady_best_ms" in summary and not same(summary["steady_best_ms"], min(steady) if steady else None):
        differing.append(f"steady_best_ms {summary['steady_best_ms']!r} against {min(steady) if steady else None}")
    if "interval_ms" in summary and not same(summary["interval_ms"], stats.interval(steady)):
        differing.append(f"interval_ms {summary['interval_ms']!r} against {stats.interval(steady)}")
    if not differing:
        return []
    return ["its summary disagrees with its runs (" + ", ".join(differing) + "): its runs are used"]
