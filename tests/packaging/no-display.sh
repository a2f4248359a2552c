#!/usr/bin/env bash
# Starts the program where there is no display, as from a text console or an ssh session
# without X forwarding: it must say so in one line on standard error and end with status 1,
# not abort inside Qt.
#   no-display.sh PROGRAM
set -euo pipefail
program=$1
fail() { echo "FAIL: $*"; exit 1; }
# Unset, and set but empty as some session scripts leave them.
for environment in "-u DISPLAY -u WAYLAND_DISPLAY" "DISPLAY= WAYLAND_DISPLAY="; do
  err=$(mktemp)
  status=0
  # shellcheck disable=SC2086  # the environment is a list of env arguments
  out=$(env -u QT_QPA_PLATFORM $environment "$program" 2>"$err") || status=$?
  message=$(cat "$err")
  rm -f "$err"
  echo "--- env $environment: status $status, stderr: $message"
  [[ $status -eq 1 ]] || fail "status $status, expected 1"
  [[ -z $out ]] || fail "standard output is not empty: $out"
  [[ $(wc -l <<<"$message") -eq 1 ]] || fail "expected one line on standard error"
  [[ $message == *"no X11 or Wayland display was found"* ]] || fail "unexpected message"
done
echo "no display: one line on standard error and status 1"
