#!/bin/sh
# Compares two folders of host-run traces kept with QF_KEEP_TRACES (see
# host_run.cpp), after masking what differs between any two runs of one
# build (test server ports, random function keys, temporary paths):
#   cd build && QF_KEEP_TRACES=/tmp/a ctest -j8   (one build)
#   cd build && QF_KEEP_TRACES=/tmp/b ctest -j8   (the other)
#   tests/host/compare_traces.sh /tmp/a /tmp/b
# Some traces differ between two runs of the same build too (random sounds,
# HTTP arrival order, the real clock): take the same build twice to learn them.
norm() { sed -E 's/127\.0\.0\.1:[0-9]+/127.0.0.1:PORT/g; s/::[0-9a-f]{32}/::KEY/g; s#/tmp/[^ "]*#TMP#g' "$1"; }
status=0
for f in "$1"/*.txt; do
  b="$2/$(basename "$f")"
  if [ ! -f "$b" ]; then echo "missing: $(basename "$f")"; status=1; continue; fi
  if ! norm "$f" | diff -q - "$(norm "$b" > "${TMPDIR:-/tmp}/.cmp.$$"; echo "${TMPDIR:-/tmp}/.cmp.$$")" >/dev/null; then
    echo "differs: $(basename "$f")"
    norm "$f" | diff - "${TMPDIR:-/tmp}/.cmp.$$" | head -"${LINES_SHOWN:-6}"
    status=1
  fi
done
rm -f "${TMPDIR:-/tmp}/.cmp.$$"
exit $status
