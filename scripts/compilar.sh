#!/usr/bin/env bash
# Configures (once) and builds the game, the tools and the tests under build/cmake.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ ! -f build/cmake/CMakeCache.txt ]; then
  cmake -S . -B build/cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build/cmake -j"$(nproc)"
