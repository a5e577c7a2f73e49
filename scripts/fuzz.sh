#!/usr/bin/env bash
# Runs the libFuzzer targets of a build tree for a bounded time each:
#   bash scripts/fuzz.sh [BUILD_DIR] [SECONDS]        (defaults: build-fuzz 60)
# fuzz_input reads whole decks, seeded with the example decks; fuzz_card reads
# single cards, seeded with the example decks' lines; both also start from the
# inputs kept in fuzz/kept/<target>/ (inputs that once broke them). An input
# that breaks a target is copied there (the test suite replays every kept
# input: add it to the repository with the mend), shown, and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-fuzz}"
seconds="${2:-60}"
work="$build/fuzz-work"
rm -rf "$work"
mkdir -p "$work/input-corpus" "$work/card-corpus" "$work/artifacts"
cp fuzz/kept/input/* "$work/input-corpus/"
cp fuzz/kept/card/* "$work/card-corpus/"
for deck in examples/*/zirf.dat; do
  cp "$deck" "$work/input-corpus/$(basename "$(dirname "$deck")").dat"
done
# Card seeds: a mode byte, a target-kind byte, then one card of an example.
/usr/bin/python3 - "$work/card-corpus" examples/*/zirf.dat <<'PY'
import os, random, sys
out, decks = sys.argv[1], sys.argv[2:]
rng = random.Random(14)
n = 0
for deck in decks:
    lines = open(deck, "rb").read().split(b"\n")[:60]
    for line in lines:
        seed = bytes([rng.randrange(256), rng.randrange(256)]) + line
        open(os.path.join(out, f"seed{n:05d}"), "wb").write(seed)
        n += 1
PY

status=0
for target in input card; do
  exe="$build/fuzz/fuzz_$target"
  [ -x "$exe" ] || { echo "no $exe: build with clang and -DZIRF_FUZZ=ON" >&2; exit 1; }
  echo "fuzz_$target: $seconds s"
  # The input target writes its deck files in the folder it runs in.
  if ! (cd "$work" && "../fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
          -print_final_stats=1 -artifact_prefix=artifacts/ "$target-corpus" \
          > "$target.log" 2>&1); then
    status=1
    tail -n 60 "$work/$target.log"
  fi
  for found in "$work"/artifacts/*; do
    [ -f "$found" ] || continue
    kept="fuzz/kept/$target/$(basename "$found")"
    cp "$found" "$kept"
    echo "fuzz_$target found an input that breaks it, kept as $kept:"
    head -c 4096 "$found" | od -A d -c | head -n 80
    rm -f "$found"
    status=1
  done
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$work/$target.log" || true
done
exit "$status"
