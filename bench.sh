#!/usr/bin/env bash
# Installs what is missing, builds, and prints the start-up and frame-rate benchmark:
# the game beside bare raylib programs (see bench/medir.sh). Takes --rondas N.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/setup.sh
./scripts/compilar.sh
exec bash bench/medir.sh "$@" build/cmake assets
