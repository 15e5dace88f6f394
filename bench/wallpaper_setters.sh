#!/usr/bin/env bash
# Times common root-window wallpaper setters on a 1920x1080 and a 6000x4000 JPEG,
# centred on a private 1920x1080 Xvfb, and beside them one change through QPCommand
# (bench_wallpaper_change, qp already running) and `kaleidon --next` against a running
# Kaleidon whose list holds the picture alone (what a keyboard shortcut costs the user:
# the command's start, the request, the change) on the same files in the same run; also
# `djpeg -outfile FILE` (decode plus the write: the floor for qp's part) and qp's peak
# memory unturned, turned and saved for a fit, and its turn beside ImageMagick's
# (bench_qp_rotate). Fit and fill of the 6000x4000 JPEG through `kaleidon --next` beside
# `xwallpaper --maximize`/`--zoom` and `feh --bg-max`/`--bg-fill` run when the program
# takes "F" and "Z" as list modes. Prints each ratio beside its target.
# Usage: bench/wallpaper_setters.sh [build folder, default build]
# To add a setter: write a function set_<name> that takes the picture's path and
# append <name> to SETTERS.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${RUNS:-10}
SETTERS=(feh xwallpaper)

set_feh() { feh --no-fehbg --bg-center "$1"; }
set_xwallpaper() { xwallpaper --center "$1"; }
set_feh_max() { feh --no-fehbg --bg-max "$1"; }
set_feh_fill() { feh --no-fehbg --bg-fill "$1"; }
set_xwallpaper_maximize() { xwallpaper --maximize "$1"; }
set_xwallpaper_zoom() { xwallpaper --zoom "$1"; }
# The running Kaleidon of the picture's folder (start_kaleidon), in private HOME and XDG
# folders so the user's own files stay untouched.
kaleidon_env() {
  env HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share" \
    XDG_RUNTIME_DIR="$WORK/runtime" "$@"
}
set_kaleidon() { (cd "$KALEIDON_FOLDER" && kaleidon_env "$KALEIDON" --next); }
# Not a setter: libjpeg-turbo decoding the picture into a file, the floor for qp.
set_djpeg() { djpeg -outfile "$WORK/djpeg.ppm" "$1"; }

install_missing() {
  local missing=()
  for program in feh xwallpaper; do
    command -v "$program" >/dev/null 2>&1 || missing+=("$program")
  done
  command -v djpeg >/dev/null 2>&1 || missing+=(libjpeg-turbo-progs)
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

# Starts Kaleidon in a folder of its own with the picture as its only entry, in the mode
# of the list letter $2 (default C, centred), and waits until it answers; the first
# change (which starts the viewer) is not timed.
start_kaleidon() {
  local mode=${2:-C}
  KALEIDON_FOLDER="$WORK/kaleidon-$(basename "$1" .jpg)-$mode"
  mkdir -p "$KALEIDON_FOLDER" "$WORK/home/.config/kaleidon"
  [ -d "$WORK/runtime" ] || mkdir -m 0700 "$WORK/runtime"
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kaleidon\\Platform]\r\n"DesktopBackend"="x11"\r\n' \
    >"$WORK/home/.config/kaleidon/user.reg"
  printf 'Kaleidon\r\n%sN %s\r\n' "$mode" "$1" >"$KALEIDON_FOLDER/Kaleidon壁紙ﾘｽﾄ.txt"
  printf 'Kaleidon\r\nSTARTCHG=OFF\r\n' >"$KALEIDON_FOLDER/Kaleidon.ini"
  printf '5\r\n' >"$KALEIDON_FOLDER/Kaleidon_LoadCount.txt"
  (cd "$KALEIDON_FOLDER" && exec env HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" \
    XDG_DATA_HOME="$WORK/home/.local/share" XDG_RUNTIME_DIR="$WORK/runtime" "$KALEIDON") \
    >/dev/null 2>&1 &
  KALEIDON_PID=$!
  for _ in $(seq 300); do
    [ -S "$WORK/runtime/kaleidon-dde/Kaleidon.$KALEIDON_PID" ] && break
    sleep 0.1
  done
  set_kaleidon "$1" >/dev/null 2>&1 || echo "  kaleidon: its first --next failed"
}

stop_kaleidon() {
  (cd "$KALEIDON_FOLDER" && kaleidon_env "$KALEIDON" --quit) >/dev/null 2>&1 || kill "$KALEIDON_PID"
  wait "$KALEIDON_PID" 2>/dev/null || true
  KALEIDON_PID=""
}

cleanup() {
  [ -n "${KALEIDON_PID:-}" ] && kill "$KALEIDON_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "${WORK:-}" ] && rm -rf "$WORK"
  return 0
}

# The root's colour at a point, as ImageMagick writes it ("#RRGGBB").
root_colour() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -1
}

# Whether the running Kaleidon showed its "F" entry fitted: the wide picture leaves the
# desktop's colour (the default 0 128 128) at the screen's left edge. A program that does
# not know "F" places the picture there instead.
fit_understood() {
  [ "$(root_colour 4 540)" = "#008080" ]
}

# Prints "  label  a ms / b ms = ratio (target <= t)".
ratio_line() {
  printf '  %-44s %8.2f ms / %8.2f ms = %5.2f x (target <= %s)\n' "$1" "$2" "$3" \
    "$(echo "$2 / $3" | bc -l)" "$4"
}

