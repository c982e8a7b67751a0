#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the repository is not laid
# out as .clang-format says. The formatter is pinned (clang-format 14, as
# Debian 12 ships it): another release lays out some constructs differently.
#
#   check_format.sh SOURCE_DIR          check
#   check_format.sh SOURCE_DIR --fix    lay the files out
set -euo pipefail
cd "$1"
formatter=clang-format-14
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${2:-}" = "--fix" ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
if ! report=$("$formatter" --dry-run --Werror "${files[@]}" 2>&1); then
  echo "Not laid out by $formatter (run: bash tests/format/check_format.sh . --fix):"
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /'
  exit 1
fi
