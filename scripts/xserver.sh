#!/usr/bin/env bash
# Sourced: start_virtual_display starts a private X server (Xvfb, with -noreset so the
# root pixmap survives the last client) and a tray host (trayer), waits until the tray
# host owns the system tray, and exports DISPLAY; stop_virtual_display ends both.
# Xvfb picks a free display number itself (-displayfd), so runs that start at the same
# time never meet on one display. Xvfb's and trayer's messages go to build/xserver.log
# (or $KALEIDON_XSERVER_LOG); a failed start prints its end.

KALEIDON_SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
KALEIDON_XSERVER_LOG="${KALEIDON_XSERVER_LOG:-$(dirname "$KALEIDON_SCRIPTS")/build/xserver.log}"

start_virtual_display() {
  local log="$KALEIDON_XSERVER_LOG" fifo_dir number=""
  mkdir -p "$(dirname "$log")"
  : >"$log"
  fifo_dir="$(mktemp -d)"
  mkfifo "$fifo_dir/displayfd"
  # Xvfb writes its display number to descriptor 3 once it accepts connections.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp \
    3>"$fifo_dir/displayfd" >>"$log" 2>&1 &
  KALEIDON_XVFB_PID=$!
  read -r -t 30 number <"$fifo_dir/displayfd" || true
  rm -rf "$fifo_dir"
  if [ -z "$number" ]; then
    virtual_display_failed "Xvfb did not start"
    return 1
  fi

  DISPLAY=":$number" trayer --edge bottom --align right --widthtype pixel --width 160 \
    --heighttype pixel --height 24 --transparent false >>"$log" 2>&1 &
  KALEIDON_TRAYER_PID=$!
  local deadline=$((SECONDS + 30))
  until DISPLAY=":$number" python3 "$KALEIDON_SCRIPTS/selection-owner.py" _NET_SYSTEM_TRAY_S0; do
    if ! kill -0 "$KALEIDON_TRAYER_PID" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      virtual_display_failed "The tray host (trayer) did not take the system tray on :$number"
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$number"
}

stop_virtual_display() {
  local pid
  for pid in ${KALEIDON_TRAYER_PID:-} ${KALEIDON_XVFB_PID:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  unset KALEIDON_TRAYER_PID KALEIDON_XVFB_PID
  return 0
}

virtual_display_failed() {
  echo "$1. Its messages, from $KALEIDON_XSERVER_LOG:" >&2
  tail -n 20 "$KALEIDON_XSERVER_LOG" >&2
  stop_virtual_display
}
