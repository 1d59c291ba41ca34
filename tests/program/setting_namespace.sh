#!/usr/bin/env bash
# The setting as this machine states it, against what its files and uname
# say; and from made-up files of the kernel, in a mount namespace: one
# CPU's clock policy of powersave under acpi-cpufreq, boost off and SMT off,
# as a desktop tuned down states them. --machine and its JSON say so, with
# their cautions, and on CPU 0 the clock beside the highest one cpufreq
# states there; a result made there and one made outside, compared by
# tools/compare, name what differs. A second or two.
# Exits 77, saying why, where no mount namespace can be made.
# Usage: setting_namespace.sh WORK PRIMEBENCH SHORT_RUN
set -u
work=$1 program=$(realpath "$2") short_run=$(realpath "$3")
repo=$(cd "$(dirname "$0")/../.." && pwd)
cpu=/sys/devices/system/cpu
[ -d $cpu/cpufreq ] && [ -d $cpu/smt ] || { echo "SKIPPED: no $cpu/cpufreq and smt to hide"; exit 77; }
unshare -m mount -t tmpfs none $cpu/smt 2>/dev/null || { echo "SKIPPED: no mount namespace here (unshare -m)"; exit 77; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# inside COMMAND...: runs it in a namespace where those files say so.
inside() {
  unshare -m sh -c 'cpu=/sys/devices/system/cpu
    mount -t tmpfs none $cpu/cpufreq && mount -t tmpfs none $cpu/smt && mkdir $cpu/cpufreq/policy0 || exit 1
    echo 0 >$cpu/cpufreq/policy0/affected_cpus; echo acpi-cpufreq >$cpu/cpufreq/policy0/scaling_driver
    echo powersave >$cpu/cpufreq/policy0/scaling_governor; echo 1200000 >$cpu/cpufreq/policy0/scaling_max_freq
    echo 3000000 >$cpu/cpufreq/policy0/cpuinfo_max_freq; echo 0 >$cpu/cpufreq/boost; echo off >$cpu/smt/control
    exec "$@"' sh "$@"
}
inside "$program" --machine >machine.txt
inside taskset -c 0 "$program" --machine >on-cpu0.txt
inside "$program" --machine --json >machine.json
inside "$short_run" --json >inside.json
"$short_run" --json >outside.json
"$program" --machine --json >here.json
"$repo/tools/compare" inside.json outside.json >compare.txt 2>&1
cat machine.txt compare.txt
failures=0
check() { # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}
check "--machine names the policy and boost" grep -qx 'policy:    acpi-cpufreq, powersave, up to 1200 of 3000 MHz; boost off' machine.txt
check "and on CPU 0 the clock measured beside its highest cpufreq states" \
  grep -qE '^clock:     [0-9,]+ MHz measured on CPU 0 \(the system states 3,000\)$' on-cpu0.txt
check "and SMT" grep -qE '^SMT:       off; ' machine.txt
check "and ends with the cautions" test "$(tail -n 1 machine.txt)" = "This setting keeps the processor from its full \
speed: boost is off; the powersave governor under acpi-cpufreq holds the lowest clock."
check "its JSON says the same" python3 -c '
import json, sys
s = json.load(open(sys.argv[1]))["setting"]
assert s["clock"] == [{"cpus": [0], "driver": "acpi-cpufreq", "governor": "powersave", "preference": None,
                       "max_khz": 1200000, "hardware_max_khz": 3000000}], s["clock"]
assert (s["boost"], s["smt"], len(s["cautions"])) == (False, "off", 2), s' machine.json
check "here, it is what uname and the files say" python3 -c '
import json, os, sys
s = json.load(open(sys.argv[1]))["setting"]
cpu = "/sys/devices/system/cpu/"
name = dict(l.split("=", 1) for l in open("/etc/os-release").read().splitlines() if "=" in l)["NAME"].strip("\"")
memory = int(open("/proc/meminfo").read().split("MemTotal:")[1].split()[0]) * 1024
assert (s["system"], s["kernel"], s["memory_bytes"]) == (name, os.uname().release, memory), s
assert len(s["vulnerabilities"] or []) == len(os.listdir(cpu + "vulnerabilities")) if os.path.isdir(cpu + "vulnerabilities") else True, s
assert s["clock"] is None or os.listdir(cpu + "cpufreq"), s' here.json
check "tools/compare names what differs" grep -qE ': governor not stated in 1 run, powersave in 1 run$' compare.txt
check "boost and SMT too" test "$(grep -cE ': (boost not stated|SMT [a-z]+ in 1 run, [a-z]+ in 1 run$)' compare.txt)" -eq 2
exit $((failures > 0))
