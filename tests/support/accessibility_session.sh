#!/usr/bin/env bash
# Runs a test program on a private session bus, as a screen reader's session has one: the
# bus starts the accessibility bus (at-spi-bus-launcher, then the registry) when asked for
# it. Those services get a temporary HOME and XDG folders, settings kept in memory and no
# display, so they write nothing to the user's files or to the X server's root window. The
# program keeps its own environment, with Qt's accessibility bridge on, since no screen
# reader announces itself here. Usage: accessibility_session.sh PROGRAM [ARGUMENT ...]
set -euo pipefail
folder="$(mktemp -d)"
daemon=""
finish() {
  if [ -n "$daemon" ]; then
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap finish EXIT
mkdir -m 700 "$folder/runtime"
mkfifo "$folder/address"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$folder" XDG_RUNTIME_DIR="$folder/runtime" \
  XDG_CONFIG_HOME="$folder/config" XDG_CACHE_HOME="$folder/cache" \
  XDG_DATA_HOME="$folder/data" GSETTINGS_BACKEND=memory \
  dbus-daemon --session --nofork --print-address=3 3>"$folder/address" &
daemon=$!
address=""
read -r -t 30 address <"$folder/address" || true
if [ -z "$address" ]; then
  echo "accessibility_session.sh: the session bus did not start" >&2
  exit 1
fi
status=0
DBUS_SESSION_BUS_ADDRESS="$address" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
exit "$status"
