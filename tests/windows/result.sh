#!/usr/bin/env bash
# What travels with a result from the Windows program under Wine: --version
# names the build, and the short run's result in JSON, read by Python's
# parser, is complete, valid and names the processor as the processor names
# itself: CPUID under Wine is the processor's own, read here by a probe built
# for Windows alike (not the kernel's model name, which a virtual machine
# moved onto another host can give differently).
# Usage: result.sh WORK EXE SHORT_RUN_EXE EXPECTED CPU_BRAND_PROBE_EXE
set -u
here=$(dirname "$0")
. "$here/wine.sh" "$1"
exe=$2 short_run=$3 expected=$4 probe=$5
command -v python3 >/dev/null || { echo "SKIPPED: python3 is not installed (tools/packages: wine)"; exit 77; }
failures=0
version=$(wine "$exe" --version </dev/null | tr -d '\r')
if [[ $version =~ ^primebench\ [0-9.]+$'\n'built\ by\ .+\ for\ .+\ Windows,\ .+$ ]]; then
  echo "ok   --version: ${version//$'\n'/ / }"
else
  echo "FAIL --version: $version"; failures=$((failures + 1))
fi
# The machine as Wine shows it to the program, whatever that is.
machine=$(wine "$exe" --machine </dev/null | tr -d '\r')
echo "$machine"
if [[ $machine =~ ^CPU:\ .+$'\n'CPUs:\ +[0-9]+.*$'\n'cores:\ +.+$'\n'CPU\ quota:\ .+$ ]]; then
  echo "ok   --machine"
else
  echo "FAIL --machine: $machine"; failures=$((failures + 1))
fi
# A rate run's threads, each bound to a CPU of Wine's, and where each ran.
setsid wine "$short_run" --threads 2 --json </dev/null >"$work/rate.json" 2>/dev/null
if python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))
cpus = [t["cpu"] for t in r["per_thread"]]
ran = {c for t in r["per_thread"] for c in t["checkpoint_cpu"]}
assert r["bound"] is True and all(isinstance(c, int) and c >= 0 for c in cpus) and ran <= set(cpus), (r["bound"], cpus, ran)
print("ok   a rate run binds its threads: CPUs", cpus, "ran on", sorted(ran))' "$work/rate.json"; then :; else
  echo "FAIL a rate run's threads and their CPUs"; failures=$((failures + 1))
fi
# Where the processor gives no name, any but none will do.
cpu=$(wine "$probe" </dev/null | tr -d '\r')
setsid wine "$short_run" --json </dev/null >"$work/result.json" 2>"$work/result.err"
python3 "$here/check_result.py" "$work/result.json" "$expected" "${cpu:--}" || failures=$((failures + 1))
exit $((failures > 0))
