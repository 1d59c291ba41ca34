"""tools/compare's parts on results this project's programs wrote
(inputs/, each named for what it is) and on broken files."""
import ast
import dataclasses
import html.parser
import json
import math
import os
import random
import subprocess
import sys
import tempfile
import typing
import unittest

from comparison import difference, history, page, read, significance, stats, text, words

INPUTS = os.path.join(os.path.dirname(__file__), "inputs")
COMPARE = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "..", "compare"))


def runs_of(name):
    return read.read_runs(os.path.join(INPUTS, name))[0]


class Reading(unittest.TestCase):
    def test_each_kind_of_result_reads_as_its_runs(self):
        rows = [  # file, runs, mode, ended, ranked, steady of the first
            ("single.json", 1, "single", "completed", True, None),
            ("rate.json", 1, "rate", "completed", True, None),
            ("series.json", 3, "single", "completed", True, True),
            ("series_wrong_prime.json", 2, "single", "completed", False, None),
            ("esc.json", 1, "single", "esc", False, None),
            ("older.json", 1, "single", "completed", True, None),
        ]
        for name, count, mode, ended, ranked, steady in rows:
            with self.subTest(name):
                runs = runs_of(name)
                self.assertEqual((len(runs), runs[0].mode, runs[0].ended, runs[0].ranked, runs[0].steady),
                                 (count, mode, ended, ranked, steady))
        self.assertGreater(runs_of("rate.json")[0].rate, 0)
        self.assertEqual(len(runs_of("series.json")[0].at), 150)

    def test_each_schema_reads_into_the_same_typed_runs(self):
        """A series (schema 2) and each of its runs written as one run
        (schema 1): the same runs, each field of its type; an older program's
        run has None where it wrote nothing."""
        with open(os.path.join(INPUTS, "series.json"), encoding="utf-8") as f:
            series = json.load(f)
        top = {k: v for k, v in series.items() if k not in ("runs", "summary")}
        with tempfile.TemporaryDirectory() as out:
            for i, fields in enumerate(series["runs"]):
                path = os.path.join(out, f"run{i}.json")
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(dict(top, schema=1, **fields), f)
                one = read.read_runs(path)[0][0]
                self.assertEqual(dataclasses.replace(one, file=""), dataclasses.replace(runs_of("series.json")[i], file=""))
        hints = typing.get_type_hints(read.Run)
        for name in ("single.json", "rate.json", "series.json", "older.json", "clock.json"):
            for run in runs_of(name):
                for field in dataclasses.fields(read.Run):
                    with self.subTest(name, field=field.name):
                        self.assertIsInstance(getattr(run, field.name), typing.get_args(hints[field.name]) or hints[field.name])
        older = runs_of("older.json")[0]
        self.assertEqual((older.steady, older.slowdown, older.clock, dict(older.setting)), (None, None, None, {}))

    def test_a_check_is_set_apart_never_read_as_runs(self):
        checks = [read.read_file(os.path.join(INPUTS, name)).checks[0] for name in ("check.json", "check_wrong.json")]
        self.assertEqual([(c.ended, c.runs, c.wrong, len(c.per_thread)) for c in checks],
                         [("deadline", 2, 0, 2), ("wrong", 0, 1, 2)])
        self.assertEqual(words.check_rows(checks)[1][0][-2:], ["1 wrong on CPU 1 (core: CPU 1)", "check_wrong.json"])
        with self.assertRaisesRegex(read.NotAResult, "it is a check"):
            read.read_runs(os.path.join(INPUTS, "check.json"))
        # Each core in turn, its first core made to stand out, its second to lose its CPU.
        each = read.read_file(os.path.join(INPUTS, "check_each_core.json")).checks[0]
        self.assertTrue(each.each_core and all(t.tested and t.cpu in t.core for t in each.per_thread))
        edited = dataclasses.replace(each, per_thread=(
            dataclasses.replace(each.per_thread[0], stands_out=True, slower_by=0.07, clock_lower_by=0.01),
            dataclasses.replace(each.per_thread[1], lost_cpu=True, share=0.52)))
        lines = words.standing_out_lines([edited])
        self.assertRegex(lines[0], r"^vm: CPU 0 \(core: CPU 0\) stands out: its best run 7\.0 % slower than the median")
        self.assertRegex(lines[1], r"^vm: CPU 1 \(core: CPU 1\) had 52 % of its CPU: another program took the rest")

    def test_a_file_that_is_no_run_of_ours_says_why(self):
        rows = [
            ("machine.json", "describes a machine"),
            ("not_json.json", "cannot be read as JSON"),
            ("not_ours.json", "no primebench result"),
            ("field_missing.json", "a field is missing or wrong: 'elapsed_ms'"),
            ("wrong_type.json", "a field is missing or wrong: invalid literal"),
            ("number_for_list.json", "a field is missing or wrong: 'per_thread' is no list"),
            ("runs_not_a_list.json", "a field is missing or wrong: 'runs'"),
            ("schema_unknown.json", "its schema is 9, which this tool does not read"),
            ("mode_unknown.json", "its mode 'stress' is not one this tool reads"),
        ]
        for name, why in rows:
            with self.subTest(name), self.assertRaisesRegex(read.NotAResult, why):
                read.read_runs(os.path.join(INPUTS, name))

    def test_a_summary_is_held_to_its_runs(self):
        self.assertEqual(read.read_runs(os.path.join(INPUTS, "series.json"))[1], [])
        # --runs auto's summary holds the steady runs' best and interval too.
        with open(os.path.join(INPUTS, "series_auto.json")) as f:
            summary, runs = json.load(f)["summary"], runs_of("series_auto.json")
        self.assertEqual(read.summary_notes(summary, runs), [])
        self.assertIn("(interval_ms [1, 2] against", read.summary_notes(dict(summary, interval_ms=[1, 2]), runs)[0])
        runs, notes = read.read_runs(os.path.join(INPUTS, "summary_disagrees.json"))
        self.assertEqual(len(runs), 3)
        self.assertEqual(len(notes), 1)
        self.assertRegex(notes[0], r"^its summary disagrees with its runs \(best_ms 1000 against \d+\)")

