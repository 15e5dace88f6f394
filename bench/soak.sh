#!/usr/bin/env bash
# Soak: Kaleidon cycles the wallpaper every second, at random among the entries not yet
# shown, through a list of N entries (default 32767, the most a list holds) made of a few
# pictures in every mode and rotation, on a private virtual display for M minutes
# (default 30): bench/soak.sh [minutes] [build folder] [entries].
# Every 10 s it samples the resident memory (VmRSS, KiB) and the open descriptors of
# kaleidon, of each viewer qp it started and of the X server, and at the end prints the
# first, largest and last figures of each, and the growth over the second half.
# Builds nothing: run scripts/build.sh kaleidon qp first.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-30}
build="$(cd "${2:-build}" && pwd)"
entries=${3:-32767}
program="$build/bin/kaleidon"
[ -x "$program" ] && [ -x "$build/bin/qp" ] || {
  echo "build kaleidon and qp first (scripts/build.sh kaleidon qp)" >&2
  exit 1
}

work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" KALEIDON_XSERVER_LOG="$work/xserver.log"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/kaleidon" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$work/app"
chmod 700 "$XDG_RUNTIME_DIR"
kaleidon_pid=""
finish() {
  [ -z "$kaleidon_pid" ] || kill "$kaleidon_pid" 2>/dev/null || true
  [ -z "$kaleidon_pid" ] || wait "$kaleidon_pid" 2>/dev/null || true
  for pid in $(viewers); do kill "$pid" 2>/dev/null || true; done
  stop_virtual_display
  rm -rf "$work"
}
# The viewers of this run: qp processes whose runtime folder is ours.
viewers() {
  local pid
  for pid in $(pgrep -x qp || true); do
    if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"; then
      echo "$pid"
    fi
  done
}
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
fds() { find "/proc/$1/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l; }

. scripts/xserver.sh
start_virtual_display
trap finish EXIT

# Pictures of several formats and sizes, with each mode and rotation.
cd "$work/app"
convert -size 1920x1080 gradient:red-blue p1.jpg
convert -size 800x600 plasma:fractal -seed 7 p2.png
convert -size 640x480 pattern:checkerboard p3.bmp
convert -size 1200x1600 gradient:green-yellow p4.png
awk -v n="$entries" -v dir="$PWD" 'BEGIN {
  split("p1.jpg p2.png p3.bmp p4.png", picture, " ")
  split("T C S", mode, " ")
  split("N R L T", turn, " ")
  printf "Kaleidon\r\n"
  for (i = 0; i < n; i++)
    printf "%s%s %s/%s\r\n", mode[i % 3 + 1], turn[int(i / 3) % 4 + 1], dir, picture[i % 4 + 1]
}' >Kaleidon壁紙ﾘｽﾄ.txt
printf 'Kaleidon\r\nCHANGE=時間で自動切り替え(&H)\r\nTIMER=1\r\nINTERVAL=秒で切り替え\r\nRANDOM=ON\r\nSTARTCHG=ON\r\nNOTROTATE=OFF\r\n' \
  >Kaleidon.ini

"$program" >"$work/kaleidon.log" 2>&1 &
kaleidon_pid=$!
echo "soak: $minutes min, $entries entries, on $DISPLAY, kaleidon $kaleidon_pid, X server $KALEIDON_XVFB_PID"
printf '%6s %9s %5s %9s %5s %3s %9s %5s %8s\n' \
  time kaleidon fds qp fds n Xvfb fds changes
samples="$work/samples"
: >"$samples"
changes=0
last_root=""
end=$((SECONDS + minutes * 60))
next=$SECONDS
while [ "$SECONDS" -lt "$end" ]; do
  # Changes are counted by the root pixmap, read every second.
  root="$(xprop -root _XROOTPMAP_ID 2>/dev/null || true)"
  if [ -n "$root" ] && [ "$root" != "$last_root" ]; then
    changes=$((changes + 1))
    last_root="$root"
  fi
  if [ "$SECONDS" -ge "$next" ]; then
    next=$((SECONDS + 10))
    kill -0 "$kaleidon_pid" 2>/dev/null || {
      echo "kaleidon ended early; its output:" >&2
      tail -n 20 "$work/kaleidon.log" >&2
      exit 1
    }
    qp_rss=0 qp_fds=0 qp_count=0
    for pid in $(viewers); do
      qp_rss=$((qp_rss + $(rss "$pid")))
      qp_fds=$((qp_fds + $(fds "$pid")))
      qp_count=$((qp_count + 1))
    done
    line="$SECONDS $(rss "$kaleidon_pid") $(fds "$kaleidon_pid") $qp_rss $qp_fds $qp_count"
    line="$line $(rss "$KALEIDON_XVFB_PID") $(fds "$KALEIDON_XVFB_PID") $changes"
    echo "$line" >>"$samples"
    # shellcheck disable=SC2086
    printf '%6s %9s %5s %9s %5s %3s %9s %5s %8s\n' $line
  fi
  sleep 1
done

# Figures: first, largest and last of each column; growth = mean of the last quarter
# minus mean of the second quarter (the first quarter is warm-up).
awk '
  { for (i = 2; i <= 8; i++) { v[NR, i] = $i; if ($i > max[i]) max[i] = $i } n = NR; ch = $9 }
  END {
    split("- kaleidon_rss_KiB kaleidon_fds qp_rss_KiB qp_fds qp_count Xvfb_rss_KiB Xvfb_fds", name, " ")
    q = int(n / 4); if (q < 1) q = 1
    printf "\n%-18s %10s %10s %10s %12s\n", "figure", "first", "max", "last", "late growth"
    for (i = 2; i <= 8; i++) {
      a = 0; b = 0
      for (r = q + 1; r <= 2 * q; r++) a += v[r, i]
      for (r = n - q + 1; r <= n; r++) b += v[r, i]
      printf "%-18s %10s %10s %10s %12.0f\n", name[i], v[1, i], max[i], v[n, i], b / q - a / q
    }
    printf "wallpaper changes seen: %d in %d samples\n", ch, n
  }' "$samples"
