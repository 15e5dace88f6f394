#!/usr/bin/env bash
# Installs what is missing, builds the two programs (kaleidon and its viewer qp), and
# starts Kaleidon. Its settings, lists and launch counter live in a per-user folder, not
# in the source tree. On a desktop it uses that desktop; without a display it starts a
# virtual one (scripts/xserver.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh kaleidon qp

folder="${XDG_DATA_HOME:-$HOME/.local/share}/kaleidon/files"
mkdir -p "$folder"
program="$PWD/build/bin/kaleidon"

# Without a desktop session there is no runtime folder: the run gets a private one
# (mktemp -d makes it mode 0700), removed at the end.
runtime_dir=""
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime_dir="$(mktemp -d)"
  export XDG_RUNTIME_DIR="$runtime_dir"
fi
virtual_display=""
finish() {
  [ -z "$virtual_display" ] || stop_virtual_display
  [ -z "$runtime_dir" ] || rm -rf "$runtime_dir"
}
trap finish EXIT

if [ -z "${DISPLAY:-}" ]; then
  . scripts/xserver.sh
  start_virtual_display
  virtual_display=yes
  echo "Kaleidon runs on the virtual display $DISPLAY (files in $folder)."
  echo "To look at it:  DISPLAY=$DISPLAY xwd -root -silent | convert xwd:- kaleidon.png"
  echo "Press Ctrl+C to stop."
fi

cd "$folder"
"$program"
