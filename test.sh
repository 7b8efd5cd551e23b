#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: scenario tests against the
# stand-in for raylib, tool tests, and end-to-end runs of the real game under Xvfb.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/setup.sh
./scripts/compilar.sh
cd build/cmake
ctest --output-on-failure -j2 "$@"
