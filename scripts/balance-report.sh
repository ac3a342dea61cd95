#!/usr/bin/env bash
# The balance report: the bot plays all four locations in the optimised build and the samples become
# one chart per location (coins, income per second and subscribers over game time, the goal line and
# every purchase marked) plus the CSV, in OUTDIR (default build/balance-report).
#   scripts/balance-report.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/balance-report}
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target integration_balance_test
mkdir -p "$out"
TORBEK_BALANCE_REPORT="$out/samples.csv" ./build/release/tests/integration/balance/integration_balance_test \
  --gtest_also_run_disabled_tests --gtest_filter='BalanceReport.*'
for location in House Forest Gym Minecraft; do
  grep -E "^(location|$location)," "$out/samples.csv" > "$out/$location.csv"
  gnuplot -e "location='$location'; data='$out/$location.csv'; png='$out/$location.png'" scripts/balance-chart.gp
done
echo "report in $out: samples.csv and one PNG per location"