# Median wall time of RUNS calls, in milliseconds; also left in LAST_MS.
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
  LAST_MS=$(echo "$median / 1000" | bc -l)
  printf '  %-12s %8.2f ms\n' "$name" "$LAST_MS"
}

main() {
  local build=${1:-build}
  cmake --build "$build" --target kaleidon qp bench_wallpaper_change bench_qp_rotate >/dev/null
  KALEIDON="$(cd "$build" && pwd)/bin/kaleidon"
  install_missing
  WORK=$(mktemp -d)
  trap cleanup EXIT
  local pictures=("$WORK/1920x1080.jpg" "$WORK/6000x4000.jpg")
  convert -size 1920x1080 plasma:fractal -quality 90 "${pictures[0]}"
  convert -size 6000x4000 plasma:fractal -quality 90 "${pictures[1]}"
  start_display
  declare -A feh_ms xwallpaper_ms djpeg_ms kaleidon_ms
  for picture in "${pictures[@]}"; do
    echo "centre $(basename "$picture") on a 1920x1080 root ($DISPLAY), median of $RUNS runs"
    for setter in "${SETTERS[@]}"; do
      time_setter "$setter" "$picture"
      if [ "$setter" = feh ]; then feh_ms[$picture]=$LAST_MS; fi
      if [ "$setter" = xwallpaper ]; then xwallpaper_ms[$picture]=$LAST_MS; fi
    done
    time_setter djpeg "$picture"
    djpeg_ms[$picture]=$LAST_MS
    start_kaleidon "$picture"
    time_setter kaleidon "$picture"
    kaleidon_ms[$picture]=$LAST_MS
    stop_kaleidon
  done
  local report
  report=$(RUNS=$RUNS "$build/bin/bench_wallpaper_change" "${pictures[@]}" 2>/dev/null)
  grep -v '^change ' <<<"$report"
  echo "QPCommand against the peers (targets: 1920x1080 at most 0.35 x feh; 6000x4000 at"
  echo "most 0.6 x xwallpaper and at most 1.4 x djpeg -outfile FILE)"
  grep '^change ' <<<"$report" | while read -r _ picture ms; do
    printf '  %-14s %8.2f ms: %.2f x feh (%.2f ms), %.2f x xwallpaper (%.2f ms), %.2f x djpeg (%.2f ms)\n' \
      "$(basename "$picture")" "$ms" \
      "$(echo "$ms / ${feh_ms[$picture]}" | bc -l)" "${feh_ms[$picture]}" \
      "$(echo "$ms / ${xwallpaper_ms[$picture]}" | bc -l)" "${xwallpaper_ms[$picture]}" \
      "$(echo "$ms / ${djpeg_ms[$picture]}" | bc -l)" "${djpeg_ms[$picture]}"
  done
  local small=${pictures[0]} large=${pictures[1]}
  echo "kaleidon --next (a command's whole run, as a keyboard shortcut starts it), centred"
  for picture in "${pictures[@]}"; do
    printf '  %-14s %8.2f ms: %.2f x feh, %.2f x xwallpaper\n' "$(basename "$picture")" \
      "${kaleidon_ms[$picture]}" \
      "$(echo "${kaleidon_ms[$picture]} / ${feh_ms[$picture]}" | bc -l)" \
      "$(echo "${kaleidon_ms[$picture]} / ${xwallpaper_ms[$picture]}" | bc -l)"
  done
  ratio_line "centre 6000x4000: --next / xwallpaper --center" "${kaleidon_ms[$large]}" \
    "${xwallpaper_ms[$large]}" 0.6
  ratio_line "centre 6000x4000: --next / djpeg -outfile FILE" "${kaleidon_ms[$large]}" \
    "${djpeg_ms[$large]}" 1.4
  ratio_line "centre 1920x1080: --next / xwallpaper --center" "${kaleidon_ms[$small]}" \
    "${xwallpaper_ms[$small]}" 1.0
  fit_and_fill "$large"
  "$build/bin/bench_qp_rotate" 1920x1080 6000x4000
}

# Fit ("F") and fill ("Z") of the picture through --next beside the peers' own, when the
# program knows those modes.
fit_and_fill() {
  local picture=$1
  echo "fit and fill $(basename "$picture") on the 1920x1080 root, median of $RUNS runs"
  start_kaleidon "$picture" F
  if ! fit_understood; then
    stop_kaleidon
    echo "  skipped: this build does not take \"F\" and \"Z\" as list modes"
    return 0
  fi
  time_setter kaleidon "$picture"
  local fit_ms=$LAST_MS
  stop_kaleidon
  start_kaleidon "$picture" Z
  time_setter kaleidon "$picture"
  local fill_ms=$LAST_MS
  stop_kaleidon
  local peer
  for peer in xwallpaper_maximize feh_max; do
    time_setter "$peer" "$picture"
    ratio_line "fit: --next / $peer" "$fit_ms" "$LAST_MS" 0.5
  done
  for peer in xwallpaper_zoom feh_fill; do
    time_setter "$peer" "$picture"
    ratio_line "fill: --next / $peer" "$fill_ms" "$LAST_MS" 0.5
  done
}

main "$@"
