#!/usr/bin/env bash
# Real console key events for primebench.exe: Xvfb gives Wine a display,
# wineconsole gives the program a console window, and xdotool types into that
# window through the X server, so the program reads key events with their
# scan codes, enhanced flag and modifier state, as on Windows.
#
# Each case waits until the line for the 1,000,000th prime has reached the
# output file (Wine writes redirected output line by line), then presses its
# keys at once; the next checkpoint is some 300 ms away. Esc alone then ends
# the run at the next checkpoint, with no dot after that line; every code read
# before the Esc costs one more checkpoint and shows as one more dot.
# And Ctrl+C, a console control event, in a series of the tenth-size build
# once its first run is done: the series writes that run and its summary.
# Usage: console_keys.sh WORK EXE TENTH_EXE
set -u
. "$(dirname "$0")/wine.sh" "$1" wineconsole Xvfb xdotool
exe=$2 tenth_exe=$3
windows_exe=$(winepath -w "$exe")

. "$(dirname "$0")/../program/xvfb.sh" "$work"
trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null' EXIT
# Wine's first console window on a new display did not show within a minute
# here; opening and closing one first avoids that.
wineconsole cmd /c exit >/dev/null 2>&1
wineserver -w

failures=0
# KEYS...: one run with the keys typed, its output in $out; into $got the
# number of dots after the first report line, or what went wrong.
typed_run() {
  rm -f "$out"
  wineconsole cmd /c "$windows_exe > $(winepath -w "$out")" >/dev/null 2>&1 &
  local console=$! window
  window=$(window_named 'cmd\.exe' 60)
  if [ -z "$window" ]; then
    got="no console window"
  elif ! xdotool windowfocus --sync "$window"; then
    got="the console window takes no focus"
  elif ! wait_for "$out" "1,000,000th Prime" 120; then
    got="no progress"
  else
    type_keys "$@"
    local deadline=$((SECONDS + 60))
    while kill -0 $console 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    local text
    text=$(fold_crlf "$out")
    case $text in
      "Computing 15,000,000 Prime Numbers - Esc to quit..."$'\n'..........$'\n'" 1,000,000th Prime: 15485863"$'\n'*$'\n'Exiting...)
        text=${text#*15485863$'\n'}
        text=${text%$'\n'Exiting...}
        [ -z "${text//./}" ] && got=${#text} || got="unexpected output: $(cat "$out")" ;;
      *) got="unexpected output: $(cat "$out")" ;;
    esac
  fi
  kill $console 2>/dev/null
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
}
# A key typed late can only add dots, never remove them (a busy machine may
# deliver the keys after the next checkpoint): a case with too many is tried
# once more. A key read as Esc shows as too few.
press() { # NAME EXPECTED_DOTS KEYS...
  local name=$1 dots=$2 attempt got out="$work/keys.out"
  shift 2
  for attempt in 1 2; do
    typed_run "$@"
    [ $attempt = 1 ] && [[ $got =~ ^[0-9]+$ ]] && [ "$got" -gt "$dots" ] || break
    echo "again $name: $got dots, $dots expected"
  done
  if [ "$got" = "$dots" ]; then
    echo "ok   $name: $dots dots after the first report line"
  else
    echo "FAIL $name: $dots dots expected, got $got"; failures=$((failures + 1))
  fi
}

# Ctrl+C after the first run's time: the runs done and the summary, then
# the end that Ctrl+C gives. Standard error goes to a file too: with it on
# the console, Wine's cmd.exe ends at Ctrl+C and takes the program with it
# before it writes (Windows' cmd waits for its child).
interrupted_series() {
  local out=$work/series.out window
  rm -f "$out"
  wineconsole cmd /c "$(winepath -w "$tenth_exe") --runs 4 > $(winepath -w "$out") 2> $(winepath -w "$out.err")" \
    >/dev/null 2>&1 &
  window=$(window_named 'cmd\.exe' 60)
  [ -n "$window" ] && xdotool windowfocus --sync "$window" && wait_for "$out" "Time taken" 120 && type_keys ctrl+c
  wait_for "$out" "Ctrl+C asked it to stop" 60
  wineserver -k 2>/dev/null
  if grep -qE '^stopped after [0-9] runs?: Ctrl\+C asked it to stop' "$out" && ! grep -q 'Any key' "$out"; then
    echo "ok   Ctrl+C in a series: $(grep -c 'Time taken' "$out") runs and the summary written"
  else
    echo "FAIL Ctrl+C in a series: $(tail -c 300 "$out")"; failures=$((failures + 1))
  fi
}

press "Esc alone" 0 Escape
press "F1, then Esc" 2 F1 Escape
press "Up, then Esc" 2 Up Escape
press "a letter, then Esc" 1 a Escape
press "a lone Shift, then Esc" 0 shift Escape
interrupted_series
exit $((failures > 0))
