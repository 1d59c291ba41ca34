"""Each row of a table against its baseline, pure functions of the groups
(tools/comparison/stats.py): the ratio of their speeds (times for single
runs, rates for rate runs) with its 95 % interval from their steady runs,
the verdict in words, and why they differ: their clocks and cycles per
division, their settings and their builds.

The interval is Welch's, on the logarithms of the runs' figures: it
assumes each machine's runs scatter independently about their own level,
log-normally, each with its own spread, and holds for two or more runs a
side. Runs of unknown steadiness (older programs) count as steady, as the
ranking counts them. Each run's figure is its steady pace's time (the last
of its steady_ms), which a disturbance inside the run does not lengthen,
where every run of both sides has one, else each run's measured time: on
this project's recorded runs the steady pace's time scattered half as much
(0.9 % against 1.4-1.7 %), so its intervals are half as wide, and they
excluded a ratio of 1 between runs of one machine no more often
(docs/PERFORMANCE.md, "Comparing results")."""
from . import read, significance, stats

LEAST_RUNS = 2


def counted(group):
    """The runs that count: steady, or of unknown steadiness."""
    return [r for r in group.runs if r["steady"] is not False]


def against(group, baseline):
    """The row against its baseline: {"ratio", "low", "high" (None where
    too few runs), "verdict", "basis"}, its speed over the baseline's."""
    mine, theirs = counted(group), counted(baseline)
    if len(mine) < LEAST_RUNS or len(theirs) < LEAST_RUNS:
        return {"ratio": None, "low": None, "high": None, "verdict": "too few steady runs to tell", "basis": None}
    paced = all(r["pace_ms"] for r in mine + theirs)
    ratio, low, high = significance.ratio_interval([stats.speed(r, paced) for r in mine],
                                                   [stats.speed(r, paced) for r in theirs])
    return {"ratio": ratio, "low": low, "high": high, "verdict": verdict(ratio, low, high),
            "basis": "steady pace" if paced else "measured"}


def verdict(ratio, low, high):
    if low > 1:
        return f"{ratio:.2f}x faster ({low:.2f} to {high:.2f})"
    if high < 1:
        return f"{1 / ratio:.2f}x slower ({1 / high:.2f} to {1 / low:.2f})"
    return f"not distinguishable ({low:.2f} to {high:.2f})"


def why(group, baseline):
    """What the results say of why the row differs from its baseline: its
    speed split into its clock's ratio and its cycles per division's, where
    both sides measured them; and each item of the setting and the build
    that differs, named against the baseline's. Nothing invented where
    neither is known."""
    reasons = []
    clocks = [read.mean_of(r["clock"] for r in counted(g)) for g in (group, baseline)]
    cycles = [read.mean_of(r["cycles"] for r in counted(g)) for g in (group, baseline)]
    if None not in clocks and None not in cycles:
        fewer = cycles[1] / cycles[0]
        reasons.append(f"clock {clocks[0] / clocks[1]:.2f}x, cycles per division "
                       + (f"{fewer:.2f}x fewer" if round(fewer, 2) >= 1 else f"{1 / fewer:.2f}x more"))
    reasons.extend(differences(group, baseline))
    return reasons


def differences(group, baseline):
    """The build's and the setting's items that differ: "governor performance
    vs powersave"."""
    mine, theirs = (next((r["setting"] for r in g.runs if r["setting"]), {}) for g in (group, baseline))
    return [f"{name} {a} vs {b}" for name, a, b in stats.differing_items(group.key, mine, baseline.key, theirs)]


def baseline_of(groups, wanted):
    """The table's baseline: the group named by host, or a group read from
    a saved file (not ranked), where either is of this table; else its first
    row."""
    if isinstance(wanted, stats.Group):
        return wanted if stats.table_name(wanted) == stats.table_name(groups[0]) else groups[0]
    return next((g for g in groups if g.key["host"] == wanted), groups[0])


def table_against(groups, wanted):
    """A table's baseline and each row against it, in the rows' order: the
    baseline's own row is {"verdict": "baseline"}."""
    base = baseline_of(groups, wanted)
    rows = []
    for g in groups:
        row = {"verdict": "baseline", "ratio": None, "low": None, "high": None, "basis": None, "why": []} if g is base \
            else dict(against(g, base), why=why(g, base))
        rows.append(row)
    return base, rows
