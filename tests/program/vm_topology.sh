#!/usr/bin/env bash
# The program in a real Linux kernel with another topology than this
# machine's: Debian's kernel (fetched with apt-get download into the cache,
# tools/cache.sh, never installed) in qemu-system-x86_64 (TCG, an Intel model,
# since TCG's AMD models show no second hardware thread) with 2 cores of 2
# hardware threads, booting a small initramfs of busybox and the static
# program, which says what it sees and where it would place a rate run's
# threads, its setting as the guest sees it, also with nothing mounted, and
# the clock it measures; and the short test build's run, to its end, its
# check on the 4 CPUs and its check of each core in turn.
# Then the same program natively in an empty root, its run under way.
# About a minute, most of it the boot.
# Exits 77, saying why, where QEMU, a static busybox, cpio or the kernel
# package is missing.
# Usage: vm_topology.sh WORK STATIC_PRIMEBENCH STATIC_SHORT_BUILD
set -u
work=$1 program=$2 short_run=$3
. "$(dirname "$0")/../../tools/cache.sh"
skip() { echo "SKIPPED: $*"; exit 77; }
command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is not installed (tools/packages: vm)"
busybox=$(command -v busybox) && ! readelf -l "$busybox" 2>/dev/null | grep -q INTERP ||
  skip "no static busybox (tools/packages: vm)"
# The initramfs is a cpio archive; without cpio it would be empty, and the
# kernel would panic finding no root.
command -v cpio >/dev/null || skip "cpio is not installed (tools/packages: vm)"
mkdir -p "$work" || exit 1
# The kernel of apt's candidate, in the cache by its package and version:
# the package checked against the SHA256 that apt's lists give for it.
package=$(apt-cache depends linux-image-amd64 2>/dev/null | sed -n 's/^ *Depends: //p' | head -n 1)
[ -n "$package" ] || skip "no linux-image-amd64 package to fetch"
version=$(apt-cache policy "$package" 2>/dev/null | sed -n 's/^ *Candidate: //p')
cache=$(cache_entry vm-kernel "$package" "$version")
if ! cache_complete "$cache"; then
  cache_begin "$cache" || exit 1
  (cd "$cache" && apt-get download -q "$package=$version" >/dev/null 2>&1) || skip "apt-get download $package failed"
  deb=$(ls "$cache/$package"_*.deb)
  listed=$(apt-cache show "$package=$version" | sed -n 's/^SHA256: //p' | head -n 1)
  [ -n "$listed" ] && [ "$(sha256sum <"$deb" | cut -d' ' -f1)" = "$listed" ] ||
    { echo "FAIL: $deb is not the package apt's lists describe (SHA256 ${listed:-missing})"; exit 1; }
  dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$cache" --wildcards --strip-components=2 './boot/vmlinuz-*'
  rm -f "$deb"
  ls "$cache"/vmlinuz-* >/dev/null 2>&1 || { echo "FAIL: no kernel in $package"; exit 1; }
  cache_finish "$cache"
fi
kernel=$(ls "$cache"/vmlinuz-* | head -n 1)

root=$work/initrd
rm -rf "$root" && mkdir -p "$root/bin" && cp "$busybox" "$root/bin/" && cp "$program" "$root/primebench" &&
  cp "$short_run" "$root/short" || exit 1
cat >"$root/init" <<'INIT'
#!/bin/busybox sh
/bin/busybox mkdir -p /proc /sys
/bin/busybox mount -t proc proc /proc
/bin/busybox mount -t sysfs sysfs /sys
echo "== --machine"
/primebench --machine
echo "== --machine --json"
/primebench --machine --json
/bin/busybox umount /sys
/bin/busybox umount /proc
echo "== with nothing mounted"
/primebench --machine --json
echo "== a short run"
/short --json
# The checks bind their threads by the topology that /sys states.
/bin/busybox mount -t proc proc /proc
/bin/busybox mount -t sysfs sysfs /sys
echo "== a check"
/short --check 5s
echo "== each core"
/short --check 4s --each-core
echo "== done"
/bin/busybox poweroff -f
INIT
chmod +x "$root/init"
(set -o pipefail; cd "$root" && find . | cpio -o -H newc 2>/dev/null | gzip -1) >"$work/initrd.gz" ||
  { echo "FAIL: the initramfs could not be made"; exit 1; }
