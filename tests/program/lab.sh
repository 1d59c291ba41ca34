#!/usr/bin/env bash
# The playbook and tools/compare, as a lab would use them: the playbook with
# Ansible's local connection against this machine under two names, one with
# the tenth-size build (two runs each) and one with a program that computes
# wrong primes; a rate run, a run slowed by a busy loop on its CPU and a run
# cut short by Esc, typed into a real run through a pseudo-terminal; copies
# edited to other hosts, an older version, another compiler and a name of
# markup; two files that are no results. Then tools/compare's tables, its
# chart and its page, the page opened in headless Chromium. Then checks:
# each core in turn, one that finds wrong primes, a host that refuses it,
# and compare's table of them. Skipped where Ansible or Debian's
# matplotlib is missing.
# Usage: lab.sh WORK PRIMEBENCH TENTH_RUN FAULTY_RUN
set -u
work=$1 primebench=$2 tenth_run=$3 faulty_run=$4
repo=$(cd "$(dirname "$0")/../.." && pwd)
command -v ansible-playbook >/dev/null || { echo "SKIPPED: ansible is not installed (tools/packages: lab)"; exit 77; }
/usr/bin/python3 -c 'import matplotlib' 2>/dev/null ||
  { echo "SKIPPED: /usr/bin/python3 has no matplotlib (tools/packages: lab)"; exit 77; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# ansible-core wants a UTF-8 locale; its own files stay in here.
export LC_ALL=C.UTF-8 ANSIBLE_LOCAL_TEMP=$work/tmp ANSIBLE_REMOTE_TEMP=$work/tmp ANSIBLE_NOCOLOR=1
failures=0
check() { # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}

# Two names of this one machine: one run at a time, so that they do not share it.
# A relative program is found from here, where the playbook runs.
mkdir -p programs && cp "$tenth_run" programs/primebench || exit 1
cat >inventory <<INVENTORY
localhost
wrong-primes ansible_host=localhost primebench_program=$faulty_run
[all:vars]
primebench_program=programs/primebench
ansible_python_interpreter=/usr/bin/python3
primebench_runs_at_once=1
INVENTORY
ansible-playbook -c local -i inventory -e primebench_results="$work/results" -e "primebench_arguments='--runs 2'" \
  "$repo/ansible/primebench.yml" >playbook.out 2>&1
status=$?
cat playbook.out
check "the playbook fails for the host with wrong primes (status $status)" test "$status" -ne 0
check "it says why" grep -q 'fatal: \[wrong-primes\]: FAILED.*the result is not valid' playbook.out
check "and gathers both results, named by host and time" \
  test "$(ls results | grep -cE '^(localhost|wrong-primes)-[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{6}Z\.json$')" -eq 2

# A rate run; one sharing its CPU with a busy loop, which is not steady.
"$tenth_run" --json --threads 2 </dev/null >rate.json
taskset -c 0 sh -c 'while :; do :; done' &
busy=$!
taskset -c 0 "$tenth_run" --json </dev/null >slowed.json
kill "$busy"
# A real run cut short by Esc, on a terminal of its own.
# The Esc goes once the program listens (the terminal's echo off), and again
# each second until it ends: one typed before its start's discard is dropped.
/usr/bin/python3 - "$primebench" >esc.json <<'PYTHON'
import os, pty, select, sys, termios, time
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "--json"])
out, typed = b"", 0.0
while True:
    if not termios.tcgetattr(fd)[3] & termios.ECHO and time.monotonic() - typed >= 1:
        os.write(fd, b"\x1b")
        typed = time.monotonic()
    if select.select([fd], [], [], 0.01)[0]:
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
os.waitpid(pid, 0)
sys.stdout.write(out.decode().replace("\r\n", "\n"))
PYTHON
# Copies of the two runs, edited (their threads' times too): faster, steady,
# and built by another compiler; an older version without the steady-runs
# fields; slower, under a name of markup. And the slowed run, under a host
# name of its own. And a history: six copies of the first run a day apart,
# the last three 6 % slower, on another kernel.
/usr/bin/python3 - <<'PYTHON'
import json
import glob
series = json.load(open(glob.glob("results/localhost-*.json")[0]))
def copy(name, host, scale, edit):
    r = json.loads(json.dumps(series))
    r["host"] = host
    for run in r["runs"]:
        run["elapsed_ms"] = round(run["elapsed_ms"] * scale)
        for t in run["per_thread"]:
            t["elapsed_ms"] = round(t["elapsed_ms"] * scale)
            for times in ("checkpoint_ms", "steady_ms"):
                t[times] = [round(ms * scale) for ms in t[times]]
            if t.get("cycles_per_division"):
                t["cycles_per_division"] *= scale
        run["steady"] = True
        edit(r, run)
    json.dump(r, open(name, "w"))
