"""What the text and the page both say, in words, of what the other parts
computed: each table's cells and notes, the comparison's notes, each step's
line and the runs listed apart with why. Each is said here once; the text
(text.py) and the page (page.py) lay it out."""
import os

from . import difference, stats


def unit_of(groups):
    return "runs a minute (more is faster)" if groups[0].mode == "rate" else "seconds (less is faster)"


def setting_cells(groups):
    """Between the rows of a table, the items of the setting that differ,
    each row's as text ("kernel 6.1.0, governor powersave"); None where all
    rows' settings agree or none states one."""
    firsts = [g.setting() for g in groups]
    names = stats.differing(s for s in firsts if s)
    if not names:
        return None
    return [", ".join(f"{n} {s[n]}" for n in names if n in s) or "not stated" for s in firsts]


def rows_of(groups, compared=None):
    """Each group's cells, as text, with its rank; with `compared` (each row
    against the baseline, difference.table_against's), its verdict."""
    rate = groups[0].mode == "rate"
    unit = "runs a minute" if rate else "s"
    header = ["rank", "host", "cpu", "build", "runs", "steady", f"best ({unit})", f"median ({unit})",
              f"worst ({unit})", "apart"]
    digits = 2 if rate else 3
    rows = []
    for i, g in enumerate(groups, 1):
        steady = f"{g.steady} of {len(g.runs)}" + (f", {g.unknown} unknown" if g.unknown else "")
        rows.append([f"{i}{g.marks}", g.label, g.key["cpu"], g.build(), str(len(g.runs)), steady,
                     f"{g.best:.{digits}f}", f"{g.median:.{digits}f}", f"{g.worst:.{digits}f}",
                     f"{100 * g.apart:.1f} %"])
    # Where the machines' settings differ, what differs, beside each row.
    cells = setting_cells(groups)
    if cells:
        header.append("setting that differs")
        for row, cell in zip(rows, cells):
            row.append(cell)
    if compared:
        header.append("against the baseline")
        for row, against in zip(rows, compared[1]):
            row.append(against["verdict"])
    return header, rows


def numeric(header):
    """The columns of figures, set to the right."""
    return {i for i, h in enumerate(header)
            if h in ("rank", "runs", "threads", "apart", "wrong", "ran") or h.startswith(("best", "median", "worst"))}


def setting_notes(group):
    """Within a group, each item of the setting that differs between its
    runs: "lab-2: governor powersave in 2 runs, performance in 3"."""
    notes = []
    settings = [r.setting for r in group.runs if r.setting]
    for name in stats.differing(settings):
        counts = {}
        for s in settings:
            value = s.get(name, "not stated")
            counts[value] = counts.get(value, 0) + 1
        notes.append(f"{group.label}: {name} " + ", ".join(
            f"{value} in {n} run{'s' if n > 1 else ''}" for value, n in sorted(counts.items())))
    return notes


def notes_of(groups):
    """Under a table: what it ranks by, what its marks mean, and what differs
    within its machines' runs and between their versions."""
    notes = ["Ranked by each machine's best steady run: prefer the best of several runs."]
    if any(g.no_steady for g in groups):
        notes.append("* no run was steady: its best run is shown, ranked after the steady ones.")
    if any(g.marks.endswith("?") for g in groups):
        notes.append("? some runs' steadiness is not known (an older program, or too short a run): "
                     "ranked as if steady.")
    for g in groups:
        notes.extend(setting_notes(g))
    versions = sorted({g.key["version"] for g in groups})
    if len(versions) > 1:
        notes.append("Versions " + ", ".join(versions) + " are compared here: their work may differ.")
    return notes


def comparison_notes(groups, compared):
    """Under a table: what its rows are compared with, and why each differs
    from it, where the results say."""
    base, rows = compared
    basis = {r["basis"] for r in rows if r["basis"]}
    how = "each run's steady pace's time" if basis == {"steady pace"} else "each run's time"
    notes = [f"Against {base.label}: the ratio of speeds, its 95 % interval by {how} (Welch's, on logarithms); "
             "an interval that holds 1 is no difference these runs can tell."]
    for g, row in zip(groups, rows):
        if row["why"]:
            notes.append(f"{g.label}: " + "; ".join(row["why"]))
    return notes


def table_words(groups, compared):
    """A table's header, rows and notes, compared where there is something to
    compare."""
    shown = difference.shown(groups, compared)
    header, rows = rows_of(groups, shown)
    return header, rows, notes_of(groups) + (comparison_notes(groups, shown) if shown else [])


