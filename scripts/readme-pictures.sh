#!/usr/bin/env bash
# Retakes the README's pictures from the optimised game, headless, each from a data folder of its own.
#   scripts/readme-pictures.sh [OUTDIR]
# OUTDIR defaults to docs/screenshots. Build the game first:
#   cmake --preset release && cmake --build --preset game
# before-after/ and balance-house.png are not made here: the first shows art that is gone, the second
# comes from scripts/balance-report.sh.
set -euo pipefail
out=$(realpath -m "${1:-$(dirname "$0")/../docs/screenshots}")
cd "$(dirname "$0")/.."
binary=build/release/apps/torbek/torbek
[[ -x $binary ]] || { echo "no $binary: cmake --preset release && cmake --build --preset game" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed (apt-get install sqlite3)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is not installed (apt-get install python3)" >&2; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The culture of each data folder: the first run keeps its language, and every run needs it again
# for the numbers' decimal separator.
declare -A culture
# A player who accepted the terms in CULTURE and nothing else.
#   fresh NAME CULTURE
fresh() {
  culture[$1]=$2
  printf 'click AcceptButton\nrun 6\nquit\n' |
    "$binary" --headless --data-dir "$work/$1" --culture "$2" >"$work/$1.seed.log" 2>&1
}
# Writes one saved value; the game must be closed.
#   pref NAME KEY VALUE [KIND]
pref() {
  sqlite3 "$work/$1/prefs.sqlite3" \
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('$2', '${4:-string}', '$3')"
}
# Past every dialog and tutorial step, so nothing covers what a picture is about.
finished() {
  pref "$1" _dialogShowed '{"tutorStartDialog":true,"tutorFirstUpdateDialog":true,"tutorEnergyBoosterDialog":true,"tutorTaskDialog":true,"tutorShopDialog":true,"tutorNewLocationDialog":true,"ForestLocation_Dialog":true,"MinecraftLocation_Dialog":true,"GymLocation_Dialog":true,"SubscribersFull":true}'
  pref "$1" _tutorialShowed '{"Start":true,"FirstUpgrade":true,"EnergyBooster":true,"Task":true,"Shop":true,"NewLocation":true,"SubscribersFull":true}'
}
# What the tutorial's steps switch on: booster offers, improvements, the shop.
unlocked() {
  pref "$1" boosterCanBeShowed true
  pref "$1" tutorForHC true
  pref "$1" ShopTutor true
}
# Runs the game on the script read from standard input; a failing command stops the whole script.
#   play NAME [GAME ARGUMENTS...]
play() {
  local name=$1
  shift
  if ! "$binary" --headless --data-dir "$work/$name" --culture "${culture[$name]:-en-US}" "$@" \
    >"$work/$name.out" 2>"$work/$name.err"; then
    echo "$name: the game stopped:" >&2
    tail -n 5 "$work/$name.out" "$work/$name.err" >&2
    exit 1
  fi
}
# A location's props and the hero's outfit at one stage (0 first).
#   stage NAME LOCATION PROP_STAGE OUTFIT_LEVEL
stage() {
  local name=$1 location=$2 props=$3 outfit=$4 kinds keys kind key
  case $location in
    House) kinds="Camera Light Stand Home TV Computer" keys="_clothesLvl _glassesLvl _watchesLvl" ;;
    Forest) kinds="Chair Fireplace Hut" keys="_clothesLvl _weaponLvl _faceAndHat" ;;
    Gym) kinds="Anabolics Equipment GymBG" keys="_clothesLvl _stuffLvl _shoeLvl" ;;
    Minecraft) kinds="MinecraftPig MinecraftEnvir MinecraftHouse" keys="_clothesLvl _helmetLvl _weaponLvl" ;;
  esac
  for kind in $kinds; do pref "$name" "${kind}_saveObjectLevel" "$props"; done
  for key in $keys; do pref "$name" "$key$location" "$outfit"; done
}
scene_of() { case $1 in House) echo 2 ;; Forest) echo 3 ;; Gym) echo 4 ;; Minecraft) echo 5 ;; esac; }
# Pastes crops of several pictures side by side into one PNG (RGBA, 8 bits, as the game writes them).
#   strip OUT X Y WIDTH HEIGHT IN...
strip() {
  python3 - "$@" <<'PY'
import struct, sys, zlib

def read(path):
    data = open(path, 'rb').read()
    pos, idat, width, height = 8, b'', 0, 0
    while pos < len(data):
        size, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour == 6, path + ': not 8-bit RGBA'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + size
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1: row[i] = (row[i] + left) & 255
            elif kind == 2: row[i] = (row[i] + up) & 255
            elif kind == 3: row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return rows

def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)

out, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
pictures = [read(path) for path in sys.argv[6:]]
lines = b''.join(b'\0' + b''.join(bytes(p[y + j][x * 4:(x + w) * 4]) for p in pictures) for j in range(h))
header = struct.pack('>IIBBBBB', w * len(pictures), h, 8, 6, 0, 0, 0)
with open(out, 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(lines, 9)) + chunk(b'IEND', b''))
PY
}

# The privacy popup of a first start.
printf 'run 1\nscreenshot %s\n' "$out/boot.png" | play boot

# The House while holding the play area: coins fly up from the finger.
fresh house en-US
finished house
printf 'run 8\ndown 0.5 0.62\nrun 1.5\nscreenshot %s\nup\n' "$out/house.png" | play house

# The same on a 9:20 phone: the room shows more wall and floor, the HUD keeps the edges.
fresh house_tall en-US
finished house_tall
printf 'run 8\ndown 0.5 0.62\nrun 1.5\nscreenshot %s\nup\n' "$out/house_tall.png" | play house_tall --size 540x1200

# Each location at its first and its last stage (House props have 6 stages, the others 9; the hero
# has six outfit levels everywhere).
for location in House Forest Gym Minecraft; do
  last=8
  [[ $location == House ]] && last=5
  for end in first last; do
    name=$(tr '[:upper:]' '[:lower:]' <<<"$location")_$end
    fresh "$name" en-US
    finished "$name"
    pref "$name" Scene "$(scene_of $location)" int
    if [[ $end == last ]]; then stage "$name" $location $last 5; fi
    printf 'run 8\nscreenshot %s\n' "$out/$name.png" | play "$name"
  done
done

# The hero's outfits in each location: first, halfway and last, cut out of three shots of the same
# moment, so only the outfit differs.
for location in House Forest Gym Minecraft; do
  shots=()
  for level in 0 3 5; do
    name=hero_${location}_$level
    fresh "$name" en-US
    finished "$name"
    pref "$name" Scene "$(scene_of $location)" int
    stage "$name" $location 0 $level
    printf 'run 8\nscreenshot %s\n' "$work/$name.png" | play "$name"
    shots+=("$work/$name.png")
  done
  strip "$out/hero_$(tr '[:upper:]' '[:lower:]' <<<"$location").png" 135 348 270 430 "${shots[@]}"
done

# The three upgrade panels.
for panel in room:HomeButton studio:CameraButton style:ClothesButton; do
  name=${panel%%:*}
  fresh "$name" en-US
  finished "$name"
  printf 'run 8\nclick Canvas/Popups/UpgradeButtons/%s\nrun 1\nscreenshot %s\n' "${panel#*:}" "$out/$name.png" | play "$name"
done

# Settings over the House.
fresh settings en-US
finished settings
printf 'run 8\nclick SettingsButton\nrun 1\nscreenshot %s\n' "$out/settings.png" | play settings

# 4e11 coins in Russian, in the House and in the Studio panel.
fresh ru_balance ru-RU
finished ru_balance
pref ru_balance coinsAmount 400000000000.0
printf 'run 8\nscreenshot %s\n' "$out/ru_balance.png" | play ru_balance
fresh ru_studio ru-RU
finished ru_studio
pref ru_studio coinsAmount 400000000000.0
printf 'run 8\nclick Canvas/Popups/UpgradeButtons/CameraButton\nrun 1\nscreenshot %s\n' "$out/ru_studio.png" | play ru_studio

# Larger text: Settings in Russian, the Room panel in Ukrainian.
fresh larger_text_ru ru-RU
finished larger_text_ru
pref larger_text_ru LargerText_setting true
printf 'run 8\nclick SettingsButton\nrun 1\nscreenshot %s\n' "$out/larger_text_ru.png" | play larger_text_ru
fresh larger_text_ua_room uk-UA
finished larger_text_ua_room
pref larger_text_ua_room LargerText_setting true
printf 'run 8\nclick Canvas/Popups/UpgradeButtons/HomeButton\nrun 1\nscreenshot %s\n' "$out/larger_text_ua_room.png" |
  play larger_text_ua_room

# The level map. Level 1: the House alone, its goal not reached.
fresh map_level1 en-US
finished map_level1
printf 'run 8\nclick LevelMapButton\nrun 4\nscreenshot %s\n' "$out/map_level1.png" | play map_level1