copy("faster.json", "lab-2", 0.8, lambda r, run: r["program"].update(compiler="clang 14.0.6"))
def older(r, run):
    r["program"]["version"] = "0.9.0"
    for field in ("steady", "slowdown", "other_load", "load_average", "steal_ms", "throttle_events", "swapped_pages"):
        run.pop(field)
copy("older.json", "lab-3", 1.0, older)
copy("markup.json", '<b>"x" & $y$</b>', 1.2, lambda r, run: None)
history = json.loads(json.dumps(series))
history.update(host="lab-4", runs=[json.loads(json.dumps(series["runs"][0])) for _ in range(6)])
history.pop("summary")
for i, run in enumerate(history["runs"]):
    scale = (1.06 if i >= 3 else 1) * (1 + 0.002 * (i % 2))
    run.update(start_utc=f"2026-12-0{i + 1}T10:00:00Z", steady=True, elapsed_ms=round(run["elapsed_ms"] * scale))
    run["setting"]["kernel"] = "6.12.9" if i >= 3 else "6.1.0"
json.dump(history, open("history.json", "w"))
slowed = json.load(open("slowed.json"))
slowed["host"] = "slowed-box"
json.dump(slowed, open("slowed.json", "w"))
PYTHON
echo '{"name": "another tool"}' >stranger.json
echo 'no JSON at all' >garbage.json

"$repo/tools/compare" --chart chart.png --html page.html results rate.json slowed.json esc.json faster.json \
  older.json markup.json history.json stranger.json garbage.json >table.txt 2>errors.txt
status=$?
cat table.txt errors.txt
check "compare succeeds (status $status)" test "$status" -eq 0
single() { sed -n '/^Single-core runs/,/^$/p' table.txt; }
rank_of() { single | grep -E "$1" | grep -oE '^ +[0-9]+' | tr -d ' '; }
check "a single-core table and a rate table of a thread a CPU" \
  grep -qx 'Rate runs, a thread a CPU (--threads all)' table.txt
check "the faster, steady copy ranks first" grep -qE '^ +1 +lab-2 ' <(single)
check "built by another compiler, it has the build beside it" grep -qE '^ +1 +lab-2 .*clang 14\.0\.6, x86_64 Linux' <(single)
check "the series counts as its two runs" grep -qE ' \(localhost-[0-9TZ-]+\.json\) .* 2 +[0-2] of 2 ' <(single)
check "the older version's unknown steadiness is marked" grep -qE '^ +[0-9]+\? +lab-3 ' <(single)
check "and it ranks as if steady, before a slower steady copy" test "$(rank_of ' lab-3 ')" -lt "$(rank_of '<b>')"
check "and the versions are named under the table" grep -q 'Versions 0.9.0, 1.0.0 are compared here' table.txt
check "the slowed run ranks last, marked" test "$(single | grep -E '^ +[0-9]+' | tail -n 1 | grep -cE '^ +[0-9]+\* +slowed-box ')" -eq 1
check "the ranking says what it ranks by" grep -q "Ranked by each machine's best steady run" table.txt
check "each row against the baseline, the first" grep -qE '^ +1 +lab-2 .* baseline$' <(single)
check "the copy 1.2 times as slow 1.50x slower than the faster one, with its interval" \
  grep -qE '^ +[0-9]+ +<b>.* 1\.50x slower \(1\.[0-9]{2} to 1\.[0-9]{2}\)$' <(single)
