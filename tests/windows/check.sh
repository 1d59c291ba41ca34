#!/usr/bin/env bash
# A check under Wine with no console: the tenth-size program's --check 20s
# on every CPU, to its deadline, with its table, a row a CPU, and its
# verdict, and its status lines on standard error.
# Usage: check.sh WORK TENTH_EXE
set -u
. "$(dirname "$0")/wine.sh" "$1"
exe=$2 out=$work/check.out err=$work/check.err
setsid wine "$exe" --check 20s </dev/null >"$out" 2>"$err"
status=$?
cpus=$(nproc)
failures=0
check() { # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}
fold_crlf "$out"
check "it ends by itself with status 0 (status $status)" test "$status" -eq 0
check "its table has a row a CPU ($cpus)" test "$(fold_crlf "$out" | grep -cE '^ +[0-9]+ +[0-9]+ +[0-9,]+ +[0-9]+ ')" -eq "$cpus"
check "its verdict at its deadline" grep -qE "^No wrong result in 2[01] s on $cpus CPUs \\([0-9]+ runs\\)\\."$'\r?$' "$out"
check "its status on standard error" grep -q '^primebench: checking on ' "$err"
exit $((failures > 0))
