#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the engine's and the companion's translations against their sources:
#   check-engine-translations.sh LUPDATE CHECKER ALIASES TS... -- SOURCES...
# lupdate brings a copy of each .ts up to date with the marked texts in SOURCES
# (a new text comes in unfinished, a removed one as vanished); CHECKER --check
# then fails on any text without a finished, well-formed translation.
set -euo pipefail

lupdate=$1 checker=$2 aliases=$3
shift 3
ts_files=()
while (($#)) && [[ $1 != -- ]]; do
  ts_files+=("$1")
  shift
done
[[ ${1:-} == -- ]] || { echo "usage: $0 LUPDATE CHECKER ALIASES TS... -- SOURCES..." >&2; exit 2; }
shift
((${#ts_files[@]} && $#)) || { echo "$0: no .ts file or no source folder given" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copies=()
for ts in "${ts_files[@]}"; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent -locations none -tr-function-alias "$aliases" -extensions cpp,h "$@" \
    -ts "$copy"
  copies+=("$copy")
done
# Named as the files in the source tree; a new text's line is where lupdate puts it.
if ! "$checker" --check "${copies[@]}" 2>&1 | sed "s#^$work/#$(dirname "${ts_files[0]}")/#"; then
  echo "Translate the texts above in ${ts_files[*]}: see docs/TRANSLATING.md." >&2
  exit 1
fi
