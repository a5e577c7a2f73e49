# Sourced by the tests of the check scripts. run_cases runs every row
# "name|exit|text" of the array `cases` on a tree of its own under $work
# (base_tree, then the row's own function of that name, change it) through
# check_tree, and fails a row whose exit status differs or whose output lacks
# the text; it prints the count of each and returns 1 when a row failed.
run_cases() {
  local c name want text t out got failed=0
  for c in "${cases[@]}"; do
    IFS='|' read -r name want text <<<"$c"
    t="$work/$name"
    base_tree "$t"
    "$name" "$t"
    out="$(check_tree "$t" 2>&1)"
    got=$?
    if [ "$got" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
      echo "FAIL $name: exit $got (want $want), output:"
      echo "$out"
      failed=$((failed + 1))
    fi
  done
  echo "$((${#cases[@]} - failed)) passed, $failed failed"
  [ "$failed" -eq 0 ]
}
