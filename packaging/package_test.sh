#!/usr/bin/env bash
# Builds the Debian package of a build tree into a temporary directory and checks it: it holds the
# program, the trial runner, the desktop entry and the three icons and nothing else, both packaged
# programs answer --version, the desktop entry is valid, and Depends names the Qt 6 widgets library.
# Usage: package_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'echo "package test: command failed at line $LINENO: $BASH_COMMAND" >&2' ERR

fail() {
  echo "package test: $*" >&2
  exit 1
}

if ! "$cpack" -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack failed"
fi
debs=("$work"/out/*.deb)
{ [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "expected one .deb in $work/out: ${debs[*]}"
deb=${debs[0]}

wanted=(
  ./usr/bin/kestrum-mirolex
  ./usr/bin/kestrum-mirolex-codec
  ./usr/bin/kestrum-mirolex-trials
  ./usr/share/applications/kestrum-mirolex.desktop
  ./usr/share/icons/hicolor/48x48/apps/kestrum-mirolex.png
  ./usr/share/icons/hicolor/128x128/apps/kestrum-mirolex.png
  ./usr/share/icons/hicolor/256x256/apps/kestrum-mirolex.png
)
# The files of the package, directories left out: exactly the wanted ones, so that a library or a
# test program installed by accident shows up here.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/files"
printf '%s\n' "${wanted[@]}" | sort >"$work/wanted"
if ! diff -u "$work/wanted" "$work/files" >"$work/diff"; then
  cat "$work/diff" >&2
  fail "the package's files differ from the wanted ones (- missing, + unexpected)"
fi

depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "Depends does not name libqt6widgets6: $depends"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not $version"

dpkg-deb -x "$deb" "$work/root"
answer=$("$work/root/usr/bin/kestrum-mirolex" --version) || fail "the packaged program failed"
[ "$answer" = "kestrum-mirolex $version" ] || fail "the packaged program answers: $answer"
answer=$("$work/root/usr/bin/kestrum-mirolex-trials" --version) || fail "the packaged runner failed"
[ "$answer" = "kestrum-mirolex-trials $version" ] || fail "the packaged runner answers: $answer"
answer=$("$work/root/usr/bin/kestrum-mirolex-codec" --version) || fail "the packaged codec failed"
[ "$answer" = "kestrum-mirolex-codec $version" ] || fail "the packaged codec answers: $answer"

# Each icon is a PNG of its folder's size: width and height are the big-endian words at bytes 16-23.
for size in 48 128 256; do
  icon="$work/root/usr/share/icons/hicolor/${size}x${size}/apps/kestrum-mirolex.png"
  read -r -a header <<<"$(od -An -tu1 -N24 "$icon" | tr '\n' ' ')"
  [ "${header[1]}${header[2]}${header[3]}" = "807871" ] || fail "${size}x${size} icon is not a PNG"
  width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
  height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
  { [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ]; } ||
    fail "${size}x${size} icon is ${width}x${height}"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/kestrum-mirolex.desktop" ||
    fail "desktop-file-validate rejects the desktop entry"
else
  echo "package test: desktop-file-validate not found, desktop entry not validated"
fi
echo "package test: $(basename "$deb") holds ${#wanted[@]} files; Depends: $depends"
