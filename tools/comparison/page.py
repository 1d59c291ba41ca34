"""The page: one self-contained file, nothing fetched, no script, with the
tables (their cells and notes in words.py's words, each row against the
baseline), the ranking as bars, each machine's pace over its runs and each
machine's history with its steps, drawn as SVG."""
import html

from . import history, stats, words

CSP = "default-src 'none'; img-src data:; style-src 'unsafe-inline'"
STYLE = """body{font-family:sans-serif;margin:2em;color:#222}table{border-collapse:collapse;margin:.5em 0}
td,th{border:1px solid #ccc;padding:.2em .6em;text-align:left}td.n{text-align:right;white-space:nowrap}th{background:#eee}
p.note{color:#555;margin:.2em 0}.pace{display:inline-block;margin:.5em 1em .5em 0;vertical-align:top}
svg text{font-family:sans-serif}"""
COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"]


def e(value):
    return html.escape(str(value), quote=True)


def html_table(header, rows, css_class):
    right = words.numeric(header)
    head = "".join(f"<th>{e(h)}</th>" for h in header)
    cell = lambda i, c: ('<td class="n">' if i in right else "<td>") + e(c) + "</td>"
    body = "".join(f'<tr class="{css_class}">' + "".join(cell(i, c) for i, c in enumerate(row)) + "</tr>\n"
                   for row in rows)
    return f"<table><tr>{head}</tr>\n{body}</table>\n"


def svg_bars(groups):
    """The ranking as bars, best at the top; a group with no steady run grey."""
    bars = stats.ranking(groups)
    width, left, bar, gap = 760, 300, 18, 6
    height = 10 + len(bars) * (bar + gap) + 20
    top = max(b["value"] for b in bars) * 1.15 or 1
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" role="img">']
    for i, b in enumerate(bars):
        y = 10 + i * (bar + gap)
        length = (width - left - 60) * b["value"] / top
        colour = "#bbb" if b["grey"] else "#1f77b4"
        parts.append(f'<text x="{left - 6}" y="{y + 13}" text-anchor="end" font-size="12">{e(b["label"])}</text>')
        parts.append(f'<rect x="{left}" y="{y}" width="{length:.1f}" height="{bar}" fill="{colour}"/>')
        parts.append(f'<text x="{left + length + 4:.1f}" y="{y + 13}" font-size="12">{b["value"]:.3g}{e(b["marks"])}</text>')
    parts.append(f'<text x="{left}" y="{height - 4}" font-size="11" fill="#555">{words.unit_of(groups)}</text></svg>')
    return "".join(parts)


def svg_pace(group):
    """Small multiples: one chart a machine, a line a run, its pace over its
    checkpoints against its steady pace; a run that slowed rises."""
    # The name and the figures on lines of their own above the chart: one
    # line of both is wider than the chart for most names.
    width, height, pad, top = 320, 160, 30, 40
    lines = [(i, stats.pace_of(r)) for i, r in enumerate(group.runs)]
    lines = [(i, p) for i, p in lines if p]
    if not lines:
        return f'<div class="pace"><p class="note">{e(group.label)}: no pace recorded</p></div>'
    low, high = 0.9, max(1.5, max(max(p) for _, p in lines) * 1.05)
    scale_y = lambda v: top + (height - top - pad) * (high - min(max(v, low), high)) / (high - low)
    # What the pace cannot show: a run held to part of a CPU throughout.
    shares = [r.share for r in group.runs if r.share is not None]
    figures = f"{group.steady} of {len(group.runs)} steady" + (
        f", at least {100 * min(shares):.0f} % of a CPU" if shares else "")
    name = group.label if len(group.label) <= 44 else group.label[:43] + "\u2026"
    parts = [f'<div class="pace"><svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" role="img">',
             f'<title>{e(group.label)}</title>',
             f'<text x="{pad}" y="14" font-size="12">{e(name)}</text>',
             f'<text x="{pad}" y="28" font-size="11" fill="#555">{e(figures)}</text>']
    for v in (1.0, 1.25, 1.5):
        if v <= high:
            parts.append(f'<line x1="{pad}" x2="{width - 8}" y1="{scale_y(v):.1f}" y2="{scale_y(v):.1f}" '
                         f'stroke="#ddd"/><text x="2" y="{scale_y(v) + 4:.1f}" font-size="10">{v:g}</text>')
    for i, p in lines:
        step = (width - pad - 8) / max(len(p) - 1, 1)
        points = " ".join(f"{pad + k * step:.1f},{scale_y(v):.1f}" for k, v in enumerate(p))
        parts.append(f'<polyline fill="none" stroke="{COLOURS[i % len(COLOURS)]}" stroke-width="1.5" points="{points}"/>')
    parts.append(f'<text x="{pad}" y="{height - 6}" font-size="10" fill="#555">checkpoints; 1 is the run\'s steady pace'
                 '</text></svg></div>')
    return "".join(parts)


