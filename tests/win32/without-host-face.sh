#!/bin/sh
# Runs a Windows test program under Wine where the host's Liberation Sans Narrow cannot be
# seen, as on a Windows machine, which does not have it. Wine finds the host's faces through
# fontconfig and lists those it found in its registry: the program gets a fontconfig with no
# folders, and the registry entries of that face go. The next Wine process that sees the
# host's faces writes them back.
#   without-host-face.sh WORK_DIR PROGRAM [ARGUMENT...]
set -eu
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
exec wine "$@"
