#!/usr/bin/env bash
# Checks a code module file: it exports only its entry point, has no GNU
# unique symbols, does not ask for NODELETE and has no TLS segment (each
# would keep it from unloading cleanly; the loader refuses the last two), and
# carries no debug information (the build puts it in a separate file, which
# keeps shipped modules small).
set -euo pipefail
file=$1
dynamic=$(readelf -W --dynamic "$file")
if grep -Eq '\(FLAGS_1\).*\bNODELETE\b' <<<"$dynamic"; then
  echo "$file: asks for NODELETE (linked with -z nodelete): it could never be unloaded" >&2
  exit 1
fi
segments=$(readelf -W --program-headers "$file")
if grep -Eq '^ *TLS ' <<<"$segments"; then
  echo "$file: has a TLS segment (thread_local objects): it may stay mapped after unload" >&2
  exit 1
fi
if readelf -W --section-headers "$file" | grep -q ' \.debug_info '; then
  echo "$file: carries debug information (.debug_info): it belongs in a separate file" >&2
  exit 1
fi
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
