#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its own folder in build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/setup.sh
./scripts/compilar.sh
cd build/cmake/juego
exec ./juego
