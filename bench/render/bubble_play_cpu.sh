#!/usr/bin/env bash
# The bubble shooter's play screen in a window under Xvfb while the player
# only aims (the pointer held still over the field, which keeps descending by
# fractions of a pixel): the share of one core qfhost keeps busy over ten
# seconds, from five seconds after the level began.
# Usage: bubble_play_cpu [benchmark filter]; runs when the filter is absent or
# names it. BENCH_DISPLAY=N uses display :N instead of the first free one.
set -euo pipefail
filter=${1:-bubble_play}
filter=${filter#--benchmark_filter=}
[[ bubble_play_cpu =~ $filter ]] || exit 0
here=$(cd "$(dirname "$0")" && pwd)
app="$here/../app"
if ! command -v Xvfb >/dev/null; then
  echo "bubble_play_cpu: skipped (no Xvfb)"
  exit 0
fi
display=${BENCH_DISPLAY:-}
if [[ -z "$display" ]]; then
  for n in $(seq 90 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { display=$n; break; }
  done
fi
[[ -n "$display" ]] || { echo "bubble_play_cpu: skipped (no free display)"; exit 0; }
work=$(mktemp -d)
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
host=
cleanup() {
  [[ -n "$host" ]] && kill "$host" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
# Through the menu to the first level, then aim and hold still.
cat >"$work/aim.txt" <<'SCRIPT'
advance 4100
click **/btnStart
click **/ContinueToGameButton
advance 1100
move 400,300
advance 30000
quit
SCRIPT
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$app/qfhost" --app-dir "$app" --descriptor "$app/descriptors/bubble.xml" \
  --storage "$work/storage" --script "$work/aim.txt" >"$work/out.txt" 2>&1 &
host=$!
sleep 10
before=$(awk '{print $14 + $15}' "/proc/$host/stat")
sleep 10
after=$(awk '{print $14 + $15}' "/proc/$host/stat")
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "bubble play screen, aiming, in a window: %.1f %% of a core (goal: under 10 %%)\n", 100 * t / hz / 10 }'
