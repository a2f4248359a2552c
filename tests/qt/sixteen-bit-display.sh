#!/usr/bin/env bash
# The main window on a 16-bit display shows what it shows on a 24-bit one: each colour
# rounded to 16 bits, every text in its place and nothing smeared.
#   sixteen-bit-display.sh PROGRAM WORKDIR
set -euo pipefail
program=$1
work=$2
mkdir -p "$work"

shoot() {  # depth out.png
  local fifo display xvfb app window
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: a server that resets as its last client leaves refuses whoever connects meanwhile,
  # and the polls below come and go while the game connects.
  Xvfb -displayfd 3 -noreset -screen 0 "1024x768x$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  # A loaded machine (CI, parallel tests) can take many seconds to start a server and the program.
  read -r -t 60 display <"$fifo" || display=
  rm -f "$fifo"
  [[ -n $display ]] || { echo "no $1-bit Xvfb display started" >&2; exit 1; }
  DISPLAY=:$display QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>"$work/program.err" &
  app=$!
  window=
  for _ in $(seq 600); do
    kill -0 "$app" 2>/dev/null || break
    window=$(DISPLAY=:$display xdotool search --onlyvisible --name '^Zarnel Slots v2$' 2>/dev/null |
      head -n 1) && [[ -n $window ]] && break
    sleep 0.1
  done
  sleep 1  # drawn
  [[ -n $window ]] && DISPLAY=:$display import -window "$window" "$2"
  kill "$app" "$xvfb" 2>/dev/null || true
  wait "$app" "$xvfb" 2>/dev/null || true
  [[ -n $window ]] ||
    { echo "no main window on the $1-bit display: $(cat "$work/program.err")" >&2; exit 1; }
}

shoot 24 "$work/24-bit.png"
shoot 16 "$work/16-bit.png"
# 16 bits keep 5 or 6 of each channel's 8, and smoothed glyph edges are blended at that
# precision: differences up to a tenth are rounding. Smeared text differs entirely.
differing=$(compare -metric AE -fuzz 10% "$work/24-bit.png" "$work/16-bit.png" \
  "$work/difference.png" 2>&1 || true)
echo "pixels that differ beyond rounding: $differing"
[[ $differing == 0 ]]
