#!/usr/bin/env bash
# Builds the Debian package from the built tree into a temporary folder (nothing is
# installed) and runs the checkers of the Debian and freedesktop ecosystems on it:
# lintian (no error and no warning; its notes are shown), appstreamcli and
# desktop-file-validate. Then checks what they do not: one version in the package, its
# changelog and its metainfo, one licence in the copyright file and the metainfo, and
# compressed files without a name or time stamp.
# Where a checker is missing the test is skipped (exit 77) and says which.
# Usage: package_checks_test.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)

skip() {
  echo "SKIPPED: $*"
  exit 77
}
for tool in lintian appstreamcli desktop-file-validate dpkg-deb dpkg-shlibdeps \
  dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/deps.sh installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) || {
  cat "$work/cpack.log"
  exit 1
}
deb=$(ls "$work"/kaleidon_*.deb)
echo "built $(basename "$deb")"
root="$work/root"
dpkg-deb -x "$deb" "$root"

echo "--- lintian"
# Status 1 is findings, read below; 2 and above, lintian could not check.
status=0
lintian --display-info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
# lintian says so when it runs as root; that line is no finding.
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -le 1 ] || fail "lintian could not check the package (status $status)"
while read -r severity _ tag _; do
  case "$severity" in
    E:) fail "lintian error $tag" ;;
    W:) fail "lintian warning $tag" ;;
  esac
  # Whatever their severity: the hardening flags and the manual page.
  case "$tag" in
    hardening-* | binary-without-manpage | manpage-* | groff-message)
      fail "lintian $tag" ;;
  esac
done <"$work/lintian.log"

id=io.github.kaleidon.Kaleidon
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
desktop="$root/usr/share/applications/$id.desktop"
echo "--- appstreamcli validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# The metainfo with the files it names: the desktop entry it launches, the icon.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
echo "--- desktop-file-validate"
desktop-file-validate "$desktop" || fail "desktop-file-validate"

echo "--- the package's own facts"
version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(zcat "$root/usr/share/doc/kaleidon/changelog.gz" |
  dpkg-parsechangelog -l - -S Version)
# (Whole reads only: with pipefail, a reader that stops early fails the pipe.)
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | sed -n 1p)
echo "version: package $version, changelog $changelog_version, metainfo $release"
[ "$version" = "$changelog_version" ] || fail "the changelog's last version is not $version"
[ "$version" = "$release" ] || fail "the metainfo's last release is not $version"
licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
echo "licence: $licence"
grep -qx "License: $licence" "$root/usr/share/doc/kaleidon/copyright" ||
  fail "the copyright file does not give the metainfo's licence $licence"
description=$(dpkg-deb -f "$deb" Description)
synopsis=$(sed -n 1p <<<"$description")
body=$(sed -n 2p <<<"$description")
if [ -z "$body" ] || grep -qF -- "$synopsis" <<<"$body"; then
  fail "the description's body does not differ from its synopsis"
fi
while IFS= read -r -d '' gz; do
  # gzip -n: no file name (flag 0x08) and a zero time in the header.
  header=$(od -An -tx1 -N8 "$gz" | tr -d ' \n')
  flags=$((16#${header:6:2}))
  if ((flags & 8)) || [ "${header:8:8}" != 00000000 ]; then
    fail "${gz#"$root"} keeps a name or time stamp"
  fi
done < <(find "$root" -name '*.gz' -print0)

[ "$failed" -eq 0 ] || exit 1
echo "lintian, appstreamcli and desktop-file-validate pass"
