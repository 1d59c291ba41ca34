"""The parts of tools/compare, each depending only on those before it:
significance (Student's t and Welch's interval) and stats (grouping, the
ranking and its figures), which import nothing of ours; read (each result
file read once into typed runs, every schema upgraded there); difference
(each row against its baseline, and why) and history (each machine's
history and its steps); words (what the text and the page both say); and
the four that each format what those computed: text (standard output),
document (--json), page (--html) and chart (--chart's PNG, the one part
that needs matplotlib). Their tests and fixtures are in tests/."""