class Grouping(unittest.TestCase):
    def test_what_differs_in_the_setting_is_named(self):
        """setting.json, edited: one machine's governor differs between its
        runs, and another machine runs another kernel."""
        base = runs_of("setting.json")[0]

        def run(host, **items):
            return dataclasses.replace(base, host=host, setting=dict(base.setting, **items))
        runs = [run("lab-1", governor="performance"), run("lab-1", governor="powersave"),
                run("lab-1", governor="powersave"), run("lab-2", kernel="6.1.0", governor="performance")]
        groups = stats.tables_of(runs)[0][0][1]
        header, rows = words.rows_of(groups)
        self.assertEqual([(row[1], row[-1]) for row in rows],
                         [("lab-1", f"kernel {base.setting['kernel']}"), ("lab-2", "kernel 6.1.0")])
        self.assertEqual(header[-1], "setting that differs")
        self.assertIn("lab-1: governor performance in 1 run, powersave in 2 runs", words.notes_of(groups))
        self.assertEqual(dict(runs_of("series.json")[0].setting), {}, "an older program states none")

    def test_like_with_like_ranked_by_the_best_steady_run(self):
        runs = [r for name in ("series.json", "faster.json", "older.json", "rate.json", "esc.json")
                for r in runs_of(name)]
        tables, apart = stats.tables_of(runs)
        self.assertEqual([name for name, _ in tables], ["Single-core runs", "Rate runs, a thread a CPU (--threads all)"])
        single = tables[0][1]
        # The short run of unknown steadiness ranks as if steady (marked), then
        # the steady series by their best; one host's two groups by file.
        self.assertEqual([(g.label, g.marks, len(g.runs)) for g in single],
                         [("vm (older.json)", "?", 1), ("lab-2", "", 3), ("vm (series.json)", "", 3)])
        self.assertEqual(single[1].ranked_by, min(r.ms for r in runs_of("faster.json")) / 1000)
        self.assertEqual([r.ended for r in apart], ["esc"])
        self.assertTrue(all(0.9 < p < 1.5 for p in stats.pace_of(runs_of("series.json")[0])))

    def test_the_tables_as_text(self):
        tables, apart = stats.tables_of(runs_of("series.json") + runs_of("esc.json"))
        report = text.report(tables, apart).splitlines()
        self.assertEqual(report[0], "Single-core runs")
        self.assertRegex(report[2], r"^ +1  vm +.* +3  3 of 3 +\d+\.\d{3} +\d+\.\d{3} +\d+\.\d{3} +\d+\.\d %$")
        self.assertIn("Not ranked: cut short or not valid", report)