# The House's goal reached: the map offers two locations; the Gym is chosen and goes up, then entered.
# Each later level is the same step from the location reached, seen before its goal is full.
fresh map en-US
finished map
# The subscribers of the location on screen (the map reads subscribersSave) and whether its goal
# earned the next location.
#   reach LOCATION SUBSCRIBERS EARNED
reach() {
  pref map subscribersAmount "$2"
  pref map subscribersSave "$2" int
  pref map newLocationAvailable "$3"
  pref map "nextLocationEarned$1" "$3"
}
reach House 10000 true
printf 'run 8\nclick LevelMapButton\nrun 4\nscreenshot %s\nclick Canvas/ChooseLocationPopup/Panel/Entries/ChooseGym/Button\nrun 0.25\nscreenshot %s\nrun 1\nclick Canvas/Plots/Slot2\nrun 6\n' \
  "$out/map_choice.png" "$out/map_building.png" | play map
reach Gym 10000 false
printf 'run 8\nclick LevelMapButton\nrun 4\nscreenshot %s\n' "$out/map_level2.png" | play map
reach Gym 25000 true
printf 'run 8\nclick LevelMapButton\nrun 4\nclick Canvas/ChooseLocationPopup/Panel/Entries/ChooseForest/Button\nrun 2\nclick Canvas/Plots/Slot3\nrun 6\n' |
  play map
reach Forest 31000 false
printf 'run 8\nclick LevelMapButton\nrun 4\nscreenshot %s\n' "$out/map_level3.png" | play map
reach Forest 50000 true
printf 'run 8\nclick LevelMapButton\nrun 4\nclick Canvas/ChooseLocationPopup/Panel/Entries/ChooseMinecraft/Button\nrun 2\nclick Canvas/Plots/Slot4\nrun 6\n' |
  play map
reach Minecraft 100000 false
printf 'run 8\nclick LevelMapButton\nrun 4\nscreenshot %s\n' "$out/map_level4.png" | play map

# Spending gems. A player past the tutorial gets a booster offer every 20 seconds; with the fixed
# seed of a headless run the tap booster's is the second. Its popup, then the booster bought (15 gems) and running while the player holds: x3
# and its countdown on the offer.
fresh boosters en-US
finished boosters
unlocked boosters
printf 'run 48\nclick TapIncomeBooster3xOffer\nrun 1\nscreenshot %s\nclick BoosterBuyButton\nrun 1\ndown 0.5 0.62\nrun 1.5\nscreenshot %s\nup\nrun 0.5\n' \
  "$out/booster_popup.png" "$out/boosters.png" | play boosters

# The quest panel: the gems spent on a booster complete "Spend gems", so its card can be claimed.
fresh quests en-US
finished quests
unlocked quests
printf 'run 48\nclick TapIncomeBooster3xOffer\nrun 1\nclick BoosterBuyButton\nrun 1\nclick QuestButton\nrun 1\nscreenshot %s\n' \
  "$out/quests.png" | play quests

# The improvements panel (the rocket button).
fresh improvements en-US
finished improvements
unlocked improvements
printf 'run 8\nclick ImprovementsButton\nrun 1\nscreenshot %s\n' "$out/improvements.png" | play improvements

# The tutorial, played as a new player does (as tests/integration/e2e/tutorial_run_test.cpp does):
# taps on the speech box read a dialog; holding the play area brings the next step.
read_dialog() {
  for _ in 1 2 3 4 5 6; do printf 'tap 0.5 0.3\nrun 1.2\n'; done
  printf 'run 0.3\n'
}
hold() { for _ in $(seq "$1"); do printf 'down 0.5 0.62\nrun 6\nup\nrun 4\n'; done; }
# The first steps: the greeting typed out, then the pointer on the Studio once coins came in.
tutorial_start() {
  printf 'run 1\nclick AcceptButton\nrun 9\n'
  [[ -n ${1:-} ]] && printf 'screenshot %s\n' "$1"
  read_dialog
  printf 'down 0.5 0.62\nrun 5\nup\n'
  read_dialog
}
{
  tutorial_start "$out/tutorial_greeting.png"
  printf 'screenshot %s\n' "$out/tutorial_camera.png"
} | play tutorial
# The disco-ball step in Russian: the camera bought, more coins held in, its dialog read.
culture[tutorial_disco_ru]=ru-RU
{
  tutorial_start
  printf 'click Canvas/Popups/UpgradeButtons/CameraButton\nrun 0.5\nclick Canvas/Popups/CameraPopup/Sheet/CloseButton\nrun 0.5\n'
  printf 'down 0.5 0.62\nrun 8\nup\nrun 0.5\nclick Canvas/Popups/UpgradeButtons/CameraButton\nrun 0.5\n'
  printf 'click Canvas/Popups/CameraPopup/Sheet/Viewport/Content/Camera/BuyButton\nrun 0.5\n'
  printf 'click Canvas/Popups/CameraPopup/Sheet/CloseButton\nrun 0.5\n'
  hold 4
  read_dialog
  printf 'screenshot %s\n' "$out/tutorial_disco_ru.png"
} | play tutorial_disco_ru

echo "pictures in $out"
