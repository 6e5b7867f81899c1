#!/usr/bin/env bash
# The long monkey soak: the world headless under seeded random input for 30
# simulated minutes (108,000 frames); prints the run report, whose windows
# give frame mean/p99, live objects and peak memory per 5 minutes. Run from
# the repository root after building (cmake --build build). Optional
# arguments: the monkey's seed (default 7) and the frames.
set -euo pipefail
seed=${1:-7}
frames=${2:-108000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ZELVAR_NO_AUDIO=1 build/src/app/zelvar --headless --scene 2 --seed 5 --monkey "$seed" --frames "$frames" \
  --prefs "$work/prefs.sqlite" --report "$work/report.json" >"$work/log.txt" 2>&1
cat "$work/report.json"
echo "checks in the car: $(( $(grep -c save_car_position "$work/log.txt") - $(grep -c save_player_position "$work/log.txt") ))" \
  "of $(grep -c save_car_position "$work/log.txt")"
