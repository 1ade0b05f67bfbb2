#!/usr/bin/env bash
# Plays each game's screen script in a real window under Xvfb with the frame
# check on: on the manual clock, then on the real clock sharing one core with
# two busy loops (where a frame can land on any moment of an animation); then
# takes the display away under a running window, which must end the run
# cleanly. Usage: tests/window/run_in_window.sh [APPLICATION_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
app=$(cd "${1:-$here/../../build/app}" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_display() { # NUMBER: starts Xvfb on :NUMBER and waits for it
  Xvfb ":$1" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb$1.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X$1 ]] && return 0; sleep 0.1; done
  echo "error: Xvfb :$1 did not start" >&2
  return 1
}
free_display() { local n=$((100 + $$ % 400)); while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done; echo "$n"; }

# The studio demo ships no descriptor in the application folder: its build writes one beside it.
descriptor() { # GAME
  if [[ $1 == studiodemo ]]; then echo "$app/../games/studio/demo/studiodemo.xml"; else echo "$app/descriptors/$1.xml"; fi
}

failures=0
play() { # LABEL GAME CLOCK [COMMAND PREFIX...]: one scripted run in the window
  local label=$1 game=$2 clock=$3
  shift 3
  local out="$work/$label-$game"
  mkdir -p "$out"
  local start=$SECONDS code=0
  "$@" "$app/qfhost" --app-dir "$app" --descriptor "$(descriptor "$game")" --clock "$clock" --frame-check --seed 3 \
    --script "$here/scripts/$game.txt" --storage "$out" --trace "$out/trace.txt" >"$out/out.txt" 2>&1 || code=$?
  local verdict=ok
  if [[ $code -ne 0 ]]; then verdict="exit $code"; fi
  if grep -q "No window" "$out/out.txt"; then verdict="no window"; fi
  if grep -q "drawing the window failed" "$out/trace.txt"; then verdict="a drawing failed"; fi
  echo "window run $label $game: $verdict ($((SECONDS - start)) s)"
  if [[ $verdict != ok ]]; then
    failures=$((failures + 1))
    tail -5 "$out/out.txt" >&2
  fi
}

number=$(free_display)
start_display "$number"
export DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
games=(wordgame piecepuzzle bubble slidematch picker studiodemo mahjong tripeaks fallingblocks)
for game in "${games[@]}"; do play manual "$game" manual; done

# The busy core: the last one, shared by qfhost and two loops that never sleep.
core=$(($(nproc) - 1))
for _ in 1 2; do
  taskset -c "$core" sh -c 'while :; do :; done' &
  pids+=($!)
done
for game in "${games[@]}"; do play busy "$game" real taskset -c "$core"; done
kill "${pids[@]:1}" 2>/dev/null || true

# The display goes away under a window that is still playing.
lost=$(free_display)
start_display "$lost"
printf 'advance 60000\nquit\n' >"$work/long.txt"
code=0
DISPLAY=":$lost" "$app/qfhost" --app-dir "$app" --descriptor "$app/descriptors/piecepuzzle.xml" --clock real \
  --script "$work/long.txt" --storage "$work/lost" >"$work/lost.txt" 2>&1 &
host=$!
sleep 3
kill "${pids[-1]}"
wait "$host" || code=$?
if [[ $code -eq 4 ]] && grep -q "the display connection was lost" "$work/lost.txt"; then
  echo "window run display lost: ok"
else
  echo "window run display lost: exit $code" >&2
  cat "$work/lost.txt" >&2
  failures=$((failures + 1))
fi

echo "window runs: $failures failed"
[[ $failures -eq 0 ]]
