#!/usr/bin/env bash
# Starts the program where there is no display, as from a text console or an ssh session
# without X forwarding, and where the display that is set does not answer (a stale DISPLAY
# after reattaching a terminal multiplexer, a Wayland socket that no compositor serves): it
# must say so in one line on standard error and end with status 1, not abort inside Qt. And
# where no session bus runs, it must start none that would outlive it.
#   no-display.sh PROGRAM
set -euo pipefail
program=$1
fail() { echo "FAIL: $*"; exit 1; }

run=$(mktemp -d)
chmod 700 "$run"
xvfb=
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$run"
}
trap cleanup EXIT

# An X display number that no server uses, and a Wayland socket that nobody listens on.
free_x=
for number in $(seq 4000 4100); do
  [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] || { free_x=$number; break; }
done
[[ -n $free_x ]] || fail "no free X display number"
python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.close()' \
  "$run/wayland-stale"

# environment | what the line must say
cases=(
  "-u DISPLAY -u WAYLAND_DISPLAY|no X11 or Wayland display was found"
  "DISPLAY= WAYLAND_DISPLAY=|no X11 or Wayland display was found"
  "-u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY=:$free_x|cannot reach the X11 display :$free_x: "
  "-u DISPLAY WAYLAND_DISPLAY=wayland-none|cannot reach the Wayland display wayland-none: "
  "-u DISPLAY WAYLAND_DISPLAY=wayland-stale|cannot reach the Wayland display wayland-stale: "
  "XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-stale DISPLAY=:$free_x|cannot reach the Wayland display wayland-stale: no compositor answers at $run/wayland-stale (Connection refused), nor the X11 display :$free_x: "
)
for case in "${cases[@]}"; do
  environment=${case%%|*}
  expected=${case#*|}
  status=0
  # shellcheck disable=SC2086  # the environment is a list of env arguments
  out=$(env -u QT_QPA_PLATFORM $environment XDG_RUNTIME_DIR="$run" "$program" 2>"$run/err") ||
    status=$?
  message=$(cat "$run/err")
  echo "--- env $environment: status $status, stderr: $message"
  [[ $status -eq 1 ]] || fail "status $status, expected 1"
  [[ -z $out ]] || fail "standard output is not empty: $out"
  [[ $(wc -l <<<"$message") -eq 1 ]] || fail "expected one line on standard error"
  [[ $message == "zarnel-slots: "*"$expected"* ]] || fail "expected a line with: $expected"
done
echo "no display, or one that does not answer: one line on standard error and status 1"

# A bare X session: a display, and no session bus. The D-Bus library would start a bus through
# the display (its autolaunch, where dbus-launch is installed), and leave it running.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null ||
  { echo "Xvfb, xdotool or xprop is missing: the session bus check is skipped"; exit 77; }
mkfifo "$run/display"
# -noreset: a server that resets as its last client leaves refuses whoever connects meanwhile,
# and the polls below come and go while the game connects.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$run/display" >/dev/null 2>&1 &
xvfb=$!
read -r -t 60 display <"$run/display" || fail "no Xvfb display started"
export DISPLAY=:$display
env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$run" \
  "$program" 2>"$run/err" &
game=$!
window=
for _ in $(seq 600); do
  kill -0 "$game" 2>/dev/null || break
  window=$(xdotool search --onlyvisible --name '^Zarnel Slots v2$' 2>/dev/null | head -n 1) &&
    [[ -n $window ]] && break
  sleep 0.1
done
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
[[ -n $window ]] || fail "the game showed no window on $DISPLAY: $(cat "$run/err")"
# An autolaunched bus announces itself on the display it was started for.
for owner in $(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*'); do
  bus=$(xprop -id "$owner" _DBUS_SESSION_BUS_PID 2>/dev/null | grep -o '[0-9]*$' || true)
  if [[ -n $bus ]]; then
    kill "$bus" 2>/dev/null || true
    fail "the game started a session bus (dbus-daemon $bus) that outlived it"
  fi
done
echo "no session bus: the game started none"
