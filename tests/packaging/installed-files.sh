#!/usr/bin/env bash
# Installs the build into a scratch root and checks the result as a desktop would see it:
# the desktop entry and the AppStream metadata pass their validators without a single
# warning, and what they name (program, icon, desktop id) is really installed.
#   installed-files.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
for tool in desktop-file-validate appstreamcli file; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

fail() { echo "FAIL: $*"; exit 1; }
root=$work/root
rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
id=org.zarnel.ZarnelSlots
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml

echo "--- desktop-file-validate $id.desktop"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate has something to say: $out"
echo "(no output)"

# --strict fails on warnings and on infos; only pedantic hints may remain.
echo "--- appstreamcli validate-tree --no-net --strict --pedantic $usr"
appstreamcli validate-tree --no-net --strict --pedantic --explain "$usr" ||
  fail "appstreamcli validate-tree"
echo "--- appstreamcli validate --no-net --strict --pedantic $id.metainfo.xml"
appstreamcli validate --no-net --strict --pedantic "$metainfo" || fail "appstreamcli validate"

entry() { sed -n "s/^$1=//p" "$desktop"; }
# The desktop entry names the program by the full path it has under the install prefix.
exe=$(entry Exec)
[[ $exe == /usr/games/zarnel-slots ]] || fail "Exec=$exe, expected /usr/games/zarnel-slots"
[[ -x $root$exe ]] || fail "Exec=$exe is not installed"
file -b "$root$exe" | grep -q '^ELF' || fail "$exe is not an ELF executable"
[[ $(entry Icon) == "$id" ]] || fail "Icon=$(entry Icon), expected $id"

# Each hicolor folder must hold a picture of its own size, not just some file.
icons=$usr/share/icons/hicolor
for size in 16 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/$id.png
  [[ -f $png ]] || fail "missing icon $png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," ||
    fail "$png is not a $size x $size PNG: $(file -b "$png")"
done
svg=$icons/scalable/apps/$id.svg
[[ -f $svg ]] || fail "missing icon $svg"
file -b "$svg" | grep -q 'SVG' || fail "$svg is not SVG: $(file -b "$svg")"
echo "installed program, desktop entry, metainfo and icons are consistent"
