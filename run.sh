#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kaleidon. Its settings, lists and
# launch counter live in a per-user folder, not in the source tree.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh

folder="${XDG_DATA_HOME:-$HOME/.local/share}/kaleidon/files"
mkdir -p "$folder"
program="$PWD/build/bin/kaleidon"

if [ -z "${DISPLAY:-}" ]; then
  . scripts/xserver.sh
  start_virtual_display
  trap stop_virtual_display EXIT
  echo "Kaleidon runs on the virtual display $DISPLAY (files in $folder)."
  echo "To look at it:  DISPLAY=$DISPLAY xwd -root -silent | convert xwd:- kaleidon.png"
  echo "Press Ctrl+C to stop."
fi

cd "$folder"
"$program"
