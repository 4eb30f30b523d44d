#!/usr/bin/env bash
# Installs, on Debian 12, every package the build, the program and the tests need.
# Idempotent: packages already present are skipped, so a second run does nothing.
set -euo pipefail

packages=(
  make cmake ninja-build g++ dpkg-dev file desktop-file-utils
  qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev
  qt6-tools-dev qt6-l10n-tools qt6-svg-dev
  libopenmpi-dev openmpi-bin
  libgtest-dev libgmock-dev libbenchmark-dev libfec-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
apt_opts=(-o DPkg::Lock::Timeout=300 -y --no-install-recommends)
echo "setup: installing ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_opts[@]:0:2}" update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_opts[@]}" install "${missing[@]}"