def edited(host, times, **items):
    """clock.json's complete run, edited: one run a time (the steady pace's
    the same share shorter), its start a day apart from 2026-12-01, its
    clock, cycles and setting edited by `items` (a list: one value a run)."""
    base = runs_of("clock.json")[0]
    runs = []
    for i, ms in enumerate(times):
        fields = {name: values[i] for name, values in items.items() if hasattr(base, name)}
        setting = dict(base.setting, **{name: values[i] for name, values in items.items() if not hasattr(base, name)})
        runs.append(dataclasses.replace(base, host=host, ms=ms, pace_ms=ms * base.pace_ms / base.ms,
                                        start_utc=f"2026-12-{i + 1:02d}T10:00:00Z", setting=setting, **fields))
    return runs


class Comparing(unittest.TestCase):
    def test_each_row_against_its_baseline_with_why(self):
        def machine(host, times, clock=3600, cycles=10.7, governor="performance", **items):
            n = len(times)
            return edited(host, times, clock=[clock] * n, cycles=[cycles] * n, governor=[governor] * n, **items)
        base = machine("lab-1", [73000, 73400, 73200])
        same = "clock 1.00x, cycles per division 1.00x fewer"
        rows = [  # its runs; the verdict's start; why
            (machine("lab-2", [73300, 72900, 73600]), "not distinguishable (0.99 to 1.0", [same]),
            (machine("lab-3", [80500, 80900, 80700], clock=3300, governor="powersave"), "1.10x slower (1.1",
             ["clock 0.92x, cycles per division 1.00x fewer", "governor powersave vs performance"]),
            (machine("lab-4", [60000, 60300], cycles=8.8, version=["0.9.0"] * 2), "1.22x faster (1.2",
             ["clock 1.00x, cycles per division 1.22x fewer", "version 0.9.0 vs 1.0.0"]),
            (machine("lab-5", [70000]), "too few steady runs to tell", [same]),
        ]
        for runs, verdict, why in rows:
            with self.subTest(runs[0].host):
                tables = stats.tables_of(base + runs)[0]
                _, against = difference.table_against(tables[0][1], difference.Baseline(host="lab-1"))
                row = against[[g.key["host"] for g in tables[0][1]].index(runs[0].host)]
                self.assertTrue(row["verdict"].startswith(verdict), row["verdict"])
                self.assertEqual(row["why"], why)
        # By their steady pace's times where every run has one.
        self.assertEqual(difference.against(stats.Group(("lab-2",) * 9, edited("lab-2", [1, 2])),
                                            stats.Group(("lab-1",) * 9, base))["basis"], "steady pace")

    def test_t_and_its_quantiles_as_the_table_has_them(self):
        for df, t in stats.T_975:
            self.assertAlmostEqual(significance.quantile(0.05, df), t, places=2)


class History(unittest.TestCase):
    def test_steps_with_what_changed(self):
        rows = [  # its runs, edited; the step's ratio and cause
            (edited("lab-1", [73000, 73300, 73100, 77500, 77700, 77400], kernel=["6.1.0"] * 3 + ["6.12.9"] * 3),
             0.943, "kernel 6.1.0 -> 6.12.9"),
            (edited("lab-2", [73000, 73300, 77500, 77700, 77400]), 0.943, "cause unknown: nothing in these results changed"),
            (edited("lab-3", [73000, 73300, 69000, 69100], version=["0.9.0"] * 2 + ["1.0.0"] * 2), 1.059,
             "version 0.9.0 -> 1.0.0"),
            (edited("lab-4", [73000, 73300, 74000, 73500, 73800]), None, None),
        ]
        for runs, ratio, cause in rows:
            with self.subTest(runs[0].host):
                found = history.steps(runs)
                self.assertEqual([(round(s["ratio"], 3), s["cause"]) for s in found], [(ratio, cause)] if ratio else [])
        self.assertRegex(words.step_text(history.steps(rows[0][0])[0]),
                         r"^lab-1, single: 6\.0 % slower \(\d\.\d to \d\.\d %\) from 2026-12-04T10:00:00Z: kernel 6\.1\.0 -> 6\.12\.9$")

    def test_false_steps_are_rare_and_true_ones_found(self):
        """1,000 histories of 8 runs: 2.5 % scatter and no change; a 6 % step
        with 0.5 % scatter, 2 to 6 runs in."""
        draw = random.Random(48)
        false = sum(bool(history.steps_in([math.exp(draw.gauss(0, 0.025)) for _ in range(8)])) for _ in range(1000))
        true = 0
        for _ in range(1000):
            at = draw.randint(2, 6)
            true += history.steps_in([math.exp(draw.gauss(0, 0.005)) * (1 if i < at else 1.06) for i in range(8)]) == [at]
        self.assertLessEqual(false, 10)
        self.assertGreaterEqual(true, 990)


