"""The comparison as one JSON object, for scripts (tools/compare --json):
each table's rows with their figures, each against the baseline with its
ratio, interval and verdict and what differs; each step in a machine's
history; the runs listed apart. Its own schema version, SCHEMA; fields
may be added, never renamed or changed in meaning without a new one."""
import json
import os

from . import difference, words

SCHEMA = 1


def rounded(value, digits=4):
    return None if value is None else round(value, digits)


def row_of(rank, group, against):
    row = {"rank": rank, "host": group.key["host"], "label": group.label, "cpu": group.key["cpu"],
           "version": group.key["version"], "build": group.build(), "runs": len(group.runs), "steady": group.steady,
           "unknown": group.unknown, "best": group.best, "median": group.median, "worst": group.worst,
           "apart": rounded(group.apart), "ranked_by": group.ranked_by, "no_steady_run": group.no_steady,
           "files": group.files}
    if against:
        row.update(ratio=rounded(against["ratio"]), interval=None if against["low"] is None else
                   [rounded(against["low"]), rounded(against["high"])], verdict=against["verdict"],
                   basis=against["basis"], differs=against["why"])
    return row


def document(tables, apart, compared, steps, checks=()):
    out = {"schema": SCHEMA, "tool": "primebench compare", "tables": [], "steps": [], "apart": [], "checks": []}
    for name, groups in tables:
        against = difference.shown(groups, compared.get(name))
        table = {"name": name, "unit": "runs a minute" if groups[0].mode == "rate" else "s",
                 "baseline": against[0].label if against else None,
                 "rows": [row_of(i, g, against[1][i - 1] if against else None) for i, g in enumerate(groups, 1)]}
        out["tables"].append(table)
    for step in steps:
        out["steps"].append(dict(step["key"], date=step["date"], ratio=rounded(step["ratio"]),
                                 interval=[rounded(step["low"]), rounded(step["high"])], changed=step["changed"],
                                 cause=step["cause"]))
    for run in apart:
        out["apart"].append({"host": run.host, "cpu": run.cpu, "mode": run.mode, "threads": run.threads,
                             "file": os.path.basename(run.file), "ended": run.ended, "valid": run.valid})
    for c in checks:
        places, changed = words.wrong_places(c)
        out["checks"].append({
            "host": c.host, "cpu": c.cpu, "threads": c.threads, "each_core": c.each_core, "asked_ms": c.asked_ms,
            "done_ms": c.done_ms, "ended": c.ended, "runs": c.runs, "wrong": c.wrong,
            "verdict": words.check_verdict(c), "file": os.path.basename(c.file),
            "wrong_cpus": [{"cpu": cpu, "core": list(core), "wrong": n} for (cpu, core), n in sorted(places.items(), key=str)],
            "table_changed_cpus": [t.cpu for t in changed],
            "stand_out": [{"cpu": t.cpu, "core": list(t.core), "slower_by": rounded(t.slower_by),
                           "clock_lower_by": rounded(t.clock_lower_by), "lost_cpu": t.lost_cpu, "share": rounded(t.share)}
                          for t in c.per_thread if t.stands_out or t.lost_cpu]})
    return json.dumps(out, indent=2)
