#!/usr/bin/env bash
# Runs Debian's package checker on the .deb: no error and no warning may remain.
# Informational and pedantic tags are shown but do not fail the check.
#   deb-lintian.sh DEB_DIR
set -euo pipefail
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed"; exit 77; }
debs=("$1"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: expected one .deb in $1"; exit 1; }
echo "--- lintian --pedantic $(basename "${debs[0]}")"
# lintian exits non-zero on errors only; the tags themselves decide here.
report=$(lintian --pedantic "${debs[0]}" 2>&1) || true
echo "${report:-(no tags)}"
if grep -E '^[EW]: ' <<<"$report"; then
  echo "FAIL: lintian reports errors or warnings (above)"
  exit 1
fi
echo "no E: or W: tags"