timeout 600 qemu-system-x86_64 -M pc -cpu Nehalem -smp 4,sockets=1,cores=2,threads=2 -m 256 -nographic -no-reboot \
  -kernel "$kernel" -initrd "$work/initrd.gz" -append "console=ttyS0 quiet panic=-1" </dev/null 2>&1 |
  tr -d '\r' | sed -n '/== --machine$/,/^== done$/{s/.*== --machine$/== --machine/;p}' >"$work/console.out"
cat "$work/console.out"
failures=0
check() { # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}
check "the kernel booted and the program ran" grep -qx '== done' "$work/console.out"
check "it names 2 cores of 2 CPUs each" grep -qx 'cores:     2, 2 CPUs each' "$work/console.out"
check "4 CPUs" grep -qx 'CPUs:      4 (0-3)' "$work/console.out"
# The first description, with /proc and /sys mounted.
sed '/^== with nothing mounted$/,$d' "$work/console.out" >"$work/mounted.out"
check "and so does its JSON" test "$(grep -cxE '  ("mode": "machine"|"cpus": 4|"cores": 2|"kinds": \[\]),' "$work/mounted.out")" -eq 4
# Linux numbers a core's two hardware threads side by side here: 0 and 1 are
# the first core's.
check "threads go to each core's first CPU, then to their second" \
  grep -qxF '  "placement": {"all": [0, 2, 1, 3], "cores": [0, 2]},' "$work/mounted.out"
# The setting as the guest sees it: no file names the system (uname does),
# QEMU's hypervisor in CPUID, the kernel's SMT control.
check "the system is uname's" grep -qE '^system:    Linux, kernel [0-9]' "$work/mounted.out"
check "the hypervisor is QEMU's, seen through CPUID" grep -qE "^virtual:   CPUID's hypervisor [A-Z]" "$work/console.out"
check "SMT is on" grep -qE '^SMT:       on;' "$work/console.out"
# With neither /proc nor /sys, what files state is null; uname and CPUID answer.
sed -n '/^== with nothing mounted$/,/^== a short run$/p' "$work/console.out" >"$work/empty.out"
sed -n '/^== a short run$/,/^== a check$/p' "$work/console.out" >"$work/short.out"
sed -n '/^== a check$/,/^== each core$/p' "$work/console.out" >"$work/check.out"
sed -n '/^== each core$/,$p' "$work/console.out" >"$work/each-core.out"
check "with nothing mounted, uname and CPUID still answer" \
  test "$(grep -cE '^    "(system": "Linux|kernel": "[0-9]|hypervisor": "[A-Z])' "$work/empty.out")" -eq 3
check "and the files' items are null" \
  test "$(grep -cE '^    "(version|clock|smt|microcode|vulnerabilities|memory_bytes)": null,' "$work/empty.out")" -eq 6
# The clock under TCG means nothing: measured or unknown; and the short run
# ends as anywhere, its clock a figure or null.
check "the clock is measured or unknown" grep -qE '^clock:     ([0-9,]+ MHz measured on CPU|unknown \()' "$work/mounted.out"
check "the short run completes" test "$(grep -cE '^  "ended": "completed",$|^     "clock_mhz": \[([0-9.]+|null), ([0-9.]+|null)\],' "$work/short.out")" -eq 2
check "the check runs a thread on each CPU, a core of 2, and finds no wrong prime" \
  test "$(grep -cE '^ +[1-4] +[0-3]  (0,1|2,3) +[0-9]+ ' "$work/check.out")" -eq 4 -a \
  "$(grep -cE '^No wrong result in [56] s on 4 CPUs \([0-9]+ runs?\)\.$' "$work/check.out")" -eq 1
check "each core in turn tests one CPU of each of the 2 cores" \
  test "$(grep -cE '^ +[12]  (0,1|2,3) +[0-9]+ ' "$work/each-core.out")" -eq 2 -a \
  "$(grep -cE '^No wrong result in [0-9]+ s on 2 cores, each in turn \(' "$work/each-core.out")" -eq 1
# And natively, in an empty root: the run goes on as anywhere, its banner
# and its dots within seconds.
mkdir -p "$work/empty" && cp "$program" "$work/empty/primebench" &&
  timeout 5 chroot "$work/empty" /primebench </dev/null >"$work/empty-root.out" 2>&1
check "in an empty root the run goes on" grep -qE '^Computing 15,000,000 Prime Numbers - Esc to quit\.\.\.$' "$work/empty-root.out"
check "and shows its dots" grep -qE '^\.{10}$' "$work/empty-root.out"
exit $((failures > 0))
