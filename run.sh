#!/usr/bin/env bash
# Builds the game and starts it. Any arguments are passed to the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" "$here/build"
exec "$here/build/src/app/zelvar" "$@"