class Markup(html.parser.HTMLParser):
    """What a page shows: each heading, each table's rows by class with their
    cells, each note, and each drawing's title with its marks (step lines,
    their causes, dots)."""

    def __init__(self, text):
        super().__init__()
        self.headings, self.tables, self.notes, self.drawings = [], [], [], []
        self.open = []  # the elements inside which the text stands, with their classes
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        css = dict(attrs).get("class") or ""
        self.open.append((tag, css))
        if tag == "table":
            self.tables.append([])
        elif tag == "tr" and css:
            self.tables[-1].append((css, []))
        elif tag == "svg":
            self.drawings.append({"title": "", "steps": 0, "causes": [], "dots": 0})
        elif tag == "line" and css == "step":
            self.drawings[-1]["steps"] += 1
        elif tag == "circle":
            self.drawings[-1]["dots"] += 1

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        self.handle_endtag(tag)

    def handle_endtag(self, tag):
        while self.open and self.open.pop()[0] != tag:
            pass

    def handle_data(self, data):
        tags = [t for t, _ in self.open]
        tag, css = self.open[-1] if self.open else ("", "")
        if tag == "h2":
            self.headings.append(data)
        elif tag == "td" and self.tables and self.tables[-1]:
            self.tables[-1][-1][1].append(data)
        elif tag == "p":
            self.notes.append((css, data))
        elif tag == "title" and "circle" not in tags and self.drawings:
            self.drawings[-1]["title"] = data
        elif tag == "text" and css == "cause":
            self.drawings[-1]["causes"].append(data)


class ThePage(unittest.TestCase):
    def test_it_shows_each_table_its_rows_each_step_with_its_cause_and_each_history(self):
        runs = [r for name in ("series.json", "faster.json", "rate.json", "esc.json") for r in runs_of(name)]
        runs += edited("lab-1", [73000, 73300, 73100, 77500, 77700, 77400], kernel=["6.1.0"] * 3 + ["6.12.9"] * 3)
        tables, apart = stats.tables_of(runs)
        compared = {name: difference.table_against(groups, difference.Baseline()) for name, groups in tables}
        steps = history.steps(runs)
        shown = Markup(page.page(tables, apart, compared, steps, runs))
        self.assertEqual(shown.headings, [name for name, _ in tables] + ["Each machine's history",
                                                                          "Not ranked: cut short or not valid"])
        for (name, groups), rows in zip(tables, shown.tables):
            with self.subTest(name):
                self.assertEqual([(css, cells[:2]) for css, cells in rows],
                                 [("group", [f"{i}{g.marks}", g.label]) for i, g in enumerate(groups, 1)])
                if difference.shown(groups, compared[name]):
                    self.assertEqual([cells[-1] for _, cells in rows], [r["verdict"] for r in compared[name][1]])
        self.assertEqual([cells[-1] for _, cells in shown.tables[-1][:]], ["cut short (esc)"])
        self.assertEqual(len(steps), 1)
        self.assertIn(("note step", words.step_text(steps[0])), shown.notes)
        drawn = {d["title"]: d for d in shown.drawings if d["title"].endswith("by date")}
        self.assertEqual(sorted(drawn), sorted(f"{host}, single: seconds by date"
                                               for host in ("lab-1", "lab-2", "vm")))
        self.assertEqual((drawn["lab-1, single: seconds by date"]["steps"], drawn["lab-1, single: seconds by date"]["dots"],
                          drawn["lab-1, single: seconds by date"]["causes"]), (1, 6, ["kernel 6.1.0 -> 6.12.9"]))
        self.assertEqual((drawn["lab-2, single: seconds by date"]["steps"], drawn["lab-2, single: seconds by date"]["dots"]),
                         (0, 3))


