#!/usr/bin/env bash
# By hand, not in CI: plays the piece puzzle as a person would in a window
# under Xvfb with a window manager, qfhost sharing its core with two busy
# loops, clicking cells of the four boards every 0.35 s and taking a picture
# of the window every 5 s. A run counts as frozen when two pictures in a row
# are the same, since the timer bar moves in every frame of a game under way.
# Needs xvfb, openbox, xdotool and imagemagick.
# Usage: tests/window/reproduce_freeze.sh [RUNS (10)] [SECONDS A RUN (45)] [APPLICATION_FOLDER]
set -euo pipefail
runs=${1:-10} seconds=${2:-45}
here=$(cd "$(dirname "$0")" && pwd)
app=$(cd "${3:-$here/../../build/app}" && pwd)
for tool in Xvfb openbox xdotool import taskset; do
  command -v "$tool" >/dev/null || { echo "error: $tool is missing (apt-get install xvfb openbox xdotool imagemagick)" >&2; exit 2; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

n=$((100 + $$ % 400))
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
export DISPLAY=":$n" SDL_AUDIODRIVER=dummy
openbox >/dev/null 2>&1 &
pids+=($!)
core=$(($(nproc) - 1))
for _ in 1 2; do
  taskset -c "$core" sh -c 'while :; do :; done' &
  pids+=($!)
done

frozen=0
for run in $(seq "$runs"); do
  taskset -c "$core" "$app/qfhost" --app-dir "$app" --descriptor "$app/descriptors/piecepuzzle.xml" \
    --storage "$work/storage" >"$work/host.txt" 2>&1 &
  host=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$host" 2>/dev/null | tail -1) && [[ -n $window ]] && break
    sleep 0.1
  done
  sleep 5 # the start-up and the splash
  xdotool mousemove --window "$window" 740 215 click 1 # Play
  sleep 1.5
  start=$SECONDS last=$SECONDS shots=0 previous="" repeated=0
  while ((SECONDS - start < seconds)); do
    board=$((RANDOM % 4)) row=$((RANDOM % 4)) column=$((RANDOM % 4))
    x=$(((board % 2 ? 560 : 300) + 28 + column * 57)) y=$(((board < 2 ? 93 : 353) + 28 + row * 57))
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.35
    if ((SECONDS - last >= 5)); then
      last=$SECONDS
      shots=$((shots + 1))
      sum=$(import -window "$window" png:- 2>/dev/null | md5sum | cut -c1-16)
      [[ $sum == "$previous" ]] && repeated=$((repeated + 1))
      previous=$sum
    fi
  done
  kill "$host" 2>/dev/null || true
  wait "$host" 2>/dev/null || true
  verdict=drawing
  ((repeated > 0)) && verdict=frozen && frozen=$((frozen + 1))
  echo "run $run: $verdict ($shots pictures, $repeated the same as the one before)"
done
echo "frozen runs: $frozen of $runs"