def svg_history(key, runs, steps):
    """A machine's history: its figure against its runs' dates, a steady
    run a filled dot, a slowed one a hollow one; each step a dashed line,
    its cause beside it."""
    width, height, left, right, top, bottom = 640, 220, 60, 10, 30, 40
    rate = key[2] == "rate"
    values = [r.rate if rate else r.ms / 1000 for r in runs]
    low, high = min(values) * 0.97, max(values) * 1.03
    x = lambda i: left + (width - left - right) * (i / max(len(runs) - 1, 1))
    y = lambda v: top + (height - top - bottom) * (high - v) / (high - low or 1)
    title = f"{key[0]}, {'rate, ' + str(key[3]) + ' threads' if rate else 'single'}: " + \
            ("runs a minute" if rate else "seconds") + " by date"
    parts = [f'<div class="pace"><svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" role="img">',
             f'<title>{e(title)}</title><text x="{left}" y="16" font-size="12">{e(title)}</text>']
    for v in (low, high):
        parts.append(f'<text x="4" y="{y(v) + 4:.1f}" font-size="10">{v:.3g}</text>')
    dates = [r.start_utc for r in runs]
    for step in steps:
        i = dates.index(step["date"])
        middle = (x(i - 1) + x(i)) / 2
        parts.append(f'<line class="step" x1="{middle:.1f}" x2="{middle:.1f}" y1="{top}" y2="{height - bottom}" '
                     f'stroke="#d62728" stroke-dasharray="4 3"/><text class="cause" x="{middle + 4:.1f}" y="{top + 10}" '
                     f'font-size="10" fill="#d62728">{e(step["cause"])}</text>')
    for i, (r, v) in enumerate(zip(runs, values)):
        fill = "#1f77b4" if r.steady is not False else "none"
        parts.append(f'<circle class="{"steady" if r.steady is not False else "slowed"}" cx="{x(i):.1f}" '
                     f'cy="{y(v):.1f}" r="4" fill="{fill}" stroke="#1f77b4"><title>{e(r.start_utc)}: {v:.4g}'
                     f'</title></circle>')
    parts.append(f'<text x="{left}" y="{height - 24}" font-size="10" fill="#555">{e(dates[0])}</text>'
                 f'<text x="{width - right}" y="{height - 24}" font-size="10" fill="#555" text-anchor="end">'
                 f'{e(dates[-1])}</text><text x="{left}" y="{height - 8}" font-size="10" fill="#555">a filled dot a '
                 'steady run, a hollow one a slowed run; a dashed line a step, and what changed</text></svg></div>')
    return "".join(parts)


def page(tables, apart, compared=None, steps=(), runs=(), checks=()):
    out = [f'<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8">'
           f'<meta http-equiv="Content-Security-Policy" content="{CSP}">'
           f'<title>primebench results</title><style>{STYLE}</style></head><body>\n<h1>primebench results</h1>\n']
    for name, groups in tables:
        header, rows, notes = words.table_words(groups, compared.get(name) if compared else None)
        out.append(f"<h2>{e(name)}</h2>\n" + html_table(header, rows, "group"))
        out.extend(f'<p class="note">{e(n)}</p>\n' for n in notes)
        out.append(svg_bars(groups) + "\n<h3>Each machine's pace over its runs</h3>\n")
        out.extend(svg_pace(g) for g in groups)
    drawn = {key: members for key, members in history.histories(runs).items() if len(members) >= 3}
    if drawn:
        out.append("<h2>Each machine's history</h2>\n")
        out.extend(f'<p class="note step">{e(words.step_text(s))}</p>\n' for s in steps)
        for key, members in drawn.items():
            mine = [s for s in steps if tuple(s["key"][k] for k in history.HISTORY_KEY) == key]
            out.append(svg_history(key, members, mine))
    if apart:
        header, rows = words.apart_rows(apart)
        out.append("<h2>Not ranked: cut short or not valid</h2>\n" + html_table(header, rows, "apart"))
    if checks:
        header, rows = words.check_rows(checks)
        out.append("<h2>Checks (--check), not ranked</h2>\n" + html_table(header, rows, "check"))
        for title, css, lines in (("Computed wrongly", "wrong", words.wrong_lines(checks)),
                                  ("Cores that stand out", "stands-out", words.standing_out_lines(checks))):
            if lines:
                out.append(f"<h3>{e(title)}</h3>\n" + "".join(f'<p class="note {css}">{e(line)}</p>\n' for line in lines))
    out.append("</body></html>\n")
    return "".join(out)
