#!/usr/bin/env bash
# Checks a code module file: it exports only its entry point and has no GNU
# unique symbols (either would keep it from unloading cleanly).
set -euo pipefail
file=$1
syms=$(readelf -W --dyn-syms "$file")
if grep -q ' UNIQUE ' <<<"$syms"; then
  echo "$file: has UNIQUE symbols:" >&2
  grep ' UNIQUE ' <<<"$syms" >&2
  exit 1
fi
# Defined dynamic symbols: Ndx is not UND; GLOBAL or WEAK binding.
exported=$(awk '$5 ~ /GLOBAL|WEAK/ && $7 != "UND" {print $8}' <<<"$syms" | sed 's/@.*//' | sort -u)
if [[ "$exported" != "qf_module_entry" ]]; then
  echo "$file: exports more than the entry point:" >&2
  echo "$exported" >&2
  exit 1
fi
echo "$file: ok"
