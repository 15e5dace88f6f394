#!/usr/bin/env bash
# Sourced: start_virtual_display starts Xvfb (with -noreset, so the root pixmap
# survives the last client) and a tray host, and exports DISPLAY;
# stop_virtual_display ends both.

start_virtual_display() {
  local n=99
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  KALEIDON_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; return 1; }
  trayer --edge bottom --align right --widthtype pixel --width 160 --heighttype pixel \
    --height 24 --transparent false >/dev/null 2>&1 &
  KALEIDON_TRAYER_PID=$!
  sleep 0.5
}

stop_virtual_display() {
  [ -n "${KALEIDON_TRAYER_PID:-}" ] && kill "$KALEIDON_TRAYER_PID" 2>/dev/null
  [ -n "${KALEIDON_XVFB_PID:-}" ] && kill "$KALEIDON_XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  return 0
}
