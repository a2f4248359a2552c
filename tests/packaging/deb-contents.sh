#!/usr/bin/env bash
# Checks the .deb's control fields and file list: the program in the games folder with
# its desktop entry, metainfo, every icon, manual page, changelog and copyright; the
# dependencies on the Qt libraries and on the fonts that the program asks for by name,
# and the recommended Wayland plugin.
#   deb-contents.sh DEB_DIR VERSION
set -euo pipefail
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is not installed"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
debs=("$1"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb in $1"
deb=${debs[0]}
echo "--- $(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb --info "$deb" control

field() { dpkg-deb --field "$deb" "$1"; }
declare -A want=([Package]=zarnel-slots [Version]=${2:?version} [Section]=games)
for name in "${!want[@]}"; do
  [[ $(field "$name") == "${want[$name]}" ]] || fail "$name is '$(field "$name")', not '${want[$name]}'"
done
[[ $(field Maintainer) =~ ^.+\ \<[^@\ ]+@[^@\ ]+\>$ ]] || fail "Maintainer '$(field Maintainer)'"

# One package name per comma-separated item, version constraints and alternatives dropped.
mapfile -t depends < <(field Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/[[:space:]]//g')
# libqt6gui6 also carries the JPEG and X11 plugins that the program loads at run time.
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 fonts-liberation fonts-wine; do
  printf '%s\n' "${depends[@]}" | grep -qx "$package" || fail "Depends lacks $package: $(field Depends)"
done

[[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: $(field Recommends)"

echo "--- file list"
listing=$(dpkg-deb --contents "$deb")
echo "$listing"
paths=$(awk '{print $NF}' <<<"$listing" | sed 's|^\./|/|')
id=org.zarnel.ZarnelSlots
expected=(/usr/games/zarnel-slots /usr/share/applications/$id.desktop
  /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg
  /usr/share/man/man6/zarnel-slots.6.gz /usr/share/doc/zarnel-slots/changelog.gz
  /usr/share/doc/zarnel-slots/copyright)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in "${expected[@]}"; do
  grep -qx "$path" <<<"$paths" || fail "the package lacks $path"
done
grep -q '^-rwxr-xr-x .* \./usr/games/zarnel-slots$' <<<"$listing" || fail "usr/games/zarnel-slots is not executable"
! grep -q '/usr/bin/' <<<"$paths" || fail "a game's program belongs in /usr/games, not /usr/bin"
echo "package fields, dependencies and files as expected"
