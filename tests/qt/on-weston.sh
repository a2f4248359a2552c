#!/usr/bin/env bash
# Runs a Qt test program as a client of a private, headless Weston: a real Wayland compositor
# with its own xdg-shell rules, where Qt draws the title bars itself.
#   on-weston.sh [--scale N] -- COMMAND [ARG...]
# Exits with COMMAND's status, or 77 when Weston is not installed.
set -uo pipefail
scale=1
while [[ $# -gt 0 && $1 != -- ]]; do
  case $1 in
    --scale) scale=$2 && shift 2 ;;
    *) echo "on-weston.sh: unknown option $1" >&2 && exit 2 ;;
  esac
done
shift
command -v weston >/dev/null || { echo "weston is not installed" >&2; exit 77; }

# A runtime folder of its own: the socket, and nothing of the user's session.
run=$(mktemp -d)
chmod 700 "$run"
socket=wayland-test
weston_pid=
stop() {
  [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$run"
}
trap stop EXIT
XDG_RUNTIME_DIR=$run weston --backend=headless-backend.so --use-pixman --width=1024 \
  --height=768 --scale="$scale" --socket="$socket" --idle-time=0 --log="$run/weston.log" \
  >/dev/null 2>&1 &
weston_pid=$!
# A loaded machine can take seconds to start it.
for _ in $(seq 300); do
  [[ -S $run/$socket ]] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -S $run/$socket ]]; then
  echo "Weston did not start:" >&2
  cat "$run/weston.log" >&2
  exit 1
fi

env -u DISPLAY XDG_RUNTIME_DIR="$run" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
status=$?
# A protocol error that ended the client is in the compositor's log too.
grep -i "error" "$run/weston.log" >&2
exit "$status"