check "why: the clock and cycles per division, the build" \
  grep -qE '^<b>.*: clock 1\.00x, cycles per division 1\.50x more; compiler g\+\+ .* vs clang 14\.0\.6' table.txt
check "the history's step, its date, size and cause" grep -qE \
  '^lab-4, single: (5\.9|6\.0|6\.1) % slower \([0-9.]+ to [0-9.]+ %\) from 2026-12-04T10:00:00Z: kernel 6\.1\.0 -> 6\.12\.9$' table.txt
check "the wrong series and the run cut short are listed apart, both runs of the wrong one" \
  test "$(sed -n '/^Not ranked/,/^$/p' table.txt | grep -cE 'wrong-primes-[0-9TZ-]+\.json|esc\.json')" -eq 3
check "a file that is no result is named and skipped" grep -q 'stranger.json: skipped' errors.txt
check "so is one that is no JSON" grep -q 'garbage.json: skipped' errors.txt
check "a copy whose runs were edited under its summary is named, its runs used" \
  grep -qE 'faster\.json: its summary disagrees with its runs \(.*best_ms [0-9]+ against [0-9]+' errors.txt
mkdir -p unasked && (cd unasked && "$repo/tools/compare" --json ../results >../compare.json 2>/dev/null)
check "without --chart, --json writes no file" test -z "$(ls unasked)" -a -s compare.json
check "the chart is a PNG, of a size to read" /usr/bin/python3 -c '
import matplotlib.image as image
with open("chart.png", "rb") as f:
    assert f.read(8) == b"\x89PNG\r\n\x1a\n"
height, width = image.imread("chart.png").shape[:2]
assert width >= 600 and height >= 150, (width, height)'
# The page holds everything itself, and allows nothing from outside.
check "the page allows nothing from outside itself" grep -qF \
  "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; style-src 'unsafe-inline'\">" page.html
check "every reference in it is data: or #" /usr/bin/python3 -c '
import re
text = open("page.html").read()
refs = re.findall(r"(?:\b(?:src|href)\s*=\s*[\"\x27]?|url\(\s*[\"\x27]?)([^\"\x27)\s>]*)", text, re.I)
bad = [r for r in refs if not r.startswith(("data:", "#"))]
assert not bad and "<script" not in text.lower(), bad'
check "a name of markup is text on the page" grep -qF '&lt;b&gt;&quot;x&quot; &amp; $y$&lt;/b&gt;' page.html
if command -v chromium >/dev/null; then
  browser=(chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update
    --disable-sync --no-first-run --user-data-dir="$work/chromium")
  "${browser[@]}" --dump-dom "file://$work/page.html" >dom.html 2>chromium.err
  groups=$(grep -cE '^ +[0-9]+[*?]* ' table.txt)
  check "in the browser, one row a group ($groups)" test "$(grep -o '<tr class="group">' dom.html | wc -l)" -eq "$groups"
  check "and the name of markup makes no element" test "$(grep -c '<b>"x"' dom.html)" -eq 0
  check "a history drawn with its step and the step's cause beside it" \
    grep -qE '<line class="step".*<text class="cause"[^>]*>kernel 6\.1\.0 -&gt; 6\.12\.9</text>' dom.html
  "${browser[@]}" --window-size=1200,3200 --screenshot="$work/page.png" "file://$work/page.html" >/dev/null 2>>chromium.err
  check "a screenshot of it ($work/page.png)" test -s page.png
else
  echo "skipped: the page in a browser: chromium is not installed (tools/packages: lab)"
fi
# Checks, one host at a time: each core in turn on this machine; all CPUs
# with the faulty build, which computes wrongly in its second thread; and a
# host whose program refuses --each-core, as macOS's does, skipped.
printf '#!/bin/sh\necho "primebench: option '"'"'--each-core'"'"' binds a thread to each core, which this system does not allow; see '"'"'primebench --help'"'"'" >&2\nexit 2\n' \
  >programs/refuses && chmod +x programs/refuses
