#!/usr/bin/env bash
# The title road in a real window on an X server of its own (Xvfb): the game's window reads the
# keyboard (keys typed into it by xdotool) or a gamepad (--virtual-pad: the road's pad script played on an
# SDL virtual gamepad), and either must reach the loading screen, the card check, the title, the
# main menu, game modes, the sports challenge's pages, the options, the audio options and the
# pitching diagram in that order.
#
#   window-road.sh keyboard|pad GAME SCREENS DISC DATA_DIR OUT
#
# The keys wait for each screen to be announced before going on, so a slow machine only makes the
# run longer; moves inside a menu are held a fifth of a second and at least 0.7 s apart, as a
# person's presses are.
set -euo pipefail
mode="$1" game="$2" screens="$3" disc="$4" data="$5" out="$6"

rm -rf "$out" && mkdir -p "$out"

# A display of the run's own: Xvfb picks a free number itself, so runs side by side (other
# trees' tests) never share a display and type into each other's windows.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.err" &
xvfb=$! pid=""
trap 'kill $pid $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 300); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { echo "Xvfb did not start"; cat "$out/xvfb.err"; exit 1; }
export DISPLAY=":$(head -1 "$out/display")"
"$screens" --disc "$disc" --card "$out/card" --out "$out/screens" "$data/title-user.script" \
  >"$out/screens.log" 2>&1 || { echo "no user was saved on the card"; cat "$out/screens.log"; exit 1; }

road=(Loading_Menu Blank_Menu Title_Scrn MainSel_Menu GameModes_Menu KSC_MainSel_Menu
      KSC_SingleGameAVG_Menu KSC_MainSel_Menu KSC_AVG_Menu KSC_MainSel_Menu MainSel_Menu
      GameOptions_Menu AudioOptions_Menu GameOptions_Menu ControllerPitching_Menu)

# A frame limit only as a guard: the run is ended below once the road is walked.
args=(--disc "$disc" --card "$out/card" --out "$out/shots" --shots 30 --frames 36000)
if [ "$mode" = pad ]; then
  args+=(--virtual-pad "$data/title.input")
fi
# Line-buffered, so each screen is seen as it is announced.
stdbuf -oL "$game" "${args[@]}" >"$out/game.log" 2>"$out/game.err" &
pid=$!

screens_seen() { grep -c '^screen dmvsym_' "$out/game.log" || true; }

# Waits until the game has announced `count` screens (or gives up after two minutes).
wait_for() {
  local count="$1" waited=0
  while [ "$(screens_seen)" -lt "$count" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the game ended after $(screens_seen) of $count screens"; cat "$out/game.err"; exit 1
    fi
    sleep 0.2
    waited=$((waited + 1))
    if [ "$waited" -ge 600 ]; then echo "no screen $count after two minutes"; exit 1; fi
  done
  # The new screen's opening transition takes its input only once it has settled.
  sleep 2
}

# One xdotool call holds and releases the key, so a slow start of the next process can never
# stretch a press into the menus' auto-repeat.
press() {
  local key
  for key in "$@"; do
    echo "$(date +%T.%N | cut -c1-12) press $key (screens $(screens_seen))" >>"$out/keys.log"
    xdotool keydown "$key" sleep 0.2 keyup "$key"
    sleep 0.5
  done
}

if [ "$mode" = keyboard ]; then
  # The window must have the keyboard's focus (no window manager gives it one under Xvfb).
  window=$(xdotool search --sync --onlyvisible --pid "$pid" --name Ballgame | head -1)
  xdotool windowfocus --sync "$window"
  wait_for 3 && sleep 1 && press Return                                  # title -> main menu
  wait_for 4 && press Down Down Down Down Down Down Down Down k          # game modes
  wait_for 5 && press Down Down k                                       # sports challenge
  wait_for 6 && press Down k                                            # averages
  wait_for 7 && press i                                                 # back
  wait_for 8 && press Down k                                            # records
  wait_for 9 && press i                                                 # back
  wait_for 10 && press i                                                # main menu
  wait_for 11 && press Up Up Up Up Up Up k                              # options
  wait_for 12 && press Down k                                           # audio options
  wait_for 13 && press i                                                # back
  wait_for 14 && press Down k                                           # pitching diagram
fi
wait_for ${#road[@]}
sleep 1
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

expected=$(printf 'screen dmvsym_%s\n' "${road[@]}")
seen=$(grep '^screen dmvsym_' "$out/game.log" || true)
if [ "$seen" != "$expected" ]; then
  echo "the screens came in another order:"; echo "$seen"; echo "expected:"; echo "$expected"
  exit 1
fi
echo "window road with the $mode: ${#road[@]} screens in order"
