"""The ranking as a PNG, drawn by matplotlib from the bars that the page
draws as SVG (stats.ranking). The one part of the tool that needs more than
Python's standard library: it is imported only to draw, and where
matplotlib is missing the rest goes on without it."""
from . import stats, words


def draw(tables, path):
    import matplotlib

    matplotlib.use("Agg")  # a PNG, whatever display is set
    import matplotlib.pyplot as plt

    rows = sum(len(groups) for _, groups in tables)
    fig, axes = plt.subplots(len(tables), 1, figsize=(10, 1.5 + 0.5 * rows), squeeze=False)
    for ax, (name, groups) in zip(axes[:, 0], tables):
        bars = stats.ranking(groups)
        # A name is text, not mathematics: a $ in it would start a formula.
        labels = [f"{b['label']} ({b['cpu']})".replace("$", r"\$") for b in bars]
        values = [b["value"] for b in bars]
        drawn = ax.barh(range(len(bars)), values, color=["lightgrey" if b["grey"] else "tab:blue" for b in bars])
        for rect, b in zip(drawn, bars):
            ax.text(rect.get_width(), rect.get_y() + rect.get_height() / 2, f" {b['value']:.3g}{b['marks']}",
                    va="center", fontsize=9)
        ax.set_yticks(range(len(bars)), labels)
        ax.invert_yaxis()
        ax.set_xlabel(words.unit_of(groups))
        ax.set_title(name.replace("$", r"\$"))
        ax.set_xlim(0, max(values) * 1.25)
    fig.tight_layout()
    fig.savefig(path, format="png")
    plt.close(fig)
