"""tools/compare's parts on results this project's programs wrote
(inputs/, each named for what it is) and on broken files."""
import contextlib
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

from comparison import read, stats, text

INPUTS = os.path.join(os.path.dirname(__file__), "inputs")
COMPARE = os.path.join(os.path.dirname(__file__), "..", "..", "compare")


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
                self.assertEqual((len(runs), runs[0]["mode"], runs[0]["ended"], runs[0]["ranked"], runs[0]["steady"]),
                                 (count, mode, ended, ranked, steady))
        self.assertGreater(runs_of("rate.json")[0]["rate"], 0)
        self.assertEqual(len(runs_of("series.json")[0]["at"]), 150)

    def test_a_file_that_is_no_run_of_ours_says_why(self):
        rows = [
            ("machine.json", "describes a machine"),
            ("not_json.json", "cannot be read as JSON"),
            ("not_ours.json", "no primebench result"),
            ("field_missing.json", "a field is missing or wrong: 'elapsed_ms'"),
            ("wrong_type.json", "a field is missing or wrong: invalid literal"),
            ("number_for_list.json", "a field is missing or wrong: 'per_thread' is no list"),
            ("runs_not_a_list.json", "a field is missing or wrong: 'runs'"),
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
            return dict(base, host=host, setting=dict(base["setting"], **items))
        runs = [run("lab-1", governor="performance"), run("lab-1", governor="powersave"),
                run("lab-1", governor="powersave"), run("lab-2", kernel="6.1.0", governor="performance")]
        groups = stats.tables_of(runs)[0][0][1]
        header, rows = text.rows_of(groups)
        self.assertEqual([(row[1], row[-1]) for row in rows],
                         [("lab-1", f"kernel {base['setting']['kernel']}"), ("lab-2", "kernel 6.1.0")])
        self.assertEqual(header[-1], "setting that differs")
        self.assertIn("lab-1: governor performance in 1 run, powersave in 2 runs", text.notes_of(groups))
        self.assertEqual(runs_of("series.json")[0]["setting"], {}, "an older program states none")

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
        self.assertEqual(single[1].ranked_by, min(r["ms"] for r in runs_of("faster.json")) / 1000)
        self.assertEqual([r["ended"] for r in apart], ["esc"])
        self.assertTrue(all(0.9 < p < 1.5 for p in stats.pace_of(runs_of("series.json")[0])))

    def test_the_tables_as_text(self):
        tables, apart = stats.tables_of(runs_of("series.json") + runs_of("esc.json"))
        report = text.report(tables, apart).splitlines()
        self.assertEqual(report[0], "Single-core runs")
        self.assertRegex(report[2], r"^ +1  vm +.* +3  3 of 3 +\d+\.\d{3} +\d+\.\d{3} +\d+\.\d{3} +\d+\.\d %$")
        self.assertIn("Not ranked: cut short or not valid", report)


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


if __name__ == "__main__":
    unittest.main()
