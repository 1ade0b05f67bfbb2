#!/usr/bin/env bash
# Set up, build, run, test and benchmark the application; ./dev.sh --help lists the commands.
set -euo pipefail
caller=$(pwd)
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

usage() {
  cat <<EOF
usage: ./dev.sh [command] [options]
  run [qfhost options]  install what is missing, build, start the application (the command when none is given)
  test [ctest options]  install what is missing, build, run every test
  bench [filter]        install what is missing, build, run the benchmarks (filter: a regular expression of names)
  build                 install what is missing and build
  fuzz NAME [SECONDS]   build the sanitizer preset (asan, clang) and fuzz one reader for SECONDS (60); fuzz list names them
  --help                print this list and end
A run hosts the word game unless --descriptor FILE or --demo says otherwise; without a display it runs headless.
EOF
  if [[ -x "$root/build/app/qfhost" ]]; then
    echo "qfhost options (for run):"
    "$root/build/app/qfhost" --help | tail -n +2
  else
    echo "qfhost options (for run): ./dev.sh run --help, once built"
  fi
}

run() {
  local arg headless=0 scripted=0
  for arg in "$@"; do
    case "$arg" in
      --help|-h) exec "$root/build/app/qfhost" --help ;;
      --headless) headless=1 ;;
      --script) scripted=1 ;;
    esac
  done
  local args=(--app-dir "$root/build/app")
  # A bare run starts the picker build, qfhost's default descriptor.
  if [[ $headless -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    headless=1
    args+=(--headless)
  fi
  if [[ $headless -eq 1 && $scripted -eq 0 ]]; then
    echo "No window: headless runs play a script, e.g. printf 'advance 6000\\nshot menu.png\\nquit\\n' >shot.txt && ./dev.sh run --headless --clock manual --script shot.txt takes a picture of the menu (see README.md)."
    exit 0
  fi
  # Paths the caller gives are taken from where the caller stands.
  cd "$caller"
  exec "$root/build/app/qfhost" "${args[@]}" "$@"
}

# The fuzz targets live in the asan build; findings land in build-asan/fuzz/findings/NAME/.
fuzz() {
  local name=${1:-} seconds=${2:-60}
  if [[ "$name" == list ]]; then
    sed -n 's/^qf_add_fuzz(\([a-z0-9_]*\).*/\1/p' "$root/tests/fuzz/CMakeLists.txt"
    return
  fi
  [[ -n "$name" ]] || { echo "usage: ./dev.sh fuzz NAME [SECONDS] (./dev.sh fuzz list names them)" >&2; exit 2; }
  install_packages
  cmake --preset asan >/dev/null
  cmake --build --preset asan --target "fuzz_$name"
  local dir="$root/build-asan/fuzz"
  mkdir -p "$dir/corpus/$name" "$dir/findings/$name"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp" \
    "$dir/fuzz_$name" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$name/" "$dir/corpus/$name" "$dir/seeds/$name"
}

cmd=${1:-run}
shift || true
case "$cmd" in
  --help|-h|help) usage ;;
  build) build ;;
  run) build; run "$@" ;;
  test)
    build
    ctest --preset default "$@" ;;
  fuzz) fuzz "$@" ;;
  bench)
    build
    for b in "$root"/build/bench/*; do
      [[ -f "$b" && -x "$b" ]] || continue
      echo "== $(basename "$b")"
      if [[ $# -gt 0 ]]; then "$b" --benchmark_filter="$1"; else "$b"; fi
    done ;;
  *) echo "error: unknown command \"$cmd\"" >&2; usage >&2; exit 2 ;;
esac
