"""A machine's history: its runs of one mode and thread count over their
start times, across versions, builds and settings, and the steps where its
speed changed and stayed changed, each with its date, its size and what
changed in the results between the last run before it and the first after
it. Pure functions of the runs (read.Run). How a step is found, and what it
needs to be one: docs/PERFORMANCE.md, "A machine's history"."""
import statistics

from . import significance, stats

HISTORY_KEY = ("host", "cpu", "mode", "threads")
LEAST_RUNS = 2
ALPHA = 0.005
LEAST_STEP = 0.03


def histories(runs):
    """Each machine's ranked runs, by (host, cpu, mode, threads), in order of
    their start."""
    found = {}
    for run in runs:
        if run.ranked:
            found.setdefault(stats.key_of(run, HISTORY_KEY), []).append(run)
    return {key: sorted(members, key=lambda r: r.start_utc) for key, members in found.items()}


def steps_in(values):
    """The places where the figures (positive, in order) step: each index of
    the first figure after a step, in order."""
    found = []

    def search(low, high):
        n = high - low
        if n < 2 * LEAST_RUNS:
            return
        tried = n - 2 * LEAST_RUNS + 1
        p, at = min((significance.p_of_step(values[low:k], values[k:high]), k)
                    for k in range(low + LEAST_RUNS, high - LEAST_RUNS + 1))
        before, after = values[low:at], values[at:high]
        step = statistics.mean(after) / statistics.mean(before) - 1
        scatter = statistics.pstdev([v / statistics.mean(before) - 1 for v in before] +
                                    [v / statistics.mean(after) - 1 for v in after])
        if p * tried < ALPHA and abs(step) >= LEAST_STEP and abs(step) > scatter:
            found.append(at)
            search(low, at)
            search(at, high)

    search(0, len(values))
    return sorted(found)


def changes(before, after):
    """What the results say changed from one run to the next: the program's
    version and build, each item of the setting, the clock."""
    found = [f"{name} {a} -> {b}" for name, a, b in
             stats.differing_items(stats.build_of(before), before.setting, stats.build_of(after), after.setting)]
    if before.clock and after.clock and abs(after.clock / before.clock - 1) > 0.02:
        found.append(f"clock {before.clock:,.0f} -> {after.clock:,.0f} MHz")
    return found


def steps(runs):
    """Each history's steps: {"key", "date", "ratio", "low", "high",
    "changed", "cause"}, the ratio the speed after over the speed before,
    with its 95 % interval."""
    found = []
    for key, members in histories(runs).items():
        counted = [r for r in members if r.steady is not False]
        values = [stats.speed(r) for r in counted]
        places = steps_in(values)
        for i, at in enumerate(places):
            start = places[i - 1] if i else 0
            end = places[i + 1] if i + 1 < len(places) else len(values)
            ratio, low, high = significance.ratio_interval(values[at:end], values[start:at])
            changed = changes(counted[at - 1], counted[at])
            found.append({"key": dict(zip(HISTORY_KEY, key)), "date": counted[at].start_utc, "ratio": ratio,
                          "low": low, "high": high, "changed": changed,
                          "cause": "; ".join(changed) or "cause unknown: nothing in these results changed"})
    return found
