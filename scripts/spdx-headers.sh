#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file names its licence in its first lines (after a script's #! line).
#   scripts/spdx-headers.sh          adds the line where it is missing
#   scripts/spdx-headers.sh --check  lists the files without it and fails
set -euo pipefail
cd "$(dirname "$0")/.."
id="SPDX-License-Identifier: GPL-3.0-or-later"
check=0
[[ "${1:-}" == "--check" ]] && check=1
missing=()
while IFS= read -r f; do
  head -n 3 "$f" | grep -qF "$id" && continue
  missing+=("$f")
  ((check)) && continue
  case "$f" in
    *.cpp | *.h) line="// $id" ;;
    *) line="# $id" ;;
  esac
  if [[ $(head -c 2 "$f") == "#!" ]]; then
    sed -i "1a $line" "$f"
  else
    sed -i "1i $line" "$f"
  fi
done < <(git ls-files '*.cpp' '*.h' '*.sh' '*.py' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt')
if ((check && ${#missing[@]})); then
  echo "These files do not name their licence (run scripts/spdx-headers.sh):" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
