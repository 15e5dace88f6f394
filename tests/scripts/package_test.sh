#!/usr/bin/env bash
# Builds the Debian package from the built tree, installs it with dpkg, runs the installed
# kaleidon --version, and removes the package again. It changes the machine's packages, so
# it runs only as root with dpkg and dpkg-shlibdeps at hand, and never where a kaleidon
# package is installed already; otherwise it is skipped (exit 77) and says why.
# Usage: package_test.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)

skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "the package test installs a package and needs root"
command -v dpkg >/dev/null || skip "dpkg is missing"
command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps is missing (package dpkg-dev)"
if dpkg-query -W -f='${Status}' kaleidon 2>/dev/null | grep -q 'install ok installed'; then
  skip "a kaleidon package is installed already; it is left alone"
fi

work=$(mktemp -d)
installed=""
finish() {
  [ -z "$installed" ] || dpkg -r kaleidon >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) || {
  cat "$work/cpack.log"
  exit 1
}
deb=$(ls "$work"/kaleidon_*.deb)
echo "built $(basename "$deb")"

# What the package must say about itself and hold.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libjpeg62-turbo libheif1 libjxl libx11-6 qt6-qpa-plugins \
  qt6-image-formats-plugins qt6-translations-l10n fonts-ipafont-gothic; do
  grep -q "$needed" <<<"$depends" || {
    echo "Depends lacks $needed"
    exit 1
  }
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -q gnome-shell-extension-appindicator <<<"$recommends" || {
  echo "Recommends lacks gnome-shell-extension-appindicator"
  exit 1
}
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kaleidon ./usr/libexec/kaleidon/qp ./usr/share/kaleidon/Kaleidon.HLP \
  ./usr/share/applications/io.github.kaleidon.Kaleidon.desktop \
  ./usr/share/metainfo/io.github.kaleidon.Kaleidon.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/kaleidon.png ./usr/share/man/man1/kaleidon.1.gz \
  ./usr/share/doc/kaleidon/copyright ./usr/share/doc/kaleidon/changelog.gz; do
  grep -q " $path\$" <<<"$contents" || {
    echo "the package lacks $path"
    exit 1
  }
done

installed=yes
dpkg -i "$deb"
version=$(/usr/bin/kaleidon --version)
echo "$version"
grep -qx "ﾋﾞｭｰｱ: /usr/libexec/kaleidon/qp" <<<"$version"
grep -qx "ﾍﾙﾌﾟﾌｧｲﾙ: /usr/share/kaleidon/Kaleidon.HLP" <<<"$version"
if command -v man >/dev/null; then
  [ "$(man -w kaleidon)" = /usr/share/man/man1/kaleidon.1.gz ] || {
    echo "man does not find the installed kaleidon.1"
    exit 1
  }
fi
dpkg -r kaleidon
installed=""
[ ! -e /usr/bin/kaleidon ] || {
  echo "/usr/bin/kaleidon is still there after removing the package"
  exit 1
}
echo "installed, ran and removed"
