#!/usr/bin/env bash
# Instructions per frame of the real House, headless, counted by callgrind: the same figure on any
# machine, however busy. Two runs differ only by the measured frames, and only World::Step is
# counted, so start-up, loading and shutdown cancel out.
#
#   bench/frame_instructions.sh [BINARY] [FRAMES]
#
# BINARY defaults to build/release/apps/torbek/torbek, FRAMES to 600 (ten seconds at 1/60 s).
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/release/apps/torbek/torbek}
frames=${2:-600}
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed (apt-get install sqlite3)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A player who accepted the terms once and has been through the tutorial (so no dialog holds the House);
# every measured run starts from a copy of that save.
printf 'click AcceptButton\nrun 6\nquit\n' | "$binary" --headless --data-dir "$work/seed" >/dev/null 2>&1
sqlite3 "$work/seed/prefs.sqlite3" <<'SQL'
INSERT OR REPLACE INTO prefs (key, kind, value) VALUES
  ('_dialogShowed', 'string', '{"tutorStartDialog":true,"tutorFirstUpdateDialog":true,"tutorEnergyBoosterDialog":true,"tutorTaskDialog":true,"tutorShopDialog":true,"tutorNewLocationDialog":true,"ForestLocation_Dialog":true,"MinecraftLocation_Dialog":true,"GymLocation_Dialog":true,"SubscribersFull":true}'),
  ('_tutorialShowed', 'string', '{"Start":true,"FirstUpgrade":true,"EnergyBooster":true,"Task":true,"Shop":true,"NewLocation":true,"SubscribersFull":true}');
SQL

# Instructions inside World::Step for one script.
steps() {
  rm -rf "$work/data"
  cp -r "$work/seed" "$work/data"
  printf '%b' "$1" >"$work/script"
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='engine::World::Step(float)' \
    "$binary" --headless --data-dir "$work/data" --script "$work/script" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# The loading screen takes under six seconds; the House is on screen and the hero idles after it.
measure() {
  local name=$1 before=$2
  local a b
  a=$(steps "${before}quit\n")
  b=$(steps "${before}frames $frames\nquit\n")
  echo "$name: $(((b - a) / frames)) instructions per frame ($frames frames)"
}

measure idle 'run 6\n'
# Ten seconds of energy: one second in, the hold is in full swing for the measured frames.
measure holding 'run 6\ndown 0.5 0.55\nframes 60\n'
