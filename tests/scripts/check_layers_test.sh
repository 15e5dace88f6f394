#!/usr/bin/env bash
# The layer check passes on the real sources and on a tree that includes downwards,
# and fails on each planted upward or sideways include.
set -euo pipefail
check="$1/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$1/src" >/dev/null

plant() { # plant FILE INCLUDE: a tree of one file that includes one header
  rm -rf "$work/src"
  mkdir -p "$work/src/$(dirname "$1")"
  printf '#include "%s"\n#include <QString>\n' "$2" >"$work/src/$1"
}

for good in "core/a.cpp core/b.h" "shell/a.cpp core/b.h" "list/a.h shell/b.h" \
  "changer/a.cpp list/b.h" "position/a.cpp changer/b.h" "tools/a.cpp list/b.h" \
  "window/a.cpp tools/b.h" "app/main.cpp window/form1.h" "qp/a.cpp platform/b.h" \
  "core/a.cpp near.h"; do
  set -- $good
  plant "$1" "$2"
  "$check" "$work/src" >/dev/null 2>&1 || { echo "refused a downward include: $good"; exit 1; }
done

for bad in "core/a.cpp window/form1.h" "shell/a.cpp list/b.h" "list/a.cpp changer/b.h" \
  "platform/a.cpp core/b.h" "position/a.cpp tools/b.h" "tools/a.h position/b.h" \
  "qp/a.cpp core/b.h" "changer/a.cpp qp/b.h" "window/a.cpp app/b.h"; do
  set -- $bad
  plant "$1" "$2"
  if "$check" "$work/src" >/dev/null 2>&1; then
    echo "accepted an upward include: $bad"
    exit 1
  fi
done
echo "layer check: ok"
