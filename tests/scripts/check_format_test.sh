#!/usr/bin/env bash
# Runs scripts/check_format.sh on a small repository made here: it passes when
# every C++ file is formatted, and names a tracked or a new file that is not,
# while an ignored file and a deleted one are left alone.
set -uo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
script="$here/scripts/check_format.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
expect() {  # expected exit, text the output must hold, text it must not hold
  local out rc
  out="$(bash "$script" "$work/repo" 2>&1)"; rc=$?
  if [ "$rc" != "$1" ] || ! grep -qF -- "$2" <<<"$out" || { [ -n "${3:-}" ] && grep -qF -- "$3" <<<"$out"; }; then
    echo "FAIL ($4): exit $rc, expected $1 with '$2'"; echo "$out"; fail=1
  fi
}
mkdir -p "$work/repo/src"
cd "$work/repo" && git init -q && cp "$here/.clang-format" .
printf 'int one() { return 1; }\n' >src/one.cpp
printf '#pragma once\nint one();\n' >src/one.h
printf 'ignored.cpp\n' >.gitignore
printf 'int   ugly (  ) {return 2;}\n' >ignored.cpp
git add -A && git -c user.name=t -c user.email=t@t commit -qm init
expect 0 "format kept: 2 C++ files" "" "formatted tree"

printf 'int   two( ){return 2;}\n' >src/two.cpp
expect 1 "not in the declared format: src/two.cpp" "ignored.cpp" "new file"

git add -A && git -c user.name=t -c user.email=t@t commit -qm two
expect 1 "1 of 3 C++ files" "src/one.cpp" "tracked file"

clang-format -i src/two.cpp
rm src/one.h
expect 0 "format kept: 2 C++ files" "" "formatted again, one file deleted"
exit $fail
