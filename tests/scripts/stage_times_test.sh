#!/usr/bin/env bash
# Runs small scripts that time their stages with scripts/stage_times.sh: the
# table comes once, at the end of the outermost script, also when a stage
# fails and ends the script; a script run by another adds its stages to the
# caller's table; a stage's processor time counts what its processes used.
set -uo pipefail
helper="$(cd "$(dirname "$0")/../.." && pwd)/scripts/stage_times.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset ZIRF_STAGE_TIMES

cat >"$work/inner.sh" <<EOF
set -euo pipefail
source "$helper"
stage "inner stage" true
EOF
cat >"$work/outer.sh" <<EOF
set -euo pipefail
source "$helper"
stage "first stage" true
bash "$work/inner.sh"
stage "failing stage" bash -c 'exit 3'
stage "never run" true
EOF
# About two seconds of processor time, then the limit ends the process.
cat >"$work/busy.sh" <<EOF
set -euo pipefail
source "$helper"
stage "busy stage" bash -c 'ulimit -t 2; while :; do :; done' || true
EOF

failed=0
fail() {
  echo "FAIL $1"
  echo "$2"
  failed=$((failed + 1))
}

out="$(bash "$work/outer.sh" 2>&1)"
status=$?
[ "$status" -eq 3 ] || fail "outer: exit $status, want the failing stage's 3" "$out"
[ "$(grep -c '^stage times' <<<"$out")" -eq 1 ] || fail "outer: one table" "$out"
for line in '^  first stage +[0-9]+:[0-9]{2}  cpu +[0-9]+:[0-9]{2}$' \
            '^  inner stage +[0-9]+:[0-9]{2}  cpu +[0-9]+:[0-9]{2}$' \
            '^  failing stage +[0-9]+:[0-9]{2}  cpu +[0-9]+:[0-9]{2}  failed$' \
            '^  whole command +[0-9]+:[0-9]{2}$'; do
  grep -qE "$line" <<<"$out" || fail "outer: no line /$line/" "$out"
done
grep -q "never run" <<<"$out" && fail "outer: a stage after the failure ran" "$out"

out="$(bash "$work/busy.sh" 2>&1)"
grep -qE '^  busy stage +[0-9]+:[0-9]{2}  cpu +0:0[1-9]  failed$' <<<"$out" ||
  fail "busy: the stage's processor time is not about two seconds" "$out"

[ "$failed" -eq 0 ] && echo "stage times: every case as expected"
exit "$((failed > 0))"
