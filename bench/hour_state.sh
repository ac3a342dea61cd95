#!/usr/bin/env bash
# One seeded hour of play on the real game, headless, printed in a form two builds can be diffed by:
# every answer of the automation interface, the log, every saved key and every analytics line.
# Wall-clock stamps (the time-away "Date", the seconds away on start) are masked, since they depend
# on when the run happened, not on what the game did.
#
#   bench/hour_state.sh [BINARY] > after.txt
#   diff before.txt after.txt     # nothing: the hour played out the same
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/release/apps/torbek/torbek}
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed (apt-get install sqlite3)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A first launch: the terms, the loading screen, then an hour in the House. Every half minute the
# player holds the play area, then opens one panel and tries to buy one of its objects.
panels=(Home Camera Clothes)
declare -A objects=([Home]="Home TV Computer" [Camera]="Camera Light Stand"
  [Clothes]="ClothesHouse Watches Glasses Charisma Humor Intelligence")
{
  echo "click AcceptButton"
  echo "run 6"
  for ((i = 0; i < 120; ++i)); do
    panel=${panels[i % 3]}
    read -r -a list <<<"${objects[$panel]}"
    object=${list[(i / 3) % ${#list[@]}]}
    echo "down 0.5 0.55"
    echo "run 8"
    echo "up"
    echo "run 1"
    echo "click ${panel}Button"
    echo "run 1"
    echo "click Canvas/Popups/${panel}Popup/Sheet/Viewport/Content/${object}/BuyButton"
    echo "run 1"
    echo "click Canvas/Popups/${panel}Popup/Sheet/CloseButton"
    echo "run 19"
    if ((i % 10 == 9)); then
      echo "state"
      # Every entry's price and level as shown, hidden panels included.
      for p in "${panels[@]}"; do
        for o in ${objects[$p]}; do
          echo "inspect Canvas/Popups/${p}Popup/Sheet/Viewport/Content/$o/BuyButton/Price/Cost"
          echo "inspect Canvas/Popups/${p}Popup/Sheet/Viewport/Content/$o/Level"
        done
      done
    fi
  done
  echo "state"
  echo "quit"
} >"$work/script"

echo "# answers and log"
"$binary" --headless --data-dir "$work/data" --seed 7 --keep-going --script "$work/script" 2>&1 |
  sed -E -e 's/Seconds: [0-9]+/Seconds: <masked>/' -e 's#^(\[[a-z]+\]) [0-9/]+ [0-9:.]+ Plumix:#\1 <masked> Plumix:#'
echo "# saved keys"
sqlite3 -separator ' | ' "$work/data/prefs.sqlite3" "SELECT key, kind, value FROM prefs ORDER BY key" |
  sed -E 's/^Date \| string \| .*/Date | string | <masked>/'
echo "# analytics"
for f in "$work/data/analytics"/*; do
  [ -e "$f" ] || continue
  echo "## $(basename "$f")"
  cat "$f"
done
