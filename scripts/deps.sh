#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Kaleidon need,
# when any of them is missing. Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail

packages=(
  cmake ninja-build g++ clang-format clang-tidy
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
  # the Debian package: dpkg-shlibdeps and the file type check CPack uses
  dpkg-dev file
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
