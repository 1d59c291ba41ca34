"""The parts of tools/compare: reading and checking result files (read),
grouping and the statistics (stats, pure), the text tables (text), the page
(page) and the PNG (chart, the one part that needs matplotlib)."""
