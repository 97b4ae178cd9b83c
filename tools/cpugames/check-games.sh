#!/usr/bin/env bash
# Plays seeded nine-inning computer games and checks each one (a long developer check, not run by
# CI): the game ends at the title with its own checks passed (among them: no batter bats on after
# a fair ball, the play lines' hits equal the line score's); no animation start is refused; and
# the box-score printer, reading the game's --events script, gives the live line score: the runs
# of every inning and the runs, hits, walks and strike-outs of each side.
# Club pairings are drawn from the seed as the seeded CI games draw them.
# Usage: tools/cpugames/check-games.sh [games, default 200] [build folder, default build]
#        [games at once, default 4]
# Prints one line per failing game and a closing count; exit status 1 when any game failed. The
# failing games' output stays in <build>/cpu-games-check.
set -uo pipefail
cd "$(dirname "$0")/../.."
games="${1:-200}"
build="${2:-build}"
jobs="${3:-4}"
game="$build/bin/game"
boxscore="$build/bin/boxscore"
if [ ! -x "$game" ] || [ ! -x "$boxscore" ]; then
  echo "build the targets game_exe and boxscore in $build first" >&2
  exit 2
fi
work="$build/cpu-games-check"
rm -rf "$work"
mkdir -p "$work"

# The live line score's cells: the runs of each inning ("x" not played), then R H BB K per side.
live_line() {
  sed -n '/^cpu-game: line score/{n;p;n;p;}' "$1" | cut -c40- | tr -s ' ' | sed 's/^ //'
}
# The box score's: the innings and R H of its line score, then the BB and SO of each Totals line.
box_line() {
  local rows totals
  rows=$(sed -n '/^ *1  2  3/{n;p;n;p;}' "$1" | cut -c13- | tr -s ' ' | sed 's/^ //')
  totals=$(grep '^Totals ' "$1" | head -2 | awk '{print $(NF-1), $NF}')
  paste -d' ' <(echo "$rows" | awk '{$NF=""; print}' | sed 's/ $//') <(echo "$totals")
}

check_one() {
  local seed=$1 away home dir out
  away=$((seed % 30))
  home=$(((seed * 7 + 3) % 30))
  [ "$away" -eq "$home" ] && home=$(((home + 1) % 30))
  dir="$work/$seed"
  mkdir -p "$dir"
  "$game" --headless --seed "$seed" --cpu-game "$away:$home" --events "$dir/events" \
    --card "$dir/card" --out "$dir/out" >"$dir/stdout" 2>"$dir/stderr"
  local rc=$? why=""
  if [ $rc -ne 0 ]; then
    why="exit status $rc"
  elif ! grep -q '^cpu-game: checks: passed;' "$dir/stdout"; then
    why=$(grep '^cpu-game: checks:' "$dir/stdout" || echo "no checks line")
  elif ! grep -q '^cpu-game: final: ' "$dir/stdout"; then
    why="not played out"
  elif grep -q 'animation [0-9-]* refused' "$dir/stderr" "$dir/stdout"; then
    why="$(cat "$dir/stdout" "$dir/stderr" | grep -c 'animation [0-9-]* refused') refused animation starts"
  elif ! "$boxscore" "$dir/events" >"$dir/box" 2>&1; then
    why="boxscore refused the events: $(head -1 "$dir/box")"
  else
    # Extra innings: the box score shows as many as were played.
    local live box
    live=$(live_line "$dir/stdout")
    box=$(box_line "$dir/box")
    [ "$live" = "$box" ] || why="line scores differ: live [$(echo $live)] box [$(echo $box)]"
  fi
  if [ -n "$why" ]; then
    echo "seed $seed ($away:$home): $why"
  else
    rm -rf "$dir"
  fi
}
export -f check_one live_line box_line
export game boxscore work

seq 1 "$games" | xargs -P "$jobs" -I{} bash -c 'check_one {}' | tee "$work/failures"
failed=$(wc -l <"$work/failures")
echo "$((games - failed)) of $games games passed"
[ "$failed" -eq 0 ]
