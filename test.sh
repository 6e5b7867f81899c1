#!/usr/bin/env bash
# Builds everything and runs every test through CTest; non-zero on any failure.
# ZELVAR_SANITIZE=1 builds with AddressSanitizer and UBSan in build-asan/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${ZELVAR_SANITIZE:-0}" = 1 ]; then
  build="$here/build-asan"
  "$here/scripts/setup.sh" "$build" -DZELVAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
  build="$here/build"
  "$here/scripts/setup.sh" "$build"
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
