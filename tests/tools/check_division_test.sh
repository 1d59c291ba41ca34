#!/usr/bin/env bash
# tools/check-division on a disassembly captured from one objdump it must
# read (disassembly/, whose README says how each was made): as captured, it
# passes a square root counted from 32 and fails one ended by a test of its
# bit, naming the function; and a counted one edited into each other fault
# the check names, the way that objdump prints it, fails too. A fault that
# passes here would pass in a user's run.
# Usage: tests/tools/check_division_test.sh FIXTURE (a file name in disassembly/)
set -u
cd "$(dirname "$0")/../.."
fixture=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
# expect EDIT STATUS SAYS: the check of the fixture edited by the sed script
# EDIT ends with STATUS, and a line of what it says matches SAYS.
expect() {
  local out status=0
  sed -e "$1" "tests/tools/disassembly/$fixture" >"$scratch/input.s"
  out=$(tools/check-division --disassembly "$scratch/input.s" 2>&1) || status=$?
  if [ "$status" -ne "$2" ] || ! grep -qE -- "$3" <<<"$out"; then
    echo "FAILED: $fixture edited by '$1': status $status, not $2; nothing says '$3':"
    echo "$out"
    failed=1
  else
    echo "ok: $fixture edited by '$1': $(grep -E -- "$3" <<<"$out" | head -n 1)"
  fi
}
not_counted="passes are not a loop counted from 32, in .*<search_primes"
case $fixture in
  *-ended-by-its-bit.s) expect "" 1 "$not_counted" ;;
  *-counted.s)
    # The count, each select, each narrow division, as this architecture's
    # objdumps print them; "1:" stands for an address.
    case $fixture in
      x86-64-*) count='s/\(\tmovl\t\$\)\(32\|0x20\),/\116,/g'
        select='0,/\t\(i\?divq\t[^\n]*\)/s//&\n    1:\tcmovgeq\t%rbx, %rbp/'
        narrow='s/\tdivq\t%r\([a-z]*\)/\tdivl\t%e\1/' ;;
      arm64-*) count='s/\(\tmov\tw[0-9]*, #\)\(32\|0x20\)\b/\116/g'
        select='0,/\t[su]div\tx[^\n]*/s//&\n    1:\tcsel\tx8, x9, x10, lt/'
        narrow='s/\t\([su]div\)\tx\([0-9]*\), x\([0-9]*\), x\([0-9]*\)/\t\1\tw\2, w\3, w\4/' ;;
      armhf-*) count='s/\(\tmov[s.w]*\tr[0-9]*, #\)32\b/\116/g'
        select='0,/\tblx\?\t[^\n]*<__aeabi_uldivmod[^\n]*/s//&\n    1:\tit\tge\n    2:\tmovge\tr0, r1/'
        narrow='s/__aeabi_uldivmod/__aeabi_uidivmod/g' ;;
      *) echo "FAILED: no edits for $fixture's architecture"; exit 1 ;;
    esac
    expect "" 0 "its square roots are loops counted from 32"
    expect "$count" 1 "$not_counted"
    expect "$select" 1 "a conditional move or select in the second phase, in .*search_primes"
    expect "$narrow" 1 "a division narrower than 64 bits in the second phase, in .*search_primes"
    expect 's/search_primes_for_worker/spare_loop/g' 1 "the rate run's loop is missing" ;;
  *) echo "FAILED: $fixture is neither counted nor ended by its bit"; exit 1 ;;
esac
exit $failed
