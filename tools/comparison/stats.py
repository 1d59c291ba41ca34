"""Grouping and the statistics, pure functions of the runs (read.Run) that
import nothing of ours: like with like, one group per machine and mode,
its runs' best, median and worst, how far apart, how many steady; a table
a mode, ranked by each group's best steady run; each run's pace against
its steady pace; the ranking as bars to draw; the items of the setting and
the build that differ."""
import os
import statistics

# Student's t for a two-sided 95 % interval by degrees of freedom; between
# rows, the row below's, a little wider. The program's own table
# (engine/series.cpp), with which it sums up a series: a summary is held to
# its runs with the same figures.
T_975 = ((1, 12.706), (2, 4.303), (3, 3.182), (4, 2.776), (5, 2.571), (6, 2.447), (7, 2.365), (8, 2.306),
         (9, 2.262), (10, 2.228), (12, 2.179), (15, 2.131), (20, 2.086), (30, 2.042), (60, 2.000))


def interval(values):
    """The 95 % interval of the values' mean, (low, high); None for fewer
    than two."""
    if len(values) < 2:
        return None
    t = [t for df, t in T_975 if df <= len(values) - 1][-1]
    mean = statistics.mean(values)
    half = t * statistics.stdev(values) / len(values) ** 0.5
    return mean - half, mean + half


def mean_of(values):
    """The mean of the numbers among the values; None where there are none."""
    numbers = [v for v in values if isinstance(v, (int, float)) and not isinstance(v, bool)]
    return statistics.mean(numbers) if numbers else None


GROUP_KEY = ("host", "cpu", "cpus", "mode", "threads", "version", "compiler", "target", "build_type")


def key_of(run, names=GROUP_KEY):
    return tuple(getattr(run, name) for name in names)


def speed(run, paced=False):
    """A run's speed: runs a minute for a rate run, the inverse of its time in
    seconds for a single run; from its steady pace's time where `paced`."""
    if paced:
        return (run.threads * 60000 if run.mode == "rate" else 1000) / run.pace_ms
    return run.rate if run.mode == "rate" else 1000 / run.ms


BUILD_ITEMS = ("version", "compiler", "target", "build_type")


def differing_items(mine, my_setting, theirs, their_setting):
    """The build's items (each a dict of BUILD_ITEMS, or a group's key) and
    the setting's that differ, each (name, mine, theirs); the setting's only
    where both state one."""
    found = [(name, mine[name], theirs[name]) for name in BUILD_ITEMS if mine[name] != theirs[name]]
    if my_setting and their_setting:
        found.extend((name, my_setting.get(name, "not stated"), their_setting.get(name, "not stated"))
                     for name in differing([my_setting, their_setting]))
    return found


def build_of(run):
    return {name: getattr(run, name) for name in BUILD_ITEMS}


def figure(run):
    """What ranks a run: its runs a minute in a rate run (the most is the
    best), its time in seconds in a single run (the least)."""
    return run.rate if run.mode == "rate" else run.ms / 1000


class Group:
    def __init__(self, key, runs):
        self.key = dict(zip(GROUP_KEY, key))
        self.runs = runs
        self.mode = self.key["mode"]
        values = sorted((figure(r) for r in runs), reverse=self.mode == "rate")
        self.best, self.median, self.worst = values[0], statistics.median(values), values[-1]
        self.apart = abs(self.worst - self.best) / self.best if self.best else 0
        self.steady = sum(r.steady is True for r in runs)
        self.unknown = sum(r.steady is None for r in runs)
        # The best run that counts: steady, or of unknown steadiness (ranked
        # as if steady, and marked); where none is either, the best of all.
        counted = [figure(r) for r in runs if r.steady is not False]
        self.no_steady = not counted
        self.ranked_by = (max if self.mode == "rate" else min)(counted or values)
        self.marks = ("*" if self.no_steady else "") + ("?" if self.unknown and not self.no_steady else "")
        self.files = sorted({os.path.basename(r.file) for r in runs})
        self.label = self.key["host"]

    def build(self):
        return f"{self.key['compiler']}, {self.key['target']}, {self.key['build_type']}"

    def setting(self):
        """The setting its first run that states one states; {} where none does."""
        return next((r.setting for r in self.runs if r.setting), {})


def differing(settings):
    """The setting's items whose values differ among these settings (an
    item one of them does not state differs too), in their order."""
    settings = list(settings)
    names = []
    for s in settings:
        names.extend(n for n in s if n not in names)
    return [n for n in names if len({s.get(n, "") for s in settings}) > 1]


def table_name(group):
    k = group.key
    if k["mode"] != "rate":
        return "Single-core runs"
    if k["threads"] == k["cpus"]:
        return "Rate runs, a thread a CPU (--threads all)"
    return f"Rate runs on {k['threads']} threads"


def tables_of(runs):
    """The ranked groups, table by table, and the runs listed apart."""
    by_key = {}
    for run in runs:
        if run.ranked:
            by_key.setdefault(key_of(run), []).append(run)
    groups = [Group(key, members) for key, members in by_key.items()]
    # Two groups of one host name (two builds, two modes, two names of one
    # machine) are told apart by their files.
    hosts = {}
    for g in groups:
        hosts[g.key["host"]] = hosts.get(g.key["host"], 0) + 1
    for g in groups:
        if hosts[g.key["host"]] > 1:
            g.label = f"{g.key['host']} ({', '.join(g.files)})"
    tables = {}
    for g in groups:
        tables.setdefault(table_name(g), []).append(g)
    for members in tables.values():
        members.sort(key=lambda g: (g.no_steady, -g.ranked_by if g.mode == "rate" else g.ranked_by, g.label))
    order = sorted(tables, key=lambda name: (name != "Single-core runs", name))
    return [(name, tables[name]) for name in order], [r for r in runs if not r.ranked]


def pace_of(run):
    """Each checkpoint's pace against the run's steady pace, over its
    interval, smoothed over five: 1 is steady, 1.2 a fifth slower."""
    at, steady = run.at, run.steady_at
    if len(at) < 6 or len(steady) != len(at):
        return []
    ratios = []
    for i in range(1, len(at)):
        expected = steady[i] - steady[i - 1]
        ratios.append((at[i] - at[i - 1]) / expected if expected > 0 else 1.0)
    return [statistics.mean(ratios[max(0, i - 2):i + 3]) for i in range(len(ratios))]


def ranking(groups):
    """A table's ranking as bars, best first, as both drawings draw it: each
    a label, the figure it is ranked by, its marks, and whether it had no
    steady run (drawn grey)."""
    return [{"label": g.label, "cpu": g.key["cpu"], "value": g.ranked_by, "marks": g.marks, "grey": g.no_steady}
            for g in groups]
