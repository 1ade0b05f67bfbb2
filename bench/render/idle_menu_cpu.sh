#!/usr/bin/env bash
# The word game's, the tri-peaks and the slide-match game's menus and the
# picker's title page, each idle in a window under Xvfb: the share of one core
# qfhost keeps busy over ten seconds, once the splash (three seconds) is over
# and the menu has faded in.
# Usage: idle_menu_cpu [benchmark filter]; runs when the filter is absent or names it.
set -euo pipefail
filter=${1:-idle_menu}
filter=${filter#--benchmark_filter=}
[[ idle_menu_cpu =~ $filter ]] || exit 0
here=$(cd "$(dirname "$0")" && pwd)
app="$here/../app"
if ! command -v Xvfb >/dev/null; then
  echo "idle_menu_cpu: skipped (no Xvfb)"
  exit 0
fi
display=
for n in $(seq 90 140); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { display=$n; break; }
done
[[ -n "$display" ]] || { echo "idle_menu_cpu: skipped (no free display)"; exit 0; }
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
host=
cleanup() {
  [[ -n "$host" ]] && kill "$host" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
# The share of one core the run of `descriptor` keeps busy over ten seconds;
# `svgArtBefore`, where given, is the share measured on main before the games' art became SVG
# symbols (c747654), on the same machine in the same run as the first
# figures after it.
measure() {
  local descriptor=$1 what=$2 svgArtBefore=$3
  DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$app/qfhost" --app-dir "$app" \
    --descriptor "$app/descriptors/$descriptor" >/dev/null 2>&1 &
  host=$!
  sleep 6
  local before after
  before=$(awk '{print $14 + $15}' "/proc/$host/stat")
  sleep 10
  after=$(awk '{print $14 + $15}' "/proc/$host/stat")
  kill "$host" 2>/dev/null || true
  wait "$host" 2>/dev/null || true
  host=
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v what="$what" -v was="$svgArtBefore" \
    'BEGIN { printf "%s in a window: %.1f %% of a core (goal: under 5 %%", what, 100 * t / hz / 10
             if (was != "") printf ", and no worse than before the SVG art: %s %%", was
             print ")" }'
}
measure wordgame.xml "idle word-game menu" 3
measure picker.xml "idle picker title page" 0.8
measure tripeaks.xml "idle tri-peaks menu"
measure slidematch.xml "idle slide-match menu"
