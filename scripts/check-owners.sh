#!/usr/bin/env bash
# Fails when a field of MainState is written outside the folder that owns it. The owners
# are the table "Who owns the state" in docs/architecture.md: a row names its fields in
# backquotes in the first column and the owning folder in the second. A field missing
# from the table fails too. A write is an assignment, an increment or a change through a
# mutating call on `s.`, `state.`, `state_.` or `state().`; anything else only reads.
# Usage: scripts/check-owners.sh [source folder]   (default: src)
set -euo pipefail
cd "$(dirname "$0")/.."
root="${1:-src}"
table=docs/architecture.md
state=src/core/main_state.h

declare -A owner=()
while IFS='|' read -r _ fields folder _; do
  folder="$(echo "$folder" | awk '{print $1}')"
  for field in $(grep -o '`[A-Za-z0-9_]*`' <<<"$fields" | tr -d '`'); do
    owner[$field]="$folder"
  done
done < <(sed -n '/^## Who owns the state/,/^## /p' "$table" | grep '^| `')

status=0
for field in $(grep -oP '^\s+[\w:<>]+\s+\K\w+(?=( = [^;]*)?;)' "$state"); do
  if [ -z "${owner[$field]:-}" ]; then
    echo "$state: $field has no owner in $table" >&2
    status=1
    continue
  fi
  access="(\\bs|\\bstate_?|\\bstate\\(\\))\\.$field\\b"
  write="$access\\s*(=(?!=)|\\+=|-=|\\+\\+|--)|(\\+\\+|--)\\s*$access|$access\\.(append|clear|remove\\w*|take\\w*|insert|push_back|resize|fill|seed)\\("
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file="${hit%%:*}"
    folder="${file#"$root"/}"
    folder="${folder%%/*}"
    if [ "$folder" != "${owner[$field]}" ]; then
      echo "$hit" >&2
      echo "  writes $field, which ${owner[$field]}/ owns" >&2
      status=1
    fi
  done < <(grep -rnP --include='*.cpp' --include='*.h' "$write" "$root" || true)
done
exit "$status"
