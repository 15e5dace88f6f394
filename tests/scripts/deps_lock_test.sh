#!/usr/bin/env bash
# The dependency script waits while another package manager run holds apt's locks: the
# package lists' lock is retried until it is free, and the install waits for the package
# database. Any other failure of apt stops it at once. apt, dpkg and sleep are stand-ins.
set -euo pipefail
deps="$1/scripts/deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# dpkg-query: every package is missing. sudo: runs its command. sleep: returns at once.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/sleep"
# apt-get: logs its arguments; "update" fails as $UPDATE_FAILS says, counting its calls.
cat >"$work/bin/apt-get" <<'APT'
#!/bin/sh
echo "$*" >>"$WORK/apt.log"
case "$*" in
*update*)
  calls=$(($(cat "$WORK/updates" 2>/dev/null || echo 0) + 1))
  echo "$calls" >"$WORK/updates"
  [ "$calls" -gt "${UPDATE_FAILS%%:*}" ] && exit 0
  echo "E: ${UPDATE_FAILS#*:}" >&2
  exit 100 ;;
esac
APT
chmod +x "$work/bin/"*

run() { # run FAILURES:MESSAGE: deps.sh against the stand-ins; its status
  rm -f "$work/apt.log" "$work/updates"
  WORK="$work" UPDATE_FAILS="$1" PATH="$work/bin:$PATH" "$deps" >"$work/out" 2>&1
}

# Held twice, then free: three updates, then the install, both with the lock timeout.
run "2:Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" \
  || { cat "$work/out"; echo "gave up while the lock was held"; exit 1; }
[ "$(cat "$work/updates")" -eq 3 ] || { echo "updates: $(cat "$work/updates")"; exit 1; }
grep -q 'Waiting for another package manager run' "$work/out" \
  || { echo "no word of the wait"; exit 1; }
while read -r line; do
  case "$line" in
  *DPkg::Lock::Timeout=*) ;;
  *) echo "apt-get without a lock timeout: $line"; exit 1 ;;
  esac
done <"$work/apt.log"
grep -q 'install' "$work/apt.log" || { echo "no install after the wait"; exit 1; }

# Any other failure: no retry, no install, the message shown.
if run "1:The repository does not have a Release file."; then
  echo "a failed update passed"; exit 1
fi
[ "$(cat "$work/updates")" -eq 1 ] || { echo "retried a failure that is no lock"; exit 1; }
grep -q 'Release file' "$work/out" || { echo "the failure was not shown"; exit 1; }
! grep -q 'install' "$work/apt.log" || { echo "installed after a failed update"; exit 1; }
echo "deps lock: ok"
