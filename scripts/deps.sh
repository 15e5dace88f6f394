#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Kaleidon need,
# when any of them is missing. With --shells it installs only the real desktop shells
# the e2e tests start (test.sh does that while it builds: they are large downloads).
# Usage: scripts/deps.sh [--shells] [extra-package ...]
set -euo pipefail

# The real desktop shells the e2e tests start (about 345 MB of downloads): GNOME Shell
# with software rendering and its AppIndicator extension, Plasma, MATE's caja, LXQt's
# pcmanfm-qt.
shells=(
  gnome-shell libgl1-mesa-dri gnome-shell-extension-appindicator plasma-workspace
  plasma-desktop caja pcmanfm-qt
)
if [ "${1:-}" = --shells ]; then
  shift
  packages=("${shells[@]}" "$@")
else
  packages=(
    cmake ninja-build g++ clang-format clang-tidy
    # the linker: a few times faster than the default at linking the many test programs
    lld
    # the fuzz targets: clang with libFuzzer and the sanitizers' runtime
    clang-14 libclang-rt-14-dev
    qt6-base-dev qt6-image-formats-plugins libqt6svg6 qt6-translations-l10n libgtest-dev libx11-dev
    libjpeg62-turbo-dev libheif-dev libjxl-dev pkg-config
    fonts-ipafont-gothic
    xvfb trayer x11-apps x11-utils xdotool imagemagick python3
    # a real window manager for the window tests
    openbox
    # desktop backends and the real desktops their tests start
    libxrandr-dev x11-xserver-utils feh dbus dbus-bin libglib2.0-bin dconf-service
    dconf-gsettings-backend gsettings-desktop-schemas cinnamon-desktop-data mate-desktop-common
    xfdesktop4 xfconf sway grim python3-dbus python3-gi
    # the accessibility bus (its launcher and registry) that screen readers read
    at-spi2-core
    # the Debian package: dpkg-shlibdeps and the file type check CPack uses
    dpkg-dev file
    # the checkers the package test runs on it
    lintian appstream desktop-file-utils
    "$@"
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
# A fresh machine's automatic upgrades may hold apt's locks for a while: wait for them.
# apt waits for the package database itself; the package lists' lock is retried here.
wait_option=(-o DPkg::Lock::Timeout=1800)
for attempt in $(seq 180); do
  if output=$($sudo apt-get "${wait_option[@]}" update -qq 2>&1); then
    break
  fi
  if ! grep -q 'Could not get lock' <<<"$output" || [ "$attempt" -eq 180 ]; then
    echo "$output" >&2
    exit 1
  fi
  [ "$attempt" -eq 1 ] && echo "Waiting for another package manager run to end..."
  sleep 10
done
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_option[@]}" install -y -qq \
  --no-install-recommends "${missing[@]}"
