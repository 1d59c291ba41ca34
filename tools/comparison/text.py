"""The tables as text: each table's cells, its notes, the runs listed
apart, laid out in columns. The page (tools/comparison/page.py) shows the
same cells."""
import os

from . import history, stats


def rows_of(groups, compared=None):
    """Each group's cells, as text, with its rank; with `compared` (each
    row against the baseline, tools/comparison/difference.py), its verdict."""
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
    cells = stats.setting_cells(groups)
    if cells:
        header.append("setting that differs")
        for row, cell in zip(rows, cells):
            row.append(cell)
    if compared:
        header.append("against the baseline")
        for row, against in zip(rows, compared[1]):
            row.append(against["verdict"])
    return header, rows


def shown(groups, compared):
    """The comparison where there is something to compare: another row, or a
    baseline read from a file."""
    return compared if compared and (len(groups) > 1 or compared[0] not in groups) else None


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


def numeric(header):
    """The columns of figures, set to the right."""
    return {i for i, h in enumerate(header)
            if h in ("rank", "runs", "threads", "apart") or h.startswith(("best", "median", "worst"))}


def notes_of(groups):
    notes = ["Ranked by each machine's best steady run: prefer the best of several runs."]
    if any(g.no_steady for g in groups):
        notes.append("* no run was steady: its best run is shown, ranked after the steady ones.")
    if any(g.marks.endswith("?") for g in groups):
        notes.append("? some runs' steadiness is not known (an older program, or too short a run): "
                     "ranked as if steady.")
    for g in groups:
        notes.extend(stats.setting_notes(g))
    versions = sorted({g.key["version"] for g in groups})
    if len(versions) > 1:
        notes.append("Versions " + ", ".join(versions) + " are compared here: their work may differ.")
    return notes


def apart_rows(runs):
    def why(r):
        if not r["valid"]:
            return "not valid: a wrong prime"
        if r["ended"] != "completed":
            return f"cut short ({r['ended']})"
        return "valid, but another run of its series was not"
    header = ["host", "cpu", "mode", "threads", "file", "why"]
    rows = [[r["host"], r["cpu"], r["mode"], str(r["threads"]), os.path.basename(r["file"]), why(r)] for r in runs]
    return header, rows


def text_table(header, rows):
    right = numeric(header)
    widths = [max(len(line[i]) for line in [header] + rows) for i in range(len(header))]
    return "\n".join("  ".join(cell.rjust(widths[i]) if i in right else cell.ljust(widths[i])
                               for i, cell in enumerate(line)).rstrip() for line in [header] + rows)


def report(tables, apart, compared=None, steps=()):
    """Everything on standard output but the files written."""
    out = []
    for name, groups in tables:
        against = shown(groups, compared.get(name) if compared else None)
        header, rows = rows_of(groups, against)
        notes = notes_of(groups) + (comparison_notes(groups, against) if against else [])
        out.append(f"{name}\n{text_table(header, rows)}\n" + "\n".join(notes) + "\n")
    if steps:
        out.append("Steps in a machine's history\n" + "\n".join(history.step_text(s) for s in steps) + "\n")
    if apart:
        header, rows = apart_rows(apart)
        out.append(f"Not ranked: cut short or not valid\n{text_table(header, rows)}\n")
    return "\n".join(out)
