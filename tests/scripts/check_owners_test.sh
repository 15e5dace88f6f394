#!/usr/bin/env bash
# The ownership check passes on the real sources, on writes by a field's owner and on
# reads anywhere, and fails on each planted write from outside the owner.
set -euo pipefail
check="$1/scripts/check-owners.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$1/src" >/dev/null

plant() { # plant FILE LINE: a tree of one file holding one line
  rm -rf "$work/src"
  mkdir -p "$work/src/$(dirname "$1")"
  printf 'void f()\n{\n    %s\n}\n' "$2" >"$work/src/$1"
}

accepted=(
  "list/a.cpp|state_.SelFirst = 3;"
  "list/a.cpp|s.CurrentShown = false;"
  "shell/a.cpp|state_.Busy = true;"
  "changer/a.cpp|++s.TickCount;"
  "shell/a.cpp|state_.PointerStack.append(1);"
  "changer/a.cpp|if (s.SelFirst == -1 && s.ActivePane != core::ActivePaneCode::List) {}"
  "window/a.cpp|const int16_t first = s.SelFirst;"
  "shell/a.cpp|out.ProgressTop = 3;"
)
for good in "${accepted[@]}"; do
  plant "${good%%|*}" "${good#*|}"
  "$check" "$work/src" >/dev/null 2>&1 || { echo "refused: $good"; exit 1; }
done

refused=(
  "changer/a.cpp|s.SelFirst = 3;"
  "window/a.cpp|state_.ListChanged = false;"
  "list/a.cpp|state_.Busy = true;"
  "tools/a.cpp|p_.state.CurrentShown = false;"
  "window/a.cpp|s.TickCount++;"
  "window/a.cpp|--s.TickCount;"
  "list/a.cpp|state_.PointerStack.append(1);"
  "window/a.cpp|s.ProgressTotal += 2;"
)
for bad in "${refused[@]}"; do
  plant "${bad%%|*}" "${bad#*|}"
  if "$check" "$work/src" >/dev/null 2>&1; then
    echo "accepted: $bad"
    exit 1
  fi
done
echo "owner check: ok"
