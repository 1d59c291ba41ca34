"""Checks a short run's result in JSON, as a Windows program under Wine wrote
it, with Python's own parser: the fields of a completed, valid single run,
the primes of the expected transcript's report lines, the CPU's name, and
the thread's share of a CPU and its checkpoints' times.

Usage: check_result.py RESULT EXPECTED_TRANSCRIPT CPU
CPU: the name the result must give, or '-' for any but an empty one."""
import json
import re
import sys

result_path, transcript_path, cpu = sys.argv[1:4]
with open(result_path, encoding="utf-8", newline="") as f:
    result = json.loads(f.read())
with open(transcript_path, encoding="utf-8") as f:
    primes = [int(p) for p in re.findall(r"Prime: (\d+)", f.read())]
faults = []
for field, wanted in [("schema", 1), ("mode", "single"), ("threads", 1), ("ended", "completed"), ("valid", True)]:
    if result.get(field) != wanted:
        faults.append(f"{field} is {result.get(field)!r}, not {wanted!r}")
if result["per_thread"][0]["millionth_primes"] != primes:
    faults.append(f"millionth_primes are {result['per_thread'][0]['millionth_primes']}, not {primes}")
if not result.get("cpu") or (cpu != "-" and result["cpu"] != cpu):
    faults.append(f"cpu is {result.get('cpu')!r}, not {cpu!r}")
# The thread's own CPU time over its time: some share of a CPU, read from
# the system as each thread reads it.
share = result["per_thread"][0].get("cpu_share")
if not isinstance(share, (int, float)) or not 0 < share <= 1.05:
    faults.append(f"cpu_share is {share!r}, not a share of a CPU")
# The setting as Windows states it, under Wine: a version and Wine's.
setting = result.get("setting") or {}
if setting.get("system") != "Windows" or not re.fullmatch(r"\d+\.\d+", setting.get("version") or "") or not setting.get("wine"):
    faults.append(f"the setting is {setting!r}, not Windows' version under Wine's")
# The clock at each end of the run: a core's figure, or null where the
# readings disagreed (or, emulated, were no clock); never anything else.
clocks = result["per_thread"][0].get("clock_mhz")
if not isinstance(clocks, list) or len(clocks) != 2 or not all(
        c is None or (isinstance(c, (int, float)) and 100 <= c <= 7000) for c in clocks):
    faults.append(f"clock_mhz is {clocks!r}, not two clocks or nulls")
checkpoints = result["per_thread"][0].get("checkpoint_ms", [])
if len(checkpoints) != 144 or checkpoints != sorted(checkpoints):
    faults.append(f"checkpoint_ms holds {len(checkpoints)} times, not the short run's 144 in order")
print(("FAIL " + "; ".join(faults)) if faults else
      f"ok   result in JSON: cpu {result['cpu']!r}, cpu_share {share}, clock {clocks} MHz, {result['program']}, "
      f"{setting.get('system')} {setting.get('version')} under Wine {setting.get('wine')}")
sys.exit(1 if faults else 0)