def step_text(step):
    """One line: "lab-1, single: 6.1 % slower (5.2 to 7.0 %) from
    2026-12-03T10:00:00Z: kernel 6.1.0 -> 6.12.9"."""
    k = step["key"]
    mode = "single" if k["mode"] != "rate" else f"rate, {k['threads']} threads"
    if step["ratio"] < 1:
        size = f"{100 * (1 / step['ratio'] - 1):.1f} % slower ({100 * (1 / step['high'] - 1):.1f} to " \
               f"{100 * (1 / step['low'] - 1):.1f} %)"
    else:
        size = f"{100 * (step['ratio'] - 1):.1f} % faster ({100 * (step['low'] - 1):.1f} to {100 * (step['high'] - 1):.1f} %)"
    return f"{k['host']}, {mode}: {size} from {step['date']}: {step['cause']}"


def apart_rows(runs):
    """The runs listed apart, with why each is not ranked."""
    def why(r):
        if not r.valid:
            return "not valid: a wrong prime"
        if r.ended != "completed":
            return f"cut short ({r.ended})"
        return "valid, but another run of its series was not"
    header = ["host", "cpu", "mode", "threads", "file", "why"]
    rows = [[r.host, r.cpu, r.mode, str(r.threads), os.path.basename(r.file), why(r)] for r in runs]
    return header, rows


def duration_text(ms):
    """How long a check ran, as the program says it: "2 h 0 min", "30 min 5 s"."""
    s = ms // 1000
    if s >= 3600:
        return f"{s // 3600} h {s // 60 % 60} min"
    return f"{s // 60} min {s % 60} s" if s >= 60 else f"{s} s"


def cpu_text(cpu, core):
    """"CPU 1 (core: CPUs 1,3)", as the program names a CPU and its core."""
    if cpu is None:
        return "an unknown CPU"
    if not core:
        return f"CPU {cpu}"
    return f"CPU {cpu} (core: CPU{'s' if len(core) > 1 else ''} {','.join(map(str, core))})"


def wrong_places(check):
    """Where a check computed wrongly: each CPU with its core, and its wrong
    primes; each table that changed."""
    places = {}
    for t in check.per_thread:
        for cpu in ([t.cpu] if t.cpu is not None else list(t.wrong_cpus) or [None]) if t.wrong else []:
            places[(cpu, t.core)] = places.get((cpu, t.core), 0) + t.wrong
    return places, [t for t in check.per_thread if t.table_changed]


def check_verdict(check):
    """A check's verdict in a few words: where it computed wrongly, or that
    it did not."""
    places, changed = wrong_places(check)
    said = [f"the table changed on {cpu_text(t.cpu, t.core)}" for t in changed]
    said += [f"{n} wrong on {cpu_text(cpu, core)}" for (cpu, core), n in sorted(places.items(), key=str)]
    return "; ".join(said) or "no wrong result"


def check_rows(checks):
    """Every check, those that computed wrongly first: each its machine, how
    long it ran, on all CPUs or each core in turn, how it ended, its runs
    and its verdict."""
    header = ["host", "cpu", "on", "ran", "ended", "runs", "wrong", "verdict", "file"]
    ordered = sorted(checks, key=lambda c: (c.wrong == 0, c.host, c.start_utc))
    rows = [[c.host, c.cpu, "each core" if c.each_core else f"{c.threads} threads", duration_text(c.done_ms), c.ended,
             str(c.runs), str(c.wrong), check_verdict(c), os.path.basename(c.file)] for c in ordered]
    return header, rows


def wrong_lines(checks):
    """Every machine and core that computed a wrong prime."""
    lines = []
    for c in sorted(checks, key=lambda c: (c.host, c.start_utc)):
        places, changed = wrong_places(c)
        lines += [f"{c.host}: {n} wrong on {cpu_text(cpu, core)} ({os.path.basename(c.file)})"
                  for (cpu, core), n in sorted(places.items(), key=str)]
        lines += [f"{c.host}: the table of base primes changed on {cpu_text(t.cpu, t.core)} ({os.path.basename(c.file)})"
                  for t in changed]
    return lines


def standing_out_lines(checks):
    """Each machine's cores that stand out from their siblings, or that lost
    their CPU to another program, in checks of each core in turn."""
    lines = []
    for c in sorted(checks, key=lambda c: (c.host, c.start_utc)):
        for t in c.per_thread:
            where = f"{c.host}: {cpu_text(t.cpu, t.core)}"
            if t.stands_out:
                why = []
                if t.slower_by is not None and t.slower_by >= 0.05:
                    why.append(f"its best run {100 * t.slower_by:.1f} % slower")
                if t.clock_lower_by is not None and t.clock_lower_by >= 0.05:
                    why.append(f"its clock {100 * t.clock_lower_by:.1f} % lower")
                lines.append(f"{where} stands out: {', '.join(why)} than the median of the other cores "
                             f"({os.path.basename(c.file)})")
            elif t.lost_cpu and t.share is not None:
                lines.append(f"{where} had {100 * t.share:.0f} % of its CPU: another program took the rest "
                             f"({os.path.basename(c.file)})")
    return lines
