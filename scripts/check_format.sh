#!/usr/bin/env bash
# Checks that the C++ files of the repository (tracked, or new and not ignored)
# are in the format that .clang-format declares: one line per file that is
# not, and exit status 1 if any. `clang-format -i FILE` formats a file. Every
# file is checked, not only those a change touches: it takes seconds, and a
# clean clone has no base to tell a change from.
# Usage: check_format.sh [REPOSITORY]   (default: the one that holds this script)
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (bash scripts/setup.sh installs it)"
  exit 2
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
                       while read -r f; do [ -f "$f" ] && echo "$f"; done)
# clang-format names the file on every line of a difference it finds.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
                     xargs -0 -r -n 64 clang-format --dry-run --Werror 2>&1 |
                     sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*clang-format.*/\1/p' | sort -u)
for f in "${bad[@]}"; do echo "not in the declared format: $f (clang-format -i $f)"; done
if [ ${#bad[@]} -gt 0 ]; then
  echo "${#bad[@]} of ${#files[@]} C++ files are not in the declared format"
  exit 1
fi
echo "format kept: ${#files[@]} C++ files"
