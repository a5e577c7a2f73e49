# Stage times of the test scripts; sourced by scripts/test.sh and scripts/sanitize.sh.
#   stage NAME COMMAND [ARG...]   runs the command, notes its wall and processor
#                                 time under NAME and returns its status
# The outermost script prints the table of its stages when it ends, however it
# ends; a script that another one runs (sanitize.sh under test.sh) adds its
# stages to the caller's table. The processor time (all cores) over the wall
# time shows how much of a stage runs in parallel: on a machine with fewer
# cores a stage takes about the larger of its wall time and its processor
# time divided by the cores.
if [ -z "${ZIRF_STAGE_TIMES:-}" ]; then
  ZIRF_STAGE_TIMES="$(mktemp)"
  export ZIRF_STAGE_TIMES
  trap 'print_stage_times; rm -f "$ZIRF_STAGE_TIMES"{,.cpu,.sum}' EXIT
fi

# Sets cpu_now to the seconds of processor time of this shell and of the
# processes it has waited for. Through files, in this shell: a pipe or a
# command substitution would ask a fresh subshell.
cpu_now=0
read_cpu_seconds() {
  times > "$ZIRF_STAGE_TIMES.cpu"
  awk '{ for (i = 1; i <= NF; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } }
       END { printf "%d\n", t }' "$ZIRF_STAGE_TIMES.cpu" > "$ZIRF_STAGE_TIMES.sum"
  read -r cpu_now < "$ZIRF_STAGE_TIMES.sum"
}

stage() {
  local name="$1" start=$SECONDS cpu status=0
  shift
  read_cpu_seconds
  cpu=$cpu_now
  "$@" || status=$?
  read_cpu_seconds
  printf '%s\t%d\t%d\t%d\n' "$name" $((SECONDS - start)) $((cpu_now - cpu)) "$status" \
    >> "$ZIRF_STAGE_TIMES"
  return "$status"
}

print_stage_times() {
  echo
  echo "stage times on $(nproc) cores (minutes:seconds; processor time of all cores beside it):"
  awk -F'\t' -v wall="$SECONDS" '
    function mmss(s) { return sprintf("%3d:%02d", s / 60, s % 60) }
    { printf "  %-44s %s  cpu %s%s\n", $1, mmss($2), mmss($3), ($4 != 0 ? "  failed" : "") }
    END { printf "  %-44s %s\n", "whole command", mmss(wall) }' "$ZIRF_STAGE_TIMES"
}
