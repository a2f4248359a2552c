#!/usr/bin/env bash
# Builds the .deb from the build tree into OUT_DIR, for the tests that inspect it.
#   make-deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
# CPack's DEB generator computes the library dependencies with dpkg-shlibdeps and
# recognises the binaries with file.
for tool in dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out"
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: expected one .deb in $out"; exit 1; }
echo "built ${debs[0]} ($(stat -c %s "${debs[0]}") bytes)"
