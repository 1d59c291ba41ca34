# The cache of what the tests and the release fetch or build from fixed
# inputs (Zig, Debian's kernel, the arm64 root with its Wine): outside the
# clone, under the user's cache directory, so that every new clone finds
# it. Sourced by tools/lib.sh and by the test scripts that fill it.
#
# An entry is a folder named by what it holds and a key made of its inputs,
# and it is complete only once its marker, written last, is there: an entry
# without it (a run killed half-way, a disk that filled) is removed and made
# again, never trusted. Another key's entry of the same name is removed when
# a new one is begun, so that the cache holds what is in use.

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/primebench

# cache_entry NAME INPUTS...: the entry's folder, by a hash of its inputs.
cache_entry() {
  local name=$1
  shift
  echo "$cache_root/$name-$(printf '%s\n' "$@" | sha256sum | cut -c1-16)"
}

cache_complete() { [ -f "$1/.complete" ]; }

# Whether anything is mounted at or below a folder (an arm64 root's /dev):
# such a folder is never removed, which would remove what is mounted there.
# /proc/mounts writes a space in a path as \040.
cache_has_mounts() {
  awk -v dir="$(realpath -m "$1")" '{ gsub(/\\040/, " ", $2) } $2 == dir || index($2, dir "/") == 1 { found = 1 }
    END { exit !found }' /proc/mounts 2>/dev/null
}

# cache_remove FOLDER: fails, saying why, where something is mounted in it.
cache_remove() {
  if cache_has_mounts "$1"; then
    echo "cache: $1 has mounts in it: unmount them first" >&2
    return 1
  fi
  rm -rf "$1"
}

# cache_begin ENTRY: an empty folder for it, where it is not complete.
cache_begin() {
  local entry=$1 other
  for other in "${entry%-*}"-*; do
    [ "$other" = "$entry" ] || [ ! -d "$other" ] || cache_remove "$other" || return 1
  done
  cache_remove "$entry" && mkdir -p "$entry"
}

cache_finish() { touch "$1/.complete"; }
