#!/usr/bin/env bash
# The long traffic soak: 32 cars in the city for 10 simulated minutes at
# 1/60 s frames and 3 at 1/30 s, then 128 cars for 5 minutes; prints the
# figures. Run from the repository root after building (cmake --build build).
set -euo pipefail
soak=build/tests/content/traffic_soak/test_traffic_soak
# Both runs print their figures even when the first one fails a bound.
status=0
ZELVAR_SOAK_CARS=32 ZELVAR_SOAK_SECONDS=600 ZELVAR_SOAK_SLOW_SECONDS=180 "$soak" || status=1
ZELVAR_SOAK_CARS=128 ZELVAR_SOAK_SECONDS=300 ZELVAR_SOAK_SLOW_SECONDS=0 "$soak" || status=1
exit $status
