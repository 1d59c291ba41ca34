"""The comparison as text, on standard output: each table's cells and notes
(words.py), the steps in the machines' histories and the runs listed apart,
laid out in columns."""
from . import words


def text_table(header, rows):
    right = words.numeric(header)
    widths = [max(len(line[i]) for line in [header] + rows) for i in range(len(header))]
    return "\n".join("  ".join(cell.rjust(widths[i]) if i in right else cell.ljust(widths[i])
                               for i, cell in enumerate(line)).rstrip() for line in [header] + rows)


def report(tables, apart, compared=None, steps=(), checks=()):
    """Everything on standard output but the files written."""
    out = []
    for name, groups in tables:
        header, rows, notes = words.table_words(groups, compared.get(name) if compared else None)
        out.append(f"{name}\n{text_table(header, rows)}\n" + "\n".join(notes) + "\n")
    if steps:
        out.append("Steps in a machine's history\n" + "\n".join(words.step_text(s) for s in steps) + "\n")
    if apart:
        header, rows = words.apart_rows(apart)
        out.append(f"Not ranked: cut short or not valid\n{text_table(header, rows)}\n")
    if checks:
        header, rows = words.check_rows(checks)
        out.append(f"Checks (--check), not ranked\n{text_table(header, rows)}\n")
        for title, lines in (("Computed wrongly", words.wrong_lines(checks)),
                             ("Cores that stand out", words.standing_out_lines(checks))):
            if lines:
                out.append(title + "\n" + "\n".join(lines) + "\n")
    return "\n".join(out)
