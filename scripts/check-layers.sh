#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own. The folders
# stand in this order, each including only those below it (and itself):
#   platform < core < shell < list < changer < position, tools < window < app
# position and tools stand side by side and never include each other. qp stands
# beside the program: it includes platform and itself, and nothing includes it.
# Usage: scripts/check-layers.sh [source folder]   (default: src)
set -euo pipefail
cd "$(dirname "$0")/.."
root="${1:-src}"

rank() {
  case "$1" in
    platform) echo 0 ;;
    core) echo 1 ;;
    shell) echo 2 ;;
    list) echo 3 ;;
    changer) echo 4 ;;
    position | tools) echo 5 ;;
    window) echo 6 ;;
    app) echo 7 ;;
    qp) echo q ;;
    *) echo "" ;;
  esac
}

allowed() {
  local from="$1" to="$2" rf rt
  [ "$from" = "$to" ] && return 0
  rf=$(rank "$from")
  rt=$(rank "$to")
  [ -z "$rf" ] && return 0 # not a folder of the program
  [ -z "$rt" ] && return 1 # a folder the order does not know
  if [ "$rf" = q ]; then
    [ "$to" = platform ]
    return
  fi
  [ "$rt" = q ] && return 1
  [ "$rt" -lt "$rf" ]
}

failed=0
while IFS= read -r file; do
  from=${file#"$root"/}
  from=${from%%/*}
  while IFS= read -r target; do
    to=${target%%/*}
    [ "$to" = "$target" ] && continue # a header beside the file, not in a folder
    if ! allowed "$from" "$to"; then
      echo "layer violation: $file includes \"$target\" ($from may not include $to)" >&2
      failed=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$root" -name '*.cpp' -o -name '*.h' | sort)

[ "$failed" -eq 0 ] && echo "layers: every include goes down"
exit "$failed"
