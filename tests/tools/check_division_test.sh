#!/usr/bin/env bash
# tools/check-division on the disassembly of the second phase as clang 14
# compiled it for x86-64 (disassembly/): the square root counted from 32
# passes, as the source writes it, and ended by a test of its bit, as an
# older source left clang to compile it; and the counted one edited into
# each other fault the check names.
set -u
cd "$(dirname "$0")/../.."
fixtures=tests/tools/disassembly
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
# fixture | edit (sed) | status | what the output says
while IFS='|' read -r fixture edit status says; do
  sed -e "$edit" "$fixtures/$fixture" >"$scratch/input.s"
  out=$(tools/check-division --disassembly "$scratch/input.s" 2>&1)
  got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$says" <<<"$out"; then
    echo "FAILED: $fixture edited by '$edit': status $got, not $status; not saying '$says':"
    echo "$out"
    failed=1
  else
    echo "ok: $fixture edited by '$edit': $says"
  fi
done <<'TABLE'
clang-root-counted.s||0|its square roots are loops counted from 32 (2 functions)
clang-root-ended-by-its-bit.s||1|the square root's passes are not a loop counted from 32, in 0000000000004a90 <search_primes()>:
clang-root-counted.s|0,/movl\t$32, %eax/s//movl\t$16, %eax/|1|not a loop counted from 32, in 0000000000004a90 <search_primes()>:
clang-root-counted.s|0,/subq\t%rdi, %rbx/s//subq\t%rdi, %rbx\n    4b2a:      \tcmovgeq\t%rbx, %rbp/|1|a conditional move or select in the second phase
clang-root-counted.s|0,/divq\t%rdi/s//divl\t%edi/|1|a division narrower than 64 bits in the second phase
clang-root-counted.s|/<search_primes_for_worker/,$d|1|the rate run's loop is missing
TABLE
exit $failed
