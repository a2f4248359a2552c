#!/bin/sh
# Runs a Windows test program under Wine where the host's Liberation Sans Narrow cannot be
# seen, as on a Windows machine, which does not have it. Wine finds the host's faces through
# fontconfig and lists those it found in its registry: the program gets a fontconfig with no
# folders, and the registry entries of that face go. The next Wine process that sees the
# host's faces writes them back.
# With --without-bitmap-face, Wine's MS Sans Serif also leaves the prefix's Fonts folder for the
# run, as on a Windows image stripped of it, and the program sees
# ZARNEL_TEST_WITHOUT_BITMAP_FACE=1. A run killed before it put the face back leaves it in
# $WINEPREFIX/zarnel-hidden-faces, where scripts/test-windows finds it.
#   without-host-face.sh [--without-bitmap-face] WORK_DIR PROGRAM [ARGUMENT...]
set -eu
without_bitmap_face=
if [ "$1" = --without-bitmap-face ]; then
  without_bitmap_face=1
  shift
fi
work=$1
shift
mkdir -p "$work"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$work/fontconfig-cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"
for key in 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Fonts' \
  'HKCU\Software\Wine\Fonts\External Fonts'; do
  wine reg query "$key" 2>/dev/null | tr -d '\r' |
    sed -n 's/^    \(Liberation Sans Narrow.*(TrueType)\)    REG_SZ    .*/\1/p' |
    while IFS= read -r value; do
      wine reg delete "$key" /v "$value" /f >/dev/null 2>&1
    done
done
if [ -z "$without_bitmap_face" ]; then
  exec wine "$@"
fi
fonts=${WINEPREFIX:-$HOME/.wine}/drive_c/windows/Fonts
hidden=${WINEPREFIX:-$HOME/.wine}/zarnel-hidden-faces
mkdir -p "$hidden"
trap 'mv "$hidden"/* "$fonts"/ && rmdir "$hidden"' EXIT
trap 'exit 1' INT TERM
# Its TrueType strikes and its bitmap files, one for each code page.
(cd "$fonts" && mv ms_sans_serif.ttf sserif*.fon ssee*.fon ssef*.fon "$hidden"/)
export ZARNEL_TEST_WITHOUT_BITMAP_FACE=1
wine "$@"
