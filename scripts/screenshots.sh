#!/usr/bin/env bash
# Makes the README's screenshots from the real program on a private virtual display:
# docs/screenshots/window.png (the window, opened as "プロパティ" opens it),
# docs/screenshots/tray-menu.png (the tray menu over the notification area) and
# docs/screenshots/preview.png (a picture in the list's tooltip). Run it again
# when the window changes. Nothing of the user's own files is read or written.
# Usage: scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh kaleidon qp >/dev/null
out="$PWD/docs/screenshots"
mkdir -p "$out"
program="$PWD/build/bin/kaleidon"

work=$(mktemp -d)
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
unset XDG_CURRENT_DESKTOP WAYLAND_DISPLAY SWAYSOCK DBUS_SESSION_BUS_ADDRESS
mkdir -p "$HOME/Pictures/壁紙"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

. scripts/xserver.sh
kaleidon_pid=""
finish() {
  [ -z "$kaleidon_pid" ] || kill "$kaleidon_pid" 2>/dev/null || true
  stop_virtual_display
  rm -rf "$work"
}
trap finish EXIT
start_virtual_display

# A few pictures and a list that shows each mode and rotation.
cd "$HOME/Pictures/壁紙"
convert -size 1920x1080 gradient:'#1d3b6e-#f0a860' 夕焼け.jpg
convert -size 800x600 plasma:'#2a7a5a-#c8e0a0' -blur 0x2 森.jpg
convert -size 640x480 pattern:checkerboard -fill '#c03030' -colorize 40 市松.png
convert -size 1024x768 radial-gradient:'#fafaf0-#28285a' 月.png
convert -size 300x300 xc:'#e8c040' -fill '#dc3c5a' -draw 'circle 150,150 150,40' 花.gif
printf 'Kaleidon\r\nCHANGE=時間で自動切り替え(&H)\r\nTIMER=15\r\nINTERVAL=分で切り替え\r\nRANDOM=OFF\r\nSTARTCHG=OFF\r\n' >Kaleidon.ini
printf '5\r\n' >Kaleidon_LoadCount.txt
{
  printf 'Kaleidon\r\n'
  printf 'CN %s\r\n' "$PWD/夕焼け.jpg"
  printf 'TN %s\r\n' "$PWD/森.jpg"
  printf 'TL %s\r\n' "$PWD/市松.png"
  printf 'CR %s\r\n' "$PWD/月.png"
  printf 'SN %s\r\n' "$PWD/花.gif"
  printf 'FN %s\r\n' "$PWD/森.jpg"
  printf 'ZL %s\r\n' "$PWD/月.png"
} >Kaleidon壁紙ﾘｽﾄ.txt

"$program" >"$work/kaleidon.log" 2>&1 &
kaleidon_pid=$!
for _ in $(seq 300); do
  [ -S "$XDG_RUNTIME_DIR/kaleidon-dde/Kaleidon.$kaleidon_pid" ] && break
  sleep 0.1
done
"$program" --next

# The tray menu: a right press on the icon (the program's only 22x22 window).
icon=""
for w in $(xdotool search --onlyvisible --pid "$kaleidon_pid"); do
  case "$(xdotool getwindowgeometry "$w")" in *"Geometry: 22x22"*) icon=$w ;; esac
done
[ -n "$icon" ] || { echo "no tray icon found" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove "$((X + 11))" "$((Y + 11))" click 3
menu=""
for _ in $(seq 100); do
  for w in $(xdotool search --onlyvisible --pid "$kaleidon_pid"); do
    [ "$w" = "$icon" ] && continue
    menu=$w
  done
  [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || { echo "the tray menu did not open" >&2; exit 1; }
sleep 0.5 # the menu's first paint
eval "$(xdotool getwindowgeometry --shell "$menu")"
# The menu with the corner of the screen and the icon below it.
left=$((X - 16)) top=$((Y - 16))
xwd -root -silent | convert xwd:- -crop "$((1920 - left))x$((1080 - top))+$left+$top" +repage \
  -strip -colors 128 "$out/tray-menu.png"
xdotool key Escape

# The window, as "プロパティ" (kaleidon --show) opens it.
"$program" --show
window=$(xdotool search --sync --onlyvisible --name 'txt$' | head -1)
sleep 0.5
xwd -id "$window" -silent | convert xwd:- -strip -colors 256 "$out/window.png"

# A preview: the mouse resting on the list's third entry, its picture in the tooltip.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove "$((X + 450))" "$((Y + 146))"
sleep 0.3
xdotool mousemove "$((X + 460))" "$((Y + 146))"
sleep 2.5 # the tooltip's delay, then the thumbnail
xwd -root -silent | convert xwd:- -crop "720x280+$((X + 330))+$((Y + 60))" +repage \
  -strip -colors 256 "$out/preview.png"
"$program" --quit
kaleidon_pid=""
ls -l "$out"
