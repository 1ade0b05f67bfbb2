#!/usr/bin/env bash
# Set up, build, run, test and benchmark the application.
#   ./dev.sh run [qfhost options]   install what is missing, build, start the application
#   ./dev.sh test [ctest options]   install what is missing, build, run every test
#   ./dev.sh bench [filter]         install what is missing, build, run the benchmarks
#   ./dev.sh build                  install what is missing and build
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

missing_packages() {
  local wanted=() pkg
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || wanted+=("$pkg")
  done < "$root/deps/debian-packages.txt"
  echo "${wanted[@]:-}"
}

install_packages() {
  local wanted
  wanted=$(missing_packages)
  [[ -z "$wanted" ]] && return 0
  echo "Installing missing Debian packages: $wanted"
  local runner=()
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then runner=(sudo); else
      echo "error: these packages are missing and neither root nor sudo is available: $wanted" >&2
      exit 1
    fi
  fi
  "${runner[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${runner[@]}" apt-get install -y -qq --no-install-recommends $wanted
}

build() {
  install_packages
  cmake --preset default >/dev/null
  cmake --build --preset default
}

cmd=${1:-run}
shift || true
case "$cmd" in
  build) build ;;
  run)
    build
    args=(--app-dir "$root/build/app")
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
      echo "No display found: running headless."
      args+=(--headless)
    fi
    # Until the game picker exists, a bare run hosts the word game.
    [[ $# -eq 0 ]] && set -- --descriptor "$root/build/app/descriptors/wordgame.xml"
    exec "$root/build/app/qfhost" "${args[@]}" "$@" ;;
  test)
    build
    ctest --preset default "$@" ;;
  bench)
    build
    for b in "$root"/build/bench/*; do
      [[ -f "$b" && -x "$b" ]] || continue
      echo "== $(basename "$b")"
      if [[ $# -gt 0 ]]; then "$b" --benchmark_filter="$1"; else "$b"; fi
    done ;;
  *) echo "usage: $0 run|test|bench|build" >&2; exit 2 ;;
esac