class TheParts(unittest.TestCase):
    # Each part, and the parts of ours it may import: the statistics none,
    # the reading those, the comparison and the history those, the words all
    # of them, and each formatter all but the other formatters.
    COMPUTED = {"significance", "stats", "read", "difference", "history"}
    ALLOWED = {"significance": set(), "stats": set(), "read": {"significance", "stats"},
               "difference": {"significance", "stats", "read"}, "history": {"significance", "stats", "read"},
               "words": COMPUTED, "text": COMPUTED | {"words"}, "document": COMPUTED | {"words"},
               "page": COMPUTED | {"words"}, "chart": COMPUTED | {"words"}}

    def test_they_depend_one_way(self):
        folder = os.path.dirname(os.path.dirname(__file__))
        parts = sorted(name[:-3] for name in os.listdir(folder) if name.endswith(".py") and name != "__init__.py")
        self.assertEqual(parts, sorted(self.ALLOWED), "a part not placed in the order")
        for part in parts:
            with open(os.path.join(folder, part + ".py"), encoding="utf-8") as f:
                tree = ast.parse(f.read())
            ours = set()
            for node in ast.walk(tree):
                if isinstance(node, ast.ImportFrom) and (node.level or (node.module or "").startswith("comparison")):
                    module = (node.module or "").removeprefix("comparison").strip(".")
                    ours.update([module] if module else [a.name for a in node.names])
                elif isinstance(node, ast.Import):
                    ours.update(a.name.split(".")[1] for a in node.names if a.name.startswith("comparison."))
            with self.subTest(part):
                self.assertLessEqual(ours, self.ALLOWED[part])


class TheTool(unittest.TestCase):
    def compare(self, *arguments, without_matplotlib=False):
        code = "import sys; sys.modules['matplotlib'] = None; " if without_matplotlib else ""
        code += f"import runpy; sys.argv = ['compare'] + sys.argv[1:]; runpy.run_path({COMPARE!r}, run_name='__main__')"
        return subprocess.run([sys.executable, "-c", "import sys; " + code, *arguments], capture_output=True, text=True)

    def test_broken_files_are_named_and_skipped_the_others_compared(self):
        with tempfile.TemporaryDirectory() as out:
            done = self.compare("--chart", os.path.join(out, "c.png"), "--html", os.path.join(out, "p.html"), INPUTS,
                                without_matplotlib=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            for name in ("machine", "not_json", "not_ours", "field_missing", "wrong_type", "number_for_list",
                         "runs_not_a_list"):
                self.assertRegex(done.stderr, rf"compare: .*/{name}\.json: skipped: ")
            self.assertIn("summary_disagrees.json: its summary disagrees", done.stderr)
            self.assertIn("compare: no chart written to", done.stderr)
            self.assertFalse(os.path.exists(os.path.join(out, "c.png")))
            self.assertIn("Single-core runs", done.stdout)
            with open(os.path.join(out, "p.html"), encoding="utf-8") as page:
                self.assertIn('<tr class="group">', page.read())

    def test_a_saved_baseline_and_the_comparison_in_json(self):
        with tempfile.TemporaryDirectory() as here:
            done = subprocess.run([COMPARE, "--json", "--baseline", os.path.join(INPUTS, "series.json"),
                                   os.path.join(INPUTS, "faster.json")], capture_output=True, text=True, cwd=here)
            self.assertEqual(os.listdir(here), [], "it writes no file unasked")
        self.assertEqual(done.returncode, 0, done.stderr)
        result = json.loads(done.stdout)
        table = result["tables"][0]
        self.assertEqual((result["schema"], table["baseline"], len(table["rows"])), (1, "vm (series.json)", 1))
        self.assertRegex(table["rows"][0]["verdict"], r"^1\.2\dx faster \(1\.\d\d to 1\.\d\d\)$")
        self.assertGreater(table["rows"][0]["interval"][0], 1)


if __name__ == "__main__":
    unittest.main()