cat >inventory-checks <<INVENTORY
localhost
wrong-primes ansible_host=localhost primebench_program=$faulty_run primebench_arguments='--check 4s'
no-binding ansible_host=localhost primebench_program=programs/refuses
[all:vars]
primebench_program=programs/primebench
primebench_arguments='--check 6s --each-core'
ansible_python_interpreter=/usr/bin/python3
primebench_runs_at_once=1
primebench_poll=2
INVENTORY
ansible-playbook -c local -i inventory-checks -e primebench_results="$work/checks" "$repo/ansible/primebench.yml" \
  >checks.out 2>&1
cat checks.out
check "a check that finds a wrong prime fails its host" grep -q 'fatal: \[wrong-primes\]: FAILED.*the check found a wrong prime' checks.out
check "a host whose program refuses the check is skipped, saying why" \
  grep -q "skipped: primebench: option '--each-core' binds a thread to each core" checks.out
check "and the checks are gathered" test "$(ls checks | grep -cE '^(localhost|wrong-primes)-[0-9TZ-]+\.json$')" -eq 2
# Copies of this machine's check: one whose second core computed two wrong
# primes, one whose second core stands out.
/usr/bin/python3 - <<'PYTHON'
import glob, json
check = json.load(open(glob.glob("checks/localhost-*.json")[0]))
def copy(name, host, edit):
    c = json.loads(json.dumps(check))
    c["host"] = host
    edit(c, c["per_thread"][-1])
    json.dump(c, open(name, "w"))
def wrong(c, core):
    core["wrong"] = 2
    core["wrong_primes"] = [{"at_ms": 1, "run": 1, "checkpoint": 37, "count": 370000, "expected": 5332519,
                             "computed": 5332521, "cpu": core["cpu"]}] * 2
    c.update(wrong=2, valid=False, ended="wrong")
copy("check_wrong.json", "lab-5", wrong)
copy("check_slow.json", "lab-6", lambda c, core: core.update(stands_out=True, slower_by=0.082, clock_lower_by=0.061))
PYTHON
"$repo/tools/compare" --html checks.html checks check_wrong.json check_slow.json >checks.txt 2>checks.err
cat checks.txt checks.err
checks() { sed -n '/^Checks (--check), not ranked/,/^$/p' checks.txt; }
check "compare lists every check apart, each core in turn or all CPUs" \
  test "$(checks | grep -cE ' (each core|2 threads) .*(localhost-|wrong-primes-|check_wrong|check_slow)')" -eq 4
check "those that computed wrongly first" test "$(checks | sed -n 3,4p | grep -cE 'wrong-primes-|check_wrong')" -eq 2
check "each machine and core that computed wrongly" grep -qE '^lab-5: 2 wrong on CPU [0-9]+ \(core: CPUs? [0-9,]+\) \(check_wrong\.json\)$' checks.txt
check "and each core that stands out" \
  grep -qE '^lab-6: CPU [0-9]+ .* stands out: its best run 8\.2 % slower, its clock 6\.1 % lower than the median' checks.txt
if command -v chromium >/dev/null; then
  chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --user-data-dir="$work/chromium" --dump-dom "file://$work/checks.html" >checks-dom.html 2>>chromium.err
  check "the page shows a row a check, and the cores that stand out" \
    test "$(grep -o '<tr class="check">' checks-dom.html | wc -l)" -eq 4 -a "$(grep -oE 'class="note stands-out">[^<]* stands out: ' checks-dom.html | wc -l)" -eq 1
else
  echo "skipped: the checks' page in a browser: chromium is not installed (tools/packages: lab)"
fi

# Run again, the playbook adds a result a host beside the first.
ansible-playbook -c local -i inventory -e primebench_results="$work/results" "$repo/ansible/primebench.yml" \
  >playbook-again.out 2>&1
check "run again, it keeps both results of each host" \
  test "$(ls results | grep -c '^localhost-')" -eq 2 -a "$(ls results | grep -c '^wrong-primes-')" -eq 2
exit $((failures > 0))
