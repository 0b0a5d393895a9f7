#!/usr/bin/env bash
# Runs every fuzz target of FUZZ_BUILD for SECONDS each, from its seed corpus in fuzz/corpus/<name>.
# New inputs the fuzzer finds go to FUZZ_BUILD/corpus/<name> (the seeds in the repo stay small);
# a crash leaves its input in FUZZ_BUILD/artifacts/<name>/ and fails the run. Prints one line of
# executions per target.
set -uo pipefail
build="$1"
seconds="${2:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
status=0
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"; name="${name#fuzz_}"
  work="$build/corpus/$name"; artifacts="$build/artifacts/$name"
  mkdir -p "$work" "$artifacts" "$root/fuzz/corpus/$name"
  log="$build/fuzz-$name.log"
  # FUZZ_SEED fixes the mutations (CI's smoke), so a run there repeats the one before it.
  "$exe" ${FUZZ_SEED:+-seed="$FUZZ_SEED"} -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1
  rc=$?
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  if [ $rc -ne 0 ]; then
    echo "fuzz $name: FAILED after ${runs:-?} executions (see $log, input in $artifacts/)"
    tail -40 "$log"
    status=1
  else
    echo "fuzz $name: ${runs:-?} executions, no findings"
  fi
done
exit $status
