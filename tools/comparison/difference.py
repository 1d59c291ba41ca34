"""Each row of a table against its baseline, pure functions of the groups
(stats.Group): the ratio of their speeds with its 95 % interval from their
steady runs, the verdict in words, and why they differ: their clocks and
cycles per division, their settings and their builds. How the ratio and its
interval are found, and what they assume: docs/PERFORMANCE.md, "Comparing
results"."""
import dataclasses

from . import significance, stats

LEAST_RUNS = 2


@dataclasses.dataclass
class Baseline:
    """What each table's rows are compared with: the machine of the tables
    named by its host (`host`), or a saved result's runs (`saved`, a group
    that is not ranked); with neither, or where the one asked for is not of
    a table, that table's first row."""
    host: str | None = None
    saved: stats.Group | None = None
    label: str | None = None  # how it was asked for, where it was

    def of(self, groups):
        """This table's baseline."""
        if self.saved is not None and stats.table_name(self.saved) == stats.table_name(groups[0]):
            return self.saved
        return next((g for g in groups if g.key["host"] == self.host), groups[0])

    def missing_from(self, groups):
        """Whether the baseline asked for is not of this table."""
        if self.host is None and self.saved is None:
            return False
        base = self.of(groups)
        return base is not self.saved and base.key["host"] != self.host


def counted(group):
    """The runs that count: steady, or of unknown steadiness."""
    return [r for r in group.runs if r.steady is not False]


def against(group, baseline):
    """The row against its baseline group: {"ratio", "low", "high" (None
    where too few runs), "verdict", "basis"}, its speed over the baseline's."""
    mine, theirs = counted(group), counted(baseline)
    if len(mine) < LEAST_RUNS or len(theirs) < LEAST_RUNS:
        return {"ratio": None, "low": None, "high": None, "verdict": "too few steady runs to tell", "basis": None}
    paced = all(r.pace_ms for r in mine + theirs)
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
    clocks = [stats.mean_of(r.clock for r in counted(g)) for g in (group, baseline)]
    cycles = [stats.mean_of(r.cycles for r in counted(g)) for g in (group, baseline)]
    if None not in clocks and None not in cycles:
        fewer = cycles[1] / cycles[0]
        reasons.append(f"clock {clocks[0] / clocks[1]:.2f}x, cycles per division "
                       + (f"{fewer:.2f}x fewer" if round(fewer, 2) >= 1 else f"{1 / fewer:.2f}x more"))
    reasons.extend(f"{name} {a} vs {b}"
                   for name, a, b in stats.differing_items(group.key, group.setting(), baseline.key, baseline.setting()))
    return reasons


def table_against(groups, baseline):
    """A table's baseline (of a Baseline) and each row against it, in the
    rows' order: the baseline's own row is {"verdict": "baseline"}."""
    base = baseline.of(groups)
    rows = []
    for g in groups:
        row = {"verdict": "baseline", "ratio": None, "low": None, "high": None, "basis": None, "why": []} if g is base \
            else dict(against(g, base), why=why(g, base))
        rows.append(row)
    return base, rows


def shown(groups, compared):
    """The comparison (table_against's) where there is something to compare:
    another row, or a baseline read from a file; None else."""
    return compared if compared and (len(groups) > 1 or compared[0] not in groups) else None
