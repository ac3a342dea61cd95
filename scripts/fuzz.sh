#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, preset "fuzz") and runs each for SECONDS (default 5) from its
# seed corpus in fuzz/corpus. New inputs go to a scratch folder, so the seeds in the repo stay as they
# are; a crash leaves its input as crash-* in build/fuzz/findings and fails the run.
#   scripts/fuzz.sh            # a few seconds each, as ./test does
#   scripts/fuzz.sh 600        # ten minutes each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzz_all
findings=build/fuzz/findings
mkdir -p "$findings"
status=0
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  scratch=$(mktemp -d)
  echo "fuzzing $name for ${seconds}s"
  if ! ./build/fuzz/fuzz/"${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/${name}-" -print_final_stats=1 "$scratch" "$corpus" \
      >"$findings/$name.log" 2>&1; then
    echo "fuzz target $name failed; see $findings/$name.log" >&2
    tail -30 "$findings/$name.log" >&2
    status=1
  fi
  grep -h "stat::number_of_executed_units" "$findings/$name.log" || true
  rm -rf "$scratch"
done
exit $status
