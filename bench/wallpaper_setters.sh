#!/usr/bin/env bash
# Times common root-window wallpaper setters on one JPEG, centred on a private
# 1920x1080 Xvfb, so their figures can be set beside ours.
# To add a setter: write a function set_<name> that takes the picture's path and
# append <name> to SETTERS.
set -euo pipefail

RUNS=${RUNS:-10}
SETTERS=(feh xwallpaper)

set_feh() { feh --no-fehbg --bg-center "$1"; }
set_xwallpaper() { xwallpaper --center "$1"; }

install_missing() {
  local missing=()
  for program in feh xwallpaper; do
    command -v "$program" >/dev/null 2>&1 || missing+=("$program")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get install -y "${missing[@]}" >/dev/null \
    || { "${sudo[@]}" apt-get update >/dev/null && "${sudo[@]}" apt-get install -y "${missing[@]}" >/dev/null; }
}

start_display() {
  local n=120
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

cleanup() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "${WORK:-}" ] && rm -rf "$WORK"
  return 0
}

# Median wall time of RUNS calls, in milliseconds.
time_setter() {
  local name=$1 picture=$2 times=() start end
  for _ in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "set_$name" "$picture" >/dev/null 2>&1 || { echo "  $name: failed"; return 0; }
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((RUNS + 1) / 2))p")
  printf '  %-12s %8.2f ms\n' "$name" "$(echo "$median / 1000" | bc -l)"
}

main() {
  install_missing
  WORK=$(mktemp -d)
  trap cleanup EXIT
  local picture="$WORK/picture.jpg"
  convert -size 1920x1080 gradient:navy-orange -quality 90 "$picture"
  start_display
  echo "centre a 1920x1080 JPEG on a 1920x1080 root ($DISPLAY), median of $RUNS runs"
  for setter in "${SETTERS[@]}"; do
    time_setter "$setter" "$picture"
  done
}

main "$@"
